#pragma once
// The property-sheet frame: one property page on a tab captioned with the page's caption, and
// OK, Cancel and Apply (enabled while the page's Changed is set). Shown modally.
//
//   forms::showPropertySheet({control});           // the first page the control names
//   forms::showPropertySheet({control}, page);     // a page object in hand
#include <vector>

#include "platform/forms/ActiveX.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"

namespace platform::forms {

// The area of the sheet that shows the page's controls and passes input to them.
class PageArea final : public WindowedControl {
public:
    PageArea(Root& root, Container& container, std::u16string name, std::optional<int> index)
        : WindowedControl(root, container, std::move(name), index) {}
    std::string_view kind() const override { return "PageArea"; }
    void show(Root* page) {
        page_ = page;
        changed();
    }
    std::optional<render::Element> element() const override;
    void mouseDown(short button, short shift, double x, double y) override;
    void mouseMove(short button, short shift, double x, double y) override;
    void mouseUp(short button, short shift, double x, double y) override;
    void click() override {}
    void dblClick() override;
    void keyDown(short& keyCode, short& shift) override;
    void keyUp(short& keyCode, short& shift) override;
    void keyPress(short& keyAscii) override;

private:
    Root* page_ = nullptr;
};

class PropertySheet final : public Form {
public:
    PropertySheet(std::vector<com::ComPtr<com::IUnknown>> objects, com::ComPtr<IPropertyPage> page);
    ~PropertySheet() override;

    void Form_Load() override;
    void Form_Unload(short& Cancel) override;
    void OK_Click();
    void Cancel_Click();
    void Apply_Click();

    CommandButton& OK() { return control<CommandButton>(u"OK"); }
    CommandButton& Cancel() { return control<CommandButton>(u"Cancel"); }
    CommandButton& Apply() { return control<CommandButton>(u"Apply"); }
    PageArea& Page() { return control<PageArea>(u"Page"); }
    IPropertyPage& page() { return *page_; }

private:
    class Site;
    std::vector<com::ComPtr<com::IUnknown>> objects_;
    com::ComPtr<IPropertyPage> page_;
    com::ComPtr<Site> site_;
};

// Shows the sheet modally for the objects; the page is the first that the first object names
// (ISpecifyPropertyPages), made by its class identifier. Returns when the sheet closes; false
// when there was no page to show.
// `caption` is the sheet's title ("Properties" when empty).
bool showPropertySheet(std::vector<com::ComPtr<com::IUnknown>> objects,
                       const std::u16string& caption = {});
void showPropertySheet(std::vector<com::ComPtr<com::IUnknown>> objects,
                       com::ComPtr<IPropertyPage> page, const std::u16string& caption = {});

}  // namespace platform::forms
