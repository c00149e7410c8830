/*
 * Runs a window that places ActiveX controls on a separate design-mode form and lists the selected
 * control's properties for reading and editing. Placing a control and opening a file both go
 * through ShowDesign(), which builds a new form from form data and swaps it in once it has loaded.
 * The selection is kept as a name and looked up again on use, because each swap replaces the
 * control objects. Select() resets the property list, the page and the chosen row together, then
 * redraws, and the rows and buttons are drawn from that shared state.
 */
#include "tools/container/frmContainer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/com/ClassCreation.h"
#include "platform/com/LateBound.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/forms/ActiveX.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DesignWriter.h"
#include "platform/forms/FormData.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/PropertySheet.h"
#include "platform/forms/TextBox.h"
#include "tools/container/FormFiles.h"

FORMS_DECLARE_SOURCE(frmContainer);

namespace mottlet::container {

namespace com = platform::com;
namespace forms = platform::forms;

namespace {

constexpr forms::OLE_COLOR kRowBack = forms::vbWindowBackground;
constexpr forms::OLE_COLOR kRowText = forms::vbWindowText;
constexpr forms::OLE_COLOR kChosenBack = 0x00800000;  // navy
constexpr forms::OLE_COLOR kChosenText = 0x00FFFFFF;

void ShowError(const com::RuntimeError& e) {
    forms::MsgBox(e.description(), forms::vbExclamation);
}

// "Mottlet.MottletView" gives MottletView1, MottletView2, ...; a class identifier gives Object1.
std::u16string NewControlName(const std::u16string& progId, const forms::Root& form) {
    std::u16string base;
    if (!progId.empty() && progId[0] != u'{') {
        const std::size_t dot = progId.rfind(u'.');
        // The part after the last dot is used, or the whole text without one. The ASCII test comes
        // first because isalnum takes only character values in its range.
        for (char16_t c : progId.substr(dot == std::u16string::npos ? 0 : dot + 1))
            if (c < 128 && (std::isalnum(static_cast<int>(c)) || c == u'_')) base += c;
    }
    // A name has to begin with a letter: "Lib.Thing.1" leaves "1", so it falls back to Object.
    if (base.empty() || !std::isalpha(static_cast<int>(base[0]))) base = u"Object";
    // Ends at the first free number, so a number freed earlier is used again.
    for (int k = 1;; ++k) {
        std::u16string name = base + com::fromUtf8(std::to_string(k));
        if (!form.findControl(name)) return name;
    }
}

// The size the control takes when it is newly placed: its own extent, asked of a scratch
// instance. The host's form data gives every placed control its size.
std::optional<std::pair<double, double>> NaturalSize(const std::u16string& progId) {
    com::CLSID clsid{};
    if (com::FAILED(com::CLSIDFromProgID(progId, &clsid))) return std::nullopt;
    com::ComPtr<forms::IActiveControl> control;
    if (com::FAILED(forms::createObject(clsid, forms::IActiveControl::iid, control.putVoid())) ||
        !control)
        return std::nullopt;
    double cx = 0, cy = 0;
    // A zero or negative extent counts as unknown, and the caller then uses its own default.
    const bool known = com::SUCCEEDED(control->GetExtent(&cx, &cy)) && cx > 0 && cy > 0;
    // Closed before the result is examined, so the scratch instance is closed whether or not its
    // size is known.
    control->Close();
    if (!known) return std::nullopt;
    // Himetric units are hundredths of a millimetre: 2540 of them make an inch, which is 1440
    // twips.
    return std::pair{forms::twipsFromHimetric(cx), forms::twipsFromHimetric(cy)};
}

}  // namespace

frmContainer::frmContainer() : Form(formSource_frmContainer()) {
    FORMS_HANDLE(cmdPlace, Click);
    FORMS_HANDLE(cmdNext, Click);
    FORMS_HANDLE(cmdProperties, Click);
    FORMS_HANDLE(cmdAbout, Click);
    FORMS_HANDLE(cmdSave, Click);
    FORMS_HANDLE(cmdOpen, Click);
    FORMS_HANDLE(cmdUp, Click);
    FORMS_HANDLE(cmdDown, Click);
    FORMS_HANDLE(labName, Click);
    FORMS_HANDLE(labValue, Click);
    FORMS_HANDLE(cmdSet, Click);
    FORMS_HANDLE(txtValue, KeyPress);
}

frmContainer::~frmContainer() {
    // Form_Unload() leaves design_ empty, so this acts when the container is destroyed without
    // having been unloaded.
    if (design_ && design_->loaded()) design_->unloadSilently();
}

forms::Label& frmContainer::labSelected() {
    return control<forms::Label>(u"labSelected");
}
forms::Label& frmContainer::labName(int i) {
    return control<forms::Label>(u"labName", i);
}
forms::Label& frmContainer::labValue(int i) {
    return control<forms::Label>(u"labValue", i);
}
forms::Label& frmContainer::lblValue() {
    return control<forms::Label>(u"lblValue");
}
forms::TextBox& frmContainer::txtValue() {
    return control<forms::TextBox>(u"txtValue");
}
forms::TextBox& frmContainer::txtProgID() {
    return control<forms::TextBox>(u"txtProgID");
}
forms::CommandButton& frmContainer::button(const char16_t* name) {
    return control<forms::CommandButton>(name);
}

void frmContainer::Form_Load() {
    ShowDesign(DesignForm::emptyFormData(), "Form1.frm");
}

// The design form goes with the container.
void frmContainer::Form_Unload(short&) {
    // Unloaded while the object still exists, then destroyed by the reset.
    if (design_ && design_->loaded()) forms::Unload(*design_);
    design_.reset();
}

// Other kinds of control on the form are left out, and the form's own order is kept.
std::vector<forms::OleControl*> frmContainer::PlacedControls() const {
    std::vector<forms::OleControl*> out;
    if (design_)
        for (forms::Control* c : design_->allControls())
            if (auto* o = dynamic_cast<forms::OleControl*>(c)) out.push_back(o);
    return out;
}

// Null when nothing is selected, when the name is not on the form, or when it belongs to another
// kind of control. The pointer must not be kept across ShowDesign(), which destroys the form it
// belongs to.
forms::OleControl* frmContainer::selectedControl() const {
    if (!design_ || selected_.empty()) return nullptr;
    return dynamic_cast<forms::OleControl*>(design_->findControl(selected_));
}

bool frmContainer::ShowDesign(std::string text, std::string name) {
    auto next = std::make_unique<DesignForm>(std::move(name), std::move(text));
    try {
        // The new form is loaded while the old one is still in place, so bad form data leaves the
        // current design and selection as they were.
        next->load();
    } catch (const com::RuntimeError& e) {
        next->unloadSilently();
        ShowError(e);
        return false;
    }
    if (design_ && design_->loaded()) forms::Unload(*design_);
    design_ = std::move(next);
    // A click on a placed control selects it (for controls that raise their clicks).
    for (forms::OleControl* o : PlacedControls()) {
        // The handler holds its own copy of the name and looks the control up when it runs, so it
        // keeps no pointer to the control.
        const std::u16string name = o->Name();
        auto select = [this, name](forms::EventArgs) { Select(name); };
        design_->bindEvent(name, u"Click", select);
        design_->bindEvent(name, u"MouseDown", select);
    }
    design_->Show();
    const auto placed = PlacedControls();
    // An empty name clears the selection, which also drops a name left over from the form just
    // replaced.
    Select(placed.empty() ? std::u16string() : placed.front()->Name());
    return true;
}

// Adds a control by saving the design as a tree, appending a node and rebuilding the form from the
// resulting text. The controls already there are therefore created anew from their saved state.
bool frmContainer::Place(const std::u16string& progId) {
    if (!design_) return false;
    forms::FormNode form = design_->saveDesign();
    const std::u16string name = NewControlName(progId, *design_);
    // Counted before the new control is added: the first goes to 240 twips, the eighth to 240 +
    // 360 x 7 = 2760, and the ninth is back at 240.
    const int placed = static_cast<int>(PlacedControls().size());
    forms::FormNode object;
    object.kind = "Object";
    object.name = com::toUtf8(name);
    if (!progId.empty() && progId[0] == u'{') {
        // Nothing has been changed yet, so a malformed identifier can simply return.
        const auto clsid = com::parseGuid(com::toUtf8(progId));
        if (!clsid) {
            forms::MsgBox(u"Not a class identifier: " + progId, forms::vbExclamation);
            return false;
        }
        forms::FormValue id;
        id.kind = forms::ValueKind::Guid;
        id.guid = *clsid;
        forms::putDesign(object, "Class", id);
    } else {
        forms::putText(object, "ProgID", progId);
    }
    // Each new control a little further down and right, so none hides another.
    forms::putNumber(object, "Left", 240 + 360 * (placed % 8));
    forms::putNumber(object, "Top", 240 + 360 * (placed % 8));
    // A control that cannot be created or gives no extent gets 1200 x 900 twips, which is 80 x 60
    // pixels at 15 twips each.
    const auto size = NaturalSize(progId).value_or(std::pair{1200.0, 900.0});
    forms::putNumber(object, "Width", static_cast<float>(size.first));
    forms::putNumber(object, "Height", static_cast<float>(size.second));
    form.children.push_back(std::move(object));
    // Copied into a string of its own, since ShowDesign() destroys the form the name is read from.
    const std::string sourceName =
        std::string(design_->formSource() ? design_->formSource()->name : "Form1.frm");
    if (!ShowDesign(forms::writeFormData(form), sourceName)) return false;
    // ShowDesign() has selected the first control, so the selection is moved to the new one.
    Select(name);
    return true;
}

void frmContainer::Select(const std::u16string& name) {
    selected_ = name;
    // Tests the control and not the name, so a name that is not on the form also shows as
    // "(none)".
    labSelected().Caption(selectedControl() ? selected_ : u"(none)");
    properties_ = selectedControl() ? BrowsableProperties(selectedControl()->Object().get())
                                    : std::vector<BrowsableProperty>{};
    firstRow_ = 0;
    // The old index belongs to the previous list. It must be cleared before the refreshes, because
    // RefreshButtons() uses it to index properties_.
    chosen_ = -1;
    txtValue().Text(u"");
    RefreshProperties();
    RefreshButtons();
}

void frmContainer::RefreshButtons() {
    forms::OleControl* c = selectedControl();
    // Next needs somewhere to go: a second control, or a single one that is not selected yet.
    button(u"cmdNext").Enabled(PlacedControls().size() > 1 || (!c && !PlacedControls().empty()));
    button(u"cmdProperties").Enabled(c != nullptr);
    button(u"cmdAbout").Enabled(c && HasAboutBox(c->Object().get()));
    const bool paging = properties_.size() > static_cast<std::size_t>(kRows);
    button(u"cmdUp").Visible(paging);
    button(u"cmdDown").Visible(paging);
    txtValue().Enabled(chosen_ >= 0);
    button(u"cmdSet").Enabled(chosen_ >= 0);
    lblValue().Caption(chosen_ >= 0 ? properties_[static_cast<std::size_t>(chosen_)].Name + u":"
                                    : u"Value:");
}

// Every value is read again from the control, so what a put, the sheet or the control itself
// changed shows.
void frmContainer::RefreshProperties() {
    forms::OleControl* c = selectedControl();
    for (int row = 0; row < kRows; ++row) {
        // The labels are fixed and the list moves behind them: row 0 shows property firstRow_.
        const int k = firstRow_ + row;
        const bool used = c && k < static_cast<int>(properties_.size());
        labName(row).Visible(used);
        labValue(row).Visible(used);
        if (!used) continue;
        const BrowsableProperty& p = properties_[static_cast<std::size_t>(k)];
        labName(row).Caption(p.Name);
        std::u16string value;
        // Caught row by row, so one property that cannot be read shows its error number and the
        // rest are still listed.
        try {
            value = ValueText(com::getProperty(c->Object().get(), p.Id));
        } catch (const com::RuntimeError& e) {
            value = u"(error " + com::fromUtf8(std::to_string(e.number())) + u")";
        }
        labValue(row).Caption(value);
        // The highlight follows the property and not the row, so it goes when its page is left and
        // returns with it.
        const bool chosen = k == chosen_;
        for (forms::Label* l : {&labName(row), &labValue(row)}) {
            l->BackColor(chosen ? kChosenBack : kRowBack);
            l->ForeColor(chosen ? kChosenText : kRowText);
        }
    }
}

void frmContainer::ChooseRow(int property) {
    // Keeps chosen_ either -1 or a valid index, which RefreshButtons() and cmdSet_Click() rely on.
    if (property < 0 || property >= static_cast<int>(properties_.size())) return;
    chosen_ = property;
    txtValue().Text(u"");
    RefreshProperties();
    RefreshButtons();
    // Last, because RefreshButtons() enables the text box and a disabled one cannot take the
    // focus.
    txtValue().SetFocus();
}

void frmContainer::cmdPlace_Click() {
    const std::u16string progId = txtProgID().Text();
    if (!progId.empty()) Place(progId);
}

void frmContainer::cmdNext_Click() {
    const auto placed = PlacedControls();
    if (placed.empty()) return;
    // With three controls the order is 1, 2, 3 and back to 1. With none selected the search finds
    // nothing and the first is taken.
    auto at = std::find(placed.begin(), placed.end(), selectedControl());
    Select(at == placed.end() || at + 1 == placed.end() ? placed.front()->Name()
                                                        : (*(at + 1))->Name());
}

void frmContainer::cmdProperties_Click() {
    forms::OleControl* c = selectedControl();
    if (!c) return;
    try {
        com::ComPtr<com::IUnknown> object;
        c->Object()->QueryInterface(com::IUnknown::iid, object.putVoid());
        if (!forms::showPropertySheet({object}, selected_ + u" Properties"))
            forms::MsgBox(selected_ + u" has no property pages.", forms::vbInformation);
    } catch (const com::RuntimeError& e) {
        ShowError(e);
    }
    // Runs after an error too, since the sheet may have applied changes before it failed.
    RefreshProperties();
}

void frmContainer::cmdAbout_Click() {
    forms::OleControl* c = selectedControl();
    if (!c) return;
    try {
        c->call(com::DISPID_ABOUTBOX);
    } catch (const com::RuntimeError& e) {
        ShowError(e);
    }
}

void frmContainer::SaveDesign(const std::string& path) {
    // A failed write raises here, so folder_ changes only after a successful save.
    WriteTextFile(path, forms::writeFormData(design_->saveDesign()));
    folder_ = std::filesystem::path(path).parent_path().string();
}

bool frmContainer::OpenDesign(const std::string& path) {
    std::string text;
    try {
        text = ReadTextFile(path);
    } catch (const com::RuntimeError& e) {
        ShowError(e);
        return false;
    }
    // Set once the file has been read, even if ShowDesign() then rejects its contents.
    folder_ = std::filesystem::path(path).parent_path().string();
    return ShowDesign(std::move(text), std::filesystem::path(path).filename().string());
}

// The folder of the last form saved or opened, else the one the container was started in.
std::string frmContainer::StartFolder() const {
    if (!folder_.empty()) return folder_;
    std::error_code ec;
    // On failure the path is empty, and ChooseFormFile() then sets no starting folder.
    return std::filesystem::current_path(ec).string();
}

void frmContainer::cmdSave_Click() {
    if (!design_) return;
    const auto path = ChooseFormFile(true, hWnd(), StartFolder());
    if (!path) return;
    try {
        SaveDesign(*path);
    } catch (const com::RuntimeError& e) {
        ShowError(e);
    }
}

void frmContainer::cmdOpen_Click() {
    if (const auto path = ChooseFormFile(false, hWnd(), StartFolder())) OpenDesign(*path);
}

void frmContainer::cmdUp_Click() {
    // Pages begin at multiples of kRows, and the lower limit keeps the first page in place.
    firstRow_ = std::max(0, firstRow_ - kRows);
    RefreshProperties();
}

void frmContainer::cmdDown_Click() {
    // Moves on only when a property lies beyond this page, so an empty page is not shown.
    if (firstRow_ + kRows < static_cast<int>(properties_.size())) firstRow_ += kRows;
    RefreshProperties();
}

void frmContainer::labName_Click(short Index) {
    // Index is the row on the page, so the page's start is added to get the property.
    ChooseRow(firstRow_ + Index);
}
void frmContainer::labValue_Click(short Index) {
    ChooseRow(firstRow_ + Index);
}

// The typed text goes to the control's own put: the control decides, and may refuse with its own
// box (a read-only property) or an error, which is shown.
void frmContainer::cmdSet_Click() {
    forms::OleControl* c = selectedControl();
    if (!c || chosen_ < 0) return;
    const BrowsableProperty& p = properties_[static_cast<std::size_t>(chosen_)];
    try {
        // The conversion comes first, so text that does not fit the type raises an error before
        // the control is called.
        com::putProperty(c->Object().get(), p.Id, ValueFromText(txtValue().Text(), p));
    } catch (const com::RuntimeError& e) {
        ShowError(e);
    }
    // Shows what the control now holds, which may differ from what was typed.
    RefreshProperties();
}

void frmContainer::txtValue_KeyPress(short& KeyAscii) {
    if (KeyAscii != 13) return;
    // Enter is consumed here, so the text box does not handle it as well.
    KeyAscii = 0;
    cmdSet_Click();
}

}  // namespace mottlet::container
