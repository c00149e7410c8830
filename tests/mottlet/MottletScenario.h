#pragma once
// Scenario tests of the control as a host meets it: Mottlet.ocx registered in a registry of the
// test program's own, a form that creates MottletView by its ProgID through COM, the
// control's events arriving at the form's procedures through the connection point, and the
// headless backend's virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"
#include "platform/forms/Form.h"
#include "platform/forms/OleControl.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Types.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/GifBuilder.h"

namespace mottlet::scenario {

using testsupport::Bytes;

// The library file under test.
const std::string& libraryFile();
// Registers it (once per program) in the program's own registry.
void registerLibrary();

// The colours of the test palette: index k of `palette()`, as 0x00BBGGRR.
std::vector<testsupport::Rgb> palette();
platform::gdi::COLORREF colourOf(int index);

// A GIF of one frame per delay, each covering the whole screen of width x height in colour
// index 1, 2, ... (frame k in colour k, cycling through 1 to 7).
Bytes animation(const std::vector<int>& delays, std::uint16_t width = 28, std::uint16_t height = 18);
// The same GIF with frame `damaged` (0-based) holding LZW data that does not decode.
Bytes animationWithDamagedFrame(const std::vector<int>& delays, int damaged);

// Form data values.
std::string hex(const Bytes& bytes);

struct StepEvent {
    std::int32_t frame = 0;
    std::int64_t at = 0;
};

// The host: a form holding one MottletView, MottletView1, whose procedures record what comes.
class Host : public platform::forms::Form {
public:
    explicit Host(const platform::forms::FormSource& source);

    platform::forms::OleControl& MottletView1();

    void MottletView1_Step(std::int32_t GifFrame);
    void MottletView1_Click();
    void MottletView1_DblClick();
    void MottletView1_MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MottletView1_MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MottletView1_MouseUp(short& Button, short& Shift, float& X, float& Y);
    void MottletView1_KeyDown(short& KeyCode, short& Shift);
    void MottletView1_KeyUp(short& KeyCode, short& Shift);
    void MottletView1_KeyPress(short& KeyAscii);

    std::vector<StepEvent> steps;
    std::vector<std::string> events;  // "Click", "MouseDown 1 0 12.5 7", ...
    std::function<void(std::int32_t)> onStep;
    std::function<void(short&)> onKeyPress;
};

struct HostOptions {
    std::string stored;        // the lines of a Stored group; no group when empty
    float width = 1050;        // twips: 70 x 61 pixels
    float height = 915;
    bool withSize = true;      // Width and Height in the form data

    static HostOptions storedSet(std::string lines) {
        HostOptions o;
        o.stored = std::move(lines);
        return o;
    }
    static HostOptions sized(float w, float h) {
        HostOptions o;
        o.width = w;
        o.height = h;
        return o;
    }
};

class MottletScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads and shows the host form with a newly placed or stored control.
    Host& host(const HostOptions& options = {});
    platform::forms::OleControl& view() { return form_->MottletView1(); }
    // Saves the host form as the design-time container does, unloads it and loads it again
    // from what was saved.
    Host& reopen();
    // A second host form of the same form data, with a control of its own.
    Host& anotherHost();

    // Loads bytes the way a program does at run time: Clear, FileData, then the marker.
    void load(const Bytes& gif);
    // Lowers the library's permission flag, leaving the control cleared.
    void lowerPermission();

    platform::com::Variant get(std::u16string_view member) { return view().get(member); }
    void put(std::u16string_view member, platform::com::Variant v) { view().put(member, std::move(v)); }
    platform::com::Variant call(std::u16string_view member, std::vector<platform::com::Variant> args = {}) {
        return view().call(member, std::move(args));
    }
    // The run-time error a late-bound call raises, 0 for none.
    int errorOf(const std::function<void()>& f);

    std::vector<std::int32_t> stepFrames() const;
    // The dispatch ids the control reports as changed from now on, through IPropertyNotifySink.
    const std::vector<platform::com::DISPID>& watchChanges();
    // A pixel of the control's surface (inside its border), 0x00BBGGRR.
    platform::gdi::COLORREF surfacePixel(int x, int y);
    // The picture GetFrame returns, or null.
    platform::com::ComPtr<platform::gdi::IPicture> frame(std::int32_t n);
    static platform::gdi::COLORREF pixelOf(const platform::com::ComPtr<platform::gdi::IPicture>& p, int x, int y);

    // Live objects of the GDI table.
    static std::size_t gdiObjects();
    // A fresh folder for files a test writes; removed after the test.
    std::string scratchPath(const std::string& name);

    platform::headless::HeadlessBackend* h = nullptr;
    Host* form_ = nullptr;

private:
    Host& showHost(std::string text);
    std::string text_;
    std::unique_ptr<platform::forms::FormSource> source_;
    std::unique_ptr<Host> owned_;
    std::vector<std::unique_ptr<Host>> others_;
    std::string scratch_;
    struct ChangeSink final : platform::com::ComObject<platform::com::IPropertyNotifySink> {
        platform::com::HRESULT OnChanged(platform::com::DISPID member) override {
            changed.push_back(member);
            return platform::com::S_OK;
        }
        platform::com::HRESULT OnRequestEdit(platform::com::DISPID) override { return platform::com::S_OK; }
        std::vector<platform::com::DISPID> changed;
    };
    platform::com::ComPtr<ChangeSink> changes_;
};

}  // namespace mottlet::scenario
