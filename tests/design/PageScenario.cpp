/*
 * Drives the property page inside a modal sheet and records what it does to a control. withSheet
 * and withControlSheet install a modal handler, then show the sheet; the handler runs the test's
 * script and cancels a sheet still open at its end. The helpers that click, browse or read the
 * page find the sheet among the loaded forms, so they work only inside such a script. A Recorder
 * can be handed to the sheet in the control's place: it learns member names from GetIDsOfNames,
 * uses them to log calls in Invoke, and forwards them to the real control.
 */
#include "tests/design/PageScenario.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "control/typelib/MottletTypeLib.h"
#include "platform/com/ClassCreation.h"
#include "platform/com/DispatchError.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/com/Variant.h"
#include "platform/forms/ActiveX.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace mottlet::design {

namespace com = platform::com;
namespace forms = platform::forms;

namespace {
// Byte arrays are noted by length alone, so 1234 bytes give "1234 bytes" and the log stays
// readable. Booleans are spelt out here so that the log text is fixed as True or False.
std::string valueText(const com::Variant& v) {
    if (v.isByteArray()) return std::to_string(v.toByteArray().bytes.size()) + " bytes";
    if (v.valueType() == com::VT_BOOL) return v.toBool() ? "True" : "False";
    return com::toUtf8(v.toString());
}
}  // namespace

std::vector<std::string> Recorder::puts() const {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.starts_with("put ")) out.push_back(l);
    return out;
}

com::HRESULT Recorder::GetTypeInfoCount(unsigned* count) {
    return inner_->GetTypeInfoCount(count);
}

com::HRESULT Recorder::GetTypeInfo(unsigned index, com::LCID lcid, com::TypeInfoRef* out) {
    return inner_->GetTypeInfo(index, lcid, out);
}

com::HRESULT Recorder::GetIDsOfNames(const com::IID& riid, std::span<const std::u16string> names,
                                     com::LCID lcid, com::DISPID* ids) {
    // Only the first name is kept, since that is the member; any further names belong to its
    // arguments. A failed lookup leaves nothing behind, as its ids mean nothing.
    com::HRESULT hr = inner_->GetIDsOfNames(riid, names, lcid, ids);
    if (com::SUCCEEDED(hr) && !names.empty()) names_.emplace_back(ids[0], com::toUtf8(names[0]));
    return hr;
}

com::HRESULT Recorder::Invoke(com::DISPID member, const com::IID& riid, com::LCID lcid,
                              std::uint16_t flags, com::DISPPARAMS* params, com::Variant* result,
                              com::EXCEPINFO* excepInfo, unsigned* argErr) {
    // A member called by an id that was never looked up is logged by its number: id 7 would give
    // "get 7". If an id was looked up under several spellings, the latest one wins.
    std::string name = std::to_string(member);
    for (const auto& [id, n] : names_)
        if (id == member) name = n;
    // The flags are bits, so they are tested and not compared. For an assignment the new value is
    // the argument at index 0.
    if (flags & com::DISPATCH_PROPERTYPUT)
        log.push_back("put " + name + " " +
                      (params && params->cArgs ? valueText(params->rgvarg[0]) : ""));
    else if (flags & com::DISPATCH_PROPERTYGET) {
        // The read is logged before it can be refused, so a failing read still shows up in the
        // order of accesses. A refused read never reaches the control.
        log.push_back("get " + name);
        if (name == failingGet)
            return com::exceptionResult(
                com::RuntimeError(com::errInvalidProcedureCall, u"Cannot read it now"), excepInfo);
    } else
        log.push_back("call " + name);
    return inner_->Invoke(member, riid, lcid, flags, params, result, excepInfo, argErr);
}

void PageScenario::TearDown() {
    lastDialog.reset();
    MottletScenario::TearDown();
}

com::ComPtr<com::IUnknown> PageScenario::unknown(com::IDispatch* d) {
    com::ComPtr<com::IUnknown> u;
    if (!d || com::FAILED(d->QueryInterface(com::IUnknown::iid, u.putVoid())))
        throw std::logic_error("no object");
    return u;
}

// Only calls made through the returned object are logged; access to the control by other ways
// leaves no trace in it.
com::ComPtr<Recorder> PageScenario::recorder() {
    return com::makeCom<Recorder>(view().Object());
}

namespace {
// The handler must be set before show() blocks in the modal loop. A failed ASSERT inside the
// script returns from the script only, so the sheet is still cancelled and the loop ends.
template <class Show>
void runSheet(platform::headless::HeadlessBackend& h, const std::function<void()>& script,
              Show show) {
    h.onModal([&] {
        script();
        for (forms::Form* f : forms::loadedForms())
            if (auto* s = dynamic_cast<forms::PropertySheet*>(f)) h.click(*s, s->Cancel());
    });
    show();
}
}  // namespace

void PageScenario::withSheet(std::vector<com::ComPtr<com::IUnknown>> objects,
                             const std::function<void()>& script) {
    com::ComPtr<forms::IPropertyPage> made;
    if (com::FAILED(
            com::CoCreateInstance(CLSID_File, nullptr, forms::IPropertyPage::iid, made.putVoid())))
        throw std::runtime_error("the library made no page");
    runSheet(*h, script, [&] { forms::showPropertySheet(std::move(objects), made); });
}

void PageScenario::withControlSheet(const std::function<void()>& script) {
    runSheet(*h, script, [&] {
        // No page is passed here, so it must be found through the object itself; a false result
        // means none was.
        if (!forms::showPropertySheet({unknown(view().Object().get())}))
            throw std::runtime_error("no page");
    });
}

forms::PropertySheet& PageScenario::sheet() {
    for (forms::Form* f : forms::loadedForms())
        if (auto* s = dynamic_cast<forms::PropertySheet*>(f)) return *s;
    throw std::logic_error("no property sheet is open");
}

forms::Root& PageScenario::page() {
    return *sheet().page().PageRoot();
}

std::u16string PageScenario::text(std::u16string_view name) {
    if (auto* t = dynamic_cast<forms::TextBox*>(page().findControl(name))) return t->Text();
    return on<forms::Label>(name).Caption();
}

// The page's offset in the sheet and the control's offset in the page are added to half the
// control's size, then divided by 15 to get pixels.
void PageScenario::clickOnPage(const forms::RectControl& control) {
    auto& s = sheet();
    const auto area = s.Page().rootRect();
    const auto box = control.rootRect();
    const double x = (area.left + box.left + box.width / 2) / 15;
    const double y = (area.top + box.top + box.height / 2) / 15;
    h->mouse(s, forms::MouseAction::Down, x, y);
    h->mouse(s, forms::MouseAction::Up, x, y);
}

// The name must belong to a control on the page, and one with a rectangle to click.
void PageScenario::click(std::u16string_view name) {
    clickOnPage(dynamic_cast<forms::RectControl&>(*page().findControl(name)));
}

// What the page asked for is kept in lastDialog whether the dialog is answered or cancelled, so a
// test can check the request after a cancel too.
void PageScenario::browse(const std::optional<std::string>& path) {
    h->onDialog([this, path](forms::DialogRequest& r) {
        auto& d = dynamic_cast<platform::dialogs::FileDialogRequest&>(r);
        lastDialog = d.passed;
        return path ? d.choose(*path) : false;
    });
    click(u"cmdGifFile");
}

void PageScenario::apply() {
    h->click(sheet(), sheet().Apply());
}
void PageScenario::ok() {
    h->click(sheet(), sheet().OK());
}
bool PageScenario::applyEnabled() {
    return sheet().Apply().Enabled();
}

std::string PageScenario::writeFile(const std::string& name, const testsupport::Bytes& bytes) {
    const std::string path = scratchPath(name);
    // The stream closes when the function returns, so the page can open the file straight away.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

testsupport::Bytes PageScenario::emblem() {
    std::ifstream in(VELMORA_EMBLEM_GIF, std::ios::binary);
    if (!in) throw std::runtime_error("no emblem at " VELMORA_EMBLEM_GIF);
    return testsupport::Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string PageScenario::emblemStored() {
    return "      filedata = bytes hex \"" + scenario::hex(emblem()) +
           "\"\n      giffile = str \"(GIF File)\"\n      enabled = bool True\n"
           "      autosize = bool True\n";
}

}  // namespace mottlet::design
