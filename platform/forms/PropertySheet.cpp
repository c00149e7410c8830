/*
 * Shows one property page inside a modal form and carries data between the two. Loading the sheet
 * sizes the frame around the page, gives the page its site and its objects, activates it and puts
 * its root in the page area. From then on PageArea passes painting and input to that root, while
 * the page reports changes back through Site, which switches Apply on or off. OK and Apply have
 * the page write its values; unloading deactivates the page, and the destructor cuts the link
 * between page and site.
 */
#include "platform/forms/PropertySheet.h"

#include "platform/com/ObjectInterfaces.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/PropertyPage.h"
#include "platform/forms/Screen.h"

FORMS_DECLARE_SOURCE(PropertySheet);

namespace platform::forms {

// The page's way back to the sheet. It is reference counted, so a page may hold it after the sheet
// is gone; the plain pointer is therefore cleared by detach, and calls after that do nothing but
// return S_OK.
class PropertySheet::Site final : public com::ComObject<IPropertyPageSite> {
public:
    explicit Site(PropertySheet* sheet) : sheet_(sheet) {}
    void detach() { sheet_ = nullptr; }
    com::HRESULT OnStatusChange(bool dirty) override {
        // The button is looked up as a control of the sheet, so a report that comes while the
        // sheet is not loaded is dropped. Form_Load reads the state itself at its end.
        if (sheet_ && sheet_->loaded()) sheet_->Apply().Enabled(dirty);
        return com::S_OK;
    }
    com::HRESULT OnInvalidate() override {
        if (sheet_ && sheet_->loaded()) sheet_->invalidate(sheet_->Page().rootRect());
        return com::S_OK;
    }

private:
    PropertySheet* sheet_;
};

std::optional<render::Element> PageArea::element() const {
    render::Element e = box();
    // The background is taken from the page only when its root is a PropertyPage; with another
    // kind of root the area keeps no fill of its own.
    if (auto* p = dynamic_cast<PropertyPage*>(page_)) e.fill = p->BackColor();
    if (page_) e.children = page_->childElements();
    return e;
}

// The coordinates are already relative to the area, whose top left corner is the page's origin, so
// they pass through unchanged.
void PageArea::mouseDown(short b, short s, double x, double y) {
    if (page_) page_->routeMouse(MouseAction::Down, b, s, x, y);
}
void PageArea::mouseMove(short b, short s, double x, double y) {
    if (page_) page_->routeMouse(MouseAction::Move, b, s, x, y);
}
void PageArea::mouseUp(short b, short s, double x, double y) {
    if (page_) page_->routeMouse(MouseAction::Up, b, s, x, y);
}
void PageArea::dblClick() {}
// routeKey takes its codes by value, so a change the page's control makes to them does not come
// back to the sheet.
void PageArea::keyDown(short& keyCode, short& shift) {
    if (page_) page_->routeKey(KeyAction::Down, keyCode, shift);
}
void PageArea::keyUp(short& keyCode, short& shift) {
    if (page_) page_->routeKey(KeyAction::Up, keyCode, shift);
}
void PageArea::keyPress(short& keyAscii) {
    if (page_) page_->routeChar(static_cast<char16_t>(keyAscii));
}

PropertySheet::PropertySheet(std::vector<com::ComPtr<com::IUnknown>> objects,
                             com::ComPtr<IPropertyPage> page)
    : Form(formSource_PropertySheet()), objects_(std::move(objects)), page_(std::move(page)) {
    FORMS_HANDLE(OK, Click);
    FORMS_HANDLE(Cancel, Click);
    FORMS_HANDLE(Apply, Click);
    site_ = com::makeCom<Site>(this);
}

PropertySheet::~PropertySheet() {
    // Detached first, so that anything the page reports during the next steps finds no sheet. The
    // page may outlive the sheet, as a caller can hold its own reference.
    site_->detach();
    if (page_) page_->SetPageSite(nullptr);
    unloadSilently();
}

void PropertySheet::Form_Load() {
    PageInfo info;
    page_->GetPageInfo(&info);
    auto& tab = control<Label>(u"Tab");
    tab.Caption(info.caption);
    // AutoSize on fits the label to its caption, and off again lets Move widen it: a measured 1000
    // becomes 1240, while 400 becomes the minimum of 900.
    tab.AutoSize(true);
    tab.AutoSize(false);
    tab.Move(120, 120, std::max(tab.Width() + 240, 900.0f), 300);
    const float margin = 120, gap = 90;
    // Never narrower than the row of three buttons: 3 * 1095 + 2 * 90 = 3465 twips.
    float pageW = std::max(info.width, 3 * 1095 + 2 * gap);
    Page().Move(margin, 405, pageW, info.height);
    float buttonsTop = 405 + info.height + margin;
    float right = margin + pageW;
    // The buttons are placed from the right edge. At the minimum width right is 3585, giving Apply
    // 2490, Cancel 1305 and OK 120, which is exactly the left margin.
    Apply().Move(right - 1095, buttonsTop);
    Cancel().Move(right - 2 * 1095 - gap, buttonsTop);
    OK().Move(right - 3 * 1095 - 2 * gap, buttonsTop);
    Frame f = frame();
    // The frame is in pixels and is converted, so that the contents keep their full size inside
    // the borders.
    Move(Left(), Top(), right + margin + (f.left + f.right) * kTwipsPerPixel,
         buttonsTop + 375 + margin + (f.top + f.bottom) * kTwipsPerPixel);
    // Centring reads the new Width and Height, so it needs the sizing Move before it.
    Move((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2);
    // The site comes before the objects and Activate, so the page can already report while it
    // takes them in.
    page_->SetPageSite(site_.get());
    page_->SetObjects(objects_);
    page_->Activate();
    Page().show(page_->PageRoot());
    Apply().Enabled(page_->IsPageDirty() == com::S_OK);
}

// Runs whichever button closes the sheet, and pairs with Activate in Form_Load.
void PropertySheet::Form_Unload(short&) { page_->Deactivate(); }

void PropertySheet::OK_Click() {
    if (page_->IsPageDirty() == com::S_OK) page_->Apply();
    Unload(*this);
}

void PropertySheet::Cancel_Click() { Unload(*this); }

void PropertySheet::Apply_Click() {
    page_->Apply();
    // Asks the page again rather than assuming success: a page that is still changed keeps the
    // button enabled.
    Apply().Enabled(page_->IsPageDirty() == com::S_OK);
}

void showPropertySheet(std::vector<com::ComPtr<com::IUnknown>> objects,
                       com::ComPtr<IPropertyPage> page, const std::u16string& caption) {
    PropertySheet sheet(std::move(objects), std::move(page));
    // Loaded before the caption is set, so that a given caption replaces the one from the design.
    // The sheet is a local variable, destroyed when the modal Show returns.
    sheet.load();
    if (!caption.empty()) sheet.Caption(caption);
    sheet.Show(vbModal);
}

// Only the first object is asked for its pages and only its first page is used, but all the
// objects are handed to that page. Having no page is an ordinary false; a page that is named but
// cannot be created raises an error.
bool showPropertySheet(std::vector<com::ComPtr<com::IUnknown>> objects,
                       const std::u16string& caption) {
    if (objects.empty()) return false;
    auto pages = objects[0].as<com::ISpecifyPropertyPages>();
    std::vector<com::CLSID> ids;
    if (!pages || com::FAILED(pages->GetPages(&ids)) || ids.empty()) return false;
    com::ComPtr<IPropertyPage> page;
    if (com::FAILED(createObject(ids[0], IPropertyPage::iid, page.putVoid())) || !page)
        throw com::RuntimeError(com::errCantCreateObject,
                                u"ActiveX component can't create object: class " +
                                    com::fromUtf8(com::formatGuid(ids[0])));
    showPropertySheet(std::move(objects), std::move(page), caption);
    return true;
}

}  // namespace platform::forms
