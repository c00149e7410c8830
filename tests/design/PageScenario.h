#pragma once
// Scenario tests of the property page File as a developer meets it: Mottlet.ocx registered,
// MottletView placed on a host form, the page made by the library and shown in the run time's
// property sheet, the browse button's open dialog answered by a script, and every member access
// the page makes on a control written down, in order, by a recorder standing in its place.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"
#include "platform/dialogs/DialogRequests.h"
#include "platform/forms/PropertySheet.h"
#include "platform/forms/Root.h"
#include "tests/mottlet/MottletScenario.h"

namespace mottlet::design {

// Passes every call on to the control it wraps and notes each property read and assignment:
// "get GifFile", "put Stretch True", "put FileData 1234 bytes", "put GifFile (GIF File)".
class Recorder final : public platform::com::ComObject<platform::com::IDispatch> {
  public:
    explicit Recorder(platform::com::ComPtr<platform::com::IDispatch> inner)
        : inner_(std::move(inner)) {}

    std::vector<std::string> log;
    // Reads of this member fail with the control's error 5, as a control's get may.
    std::string failingGet;
    // The assignments alone.
    std::vector<std::string> puts() const;

    platform::com::HRESULT GetTypeInfoCount(unsigned* count) override;
    platform::com::HRESULT GetTypeInfo(unsigned index, platform::com::LCID lcid,
                                       platform::com::TypeInfoRef* out) override;
    platform::com::HRESULT GetIDsOfNames(const platform::com::IID& riid,
                                         std::span<const std::u16string> names,
                                         platform::com::LCID lcid,
                                         platform::com::DISPID* ids) override;
    platform::com::HRESULT Invoke(platform::com::DISPID member, const platform::com::IID& riid,
                                  platform::com::LCID lcid, std::uint16_t flags,
                                  platform::com::DISPPARAMS* params, platform::com::Variant* result,
                                  platform::com::EXCEPINFO* excepInfo, unsigned* argErr) override;

  private:
    platform::com::ComPtr<platform::com::IDispatch> inner_;
    std::vector<std::pair<platform::com::DISPID, std::string>> names_;
};

class PageScenario : public scenario::MottletScenario {
  protected:
    void TearDown() override;

    // Shows the property sheet on these objects with a page the library makes, and runs the
    // script inside the sheet's modal loop; a sheet the script leaves open is cancelled.
    void withSheet(std::vector<platform::com::ComPtr<platform::com::IUnknown>> objects,
                   const std::function<void()>& script);
    // The same through the control's own ISpecifyPropertyPages, as a host's sheet finds the page.
    void withControlSheet(const std::function<void()>& script);
    // A recorder in front of the placed control.
    platform::com::ComPtr<Recorder> recorder();
    static platform::com::ComPtr<platform::com::IUnknown> unknown(platform::com::IDispatch* d);

    platform::forms::PropertySheet& sheet();
    platform::forms::Root& page();
    template <class T>
    T& on(std::u16string_view name) {
        return page().control<T>(name);
    }
    std::u16string text(std::u16string_view label);
    // A click as the user gives it, at the middle of a control of the page.
    void clickOnPage(const platform::forms::RectControl& control);
    void click(std::u16string_view name);
    // A click on "..." with the open dialog answered: the path chosen, or cancelled (nullopt).
    void browse(const std::optional<std::string>& path);
    void apply();
    void ok();
    bool applyEnabled();

    // A file of the scratch folder holding these bytes.
    std::string writeFile(const std::string& name, const testsupport::Bytes& bytes);
    static testsupport::Bytes emblem();
    // The stored set of a placed control holding the emblem, playing and sized to it.
    static std::string emblemStored();

    std::optional<platform::dialogs::FileDialogRequest::Passed> lastDialog;
};

}  // namespace mottlet::design
