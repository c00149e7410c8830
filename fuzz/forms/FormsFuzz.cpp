/*
 * Runs one input through the form pipeline: parse, write, parse again, then load, show, paint and
 * unload a form on the headless backend. Input that is refused by the parser or by loading is an
 * ordinary outcome and returns false, while a broken rule is reported through fuzzsupport. The
 * backend is installed once and shared by all inputs, so the forms are reset at the end of a run
 * that got past parsing.
 */
#include "fuzz/forms/FormsFuzz.h"

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/FuzzRules.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormData.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/UserControl.h"
#include "platform/forms/testing/GaugeTypeLib.h"
#include "platform/forms/testing/TestGauge.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpEncoder.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Snapshot.h"
#include "tests/support/GifBuilder.h"

namespace platform::forms::fuzz {

namespace {

using fuzzsupport::require;

struct FuzzForm : Form {
    explicit FuzzForm(const FormSource& s) : Form(s) {}
};

headless::HeadlessBackend& backend() {
    // The static initialiser runs once, on the first call, so the backend and the object creator
    // are set up a single time. The creator knows only the test gauge and answers any other class
    // as not registered.
    static headless::HeadlessBackend& h = []() -> headless::HeadlessBackend& {
        auto& b = headless::install();
        setObjectCreator([](const com::CLSID& clsid, const com::IID& iid, void** out) {
            if (clsid != testing::CLSID_Gauge) return com::REGDB_E_CLASSNOTREG;
            return createControl<testing::Gauge>()->QueryInterface(iid, out);
        });
        return b;
    }();
    return h;
}

// A form whose client area is larger than this is loaded and shown but not painted: the
// painting of huge areas is slow, not interesting.
constexpr double kMaxPaintedPixels = 800.0 * 600.0;

}  // namespace

// Function-local statics build the assets on first use and keep them alive, so the returned span
// stays valid between inputs.
std::span<const FormAsset> fuzzAssets() {
    static const std::vector<std::uint8_t> bmp = [] {
        gdi::Bitmap b;
        b.width = 3;
        b.height = 2;
        b.pixels = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000, 0x808080};
        return gdi::encodeBmp(b);
    }();
    // An animation of two frames: one fills the 4 x 3 screen, the other is 2 x 2 and placed at (1,
    // 1).
    static const std::vector<std::uint8_t> gif = [] {
        using namespace testsupport;
        return GifBuilder().screen(4, 3).globalTable(grey(4)).loop(0).graphicControl(10)
            .image(ImageBlock::filled(4, 3, 1, 2)).graphicControl(0).image(ImageBlock::filled(2, 2, 3, 2).at(1, 1))
            .trailer().bytes();
    }();
    // Plain text, to take the path of an asset that isn't a picture.
    static const std::vector<std::uint8_t> junk = {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    static const FormAsset assets[] = {{"a.bmp", bmp}, {"e.gif", gif}, {"x.bin", junk}};
    return assets;
}

bool loadFormData(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FormNode node;
    try {
        node = parseFormData(text, "fuzz.frm");
    } catch (const FormDataError&) {
        return false;
    }
    const std::string written = writeFormData(node);
    try {
        // Compares the writer's output with its own second pass, not with the input, which may
        // spell the same data differently.
        require(writeFormData(parseFormData(written, "written.frm")) == written,
                "written form data reads back the same");
    } catch (const FormDataError&) {
        fuzzsupport::broken("what the writer writes, the parser reads");
    }

    auto& h = backend();
    const FormSource source{"fuzz.frm", text, fuzzAssets()};
    bool loaded = false;
    {
        FuzzForm form(source);
        try {
            form.load();
            loaded = true;
        } catch (const com::RuntimeError&) {
        }
        require(loaded == form.loaded(), "a form that failed to load is not loaded");
        if (loaded) {
            form.Show();
            h.advance(100);  // the hosted controls' timers
            // Sizes are in twips, 15 to a pixel at 96 dpi: 12000 x 9000 is 800 x 600 and is still
            // painted.
            if (form.ScaleWidth() / 15 * (form.ScaleHeight() / 15) <= kMaxPaintedPixels)
                (void)headless::Snapshot::of(form.renderTree());
            form.unload();
        }
    }
    // Comes after the inner block, so the form has already been destroyed.
    resetForms();
    return loaded;
}

}  // namespace platform::forms::fuzz
