/*
 * Drives the control through COM and a real form, the way a host program would. SetUp registers
 * the library and installs the headless backend; host() then writes form text, and showHost()
 * turns it into a shown Host, which form_ points to and owned_ owns. GIF bytes built here go in
 * through load(), and what the control fires comes back as entries in the form's steps and events
 * lists. Most helpers reach the control through form_, so a test calls host() before them.
 */
#include "tests/mottlet/MottletScenario.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "control/typelib/MottletTypeLib.h"
#include "platform/com/ClassCreation.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/Guid.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/ServerExports.h"
#include "platform/com/Strings.h"
#include "platform/com/TestRegistry.h"
#include "platform/forms/ActiveX.h"
#include "platform/forms/FormData.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/ObjectTable.h"

namespace mottlet::scenario {

namespace com = platform::com;
namespace forms = platform::forms;
namespace gdi = platform::gdi;

const std::string& libraryFile() {
    static const std::string file = MOTTLET_OCX;
    return file;
}

void registerLibrary() {
    // The static runs the lambda on the first call only. If it throws, the static stays unset and
    // the next call tries again, with the same registry.
    static const bool done = [] {
        // The registry lives as long as the program; every test finds the library through it.
        static com::testing::TestRegistry registry;
        // RTLD_NOW resolves the library's functions at once, so a missing one fails here with a
        // dlerror text instead of in the middle of a test.
        void* lib = ::dlopen(libraryFile().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) throw std::runtime_error(::dlerror());
        auto entry = reinterpret_cast<com::DllRegisterServerFn>(::dlsym(lib, com::kDllRegisterServer));
        // A missing entry point takes the same path as a failed registration. The result is kept
        // in hr so that the library is closed before the throw.
        const com::HRESULT hr = entry ? entry() : com::E_FAIL;
        ::dlclose(lib);
        if (com::FAILED(hr)) throw std::runtime_error("DllRegisterServer failed");
        return true;
    }();
    (void)done;
}

std::vector<testsupport::Rgb> palette() {
    return {{0, 0, 0},     {255, 0, 0},   {0, 160, 0},   {0, 0, 255},
            {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
}

gdi::COLORREF colourOf(int index) {
    // at() throws for an index outside 0 to 7; a negative one becomes a huge size_t and throws
    // too. Index 2 gives RGB(0, 160, 0), which is 0x0000A000.
    const auto c = palette().at(static_cast<std::size_t>(index));
    return gdi::RGB(c.r, c.g, c.b);
}

Bytes animation(const std::vector<int>& delays, std::uint16_t width, std::uint16_t height) {
    testsupport::GifBuilder b;
    b.screen(width, height).globalTable(palette());
    for (std::size_t k = 0; k < delays.size(); ++k) {
        // GIF delays are in hundredths of a second and 16 bits wide: 50 means 500 ms, and a value
        // above 65535 would wrap in the cast.
        b.graphicControl(static_cast<std::uint16_t>(delays[k]));
        // Index 0 is skipped, so no frame is black. Frame k = 0 gets colour 1, k = 6 gets 7 and k
        // = 7 gets 1 again; up to seven frames, Step's number n therefore matches colourOf(n).
        b.image(testsupport::ImageBlock::filled(width, height, static_cast<std::uint8_t>(k % 7 + 1), 3));
    }
    return b.trailer().bytes();
}

Bytes animationWithDamagedFrame(const std::vector<int>& delays, int damaged) {
    testsupport::GifBuilder b;
    b.screen(28, 18).globalTable(palette());
    for (std::size_t k = 0; k < delays.size(); ++k) {
        b.graphicControl(static_cast<std::uint16_t>(delays[k]));
        // A value of damaged outside the list, such as -1, leaves each frame intact. With 3-bit
        // pixels, 8 is the clear code, 9 the end code and 10 the first free one, so 15 refers to
        // nothing yet.
        if (static_cast<int>(k) == damaged)
            // A code far beyond the next free one right after the clear code.
            b.image(testsupport::ImageBlock::withData(28, 18, 3, testsupport::packCodes({{8, 4}, {15, 4}, {9, 4}})));
        else
            b.image(testsupport::ImageBlock::filled(28, 18, static_cast<std::uint8_t>(k % 7 + 1), 3));
    }
    return b.trailer().bytes();
}

std::string hex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: the byte 0x4F becomes "4F". No bytes give an empty string.
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

Host::Host(const forms::FormSource& source) : Form(source) {
    FORMS_HANDLE(MottletView1, Step);
    FORMS_HANDLE(MottletView1, Click);
    FORMS_HANDLE(MottletView1, DblClick);
    FORMS_HANDLE(MottletView1, MouseDown);
    FORMS_HANDLE(MottletView1, MouseMove);
    FORMS_HANDLE(MottletView1, MouseUp);
    FORMS_HANDLE(MottletView1, KeyDown);
    FORMS_HANDLE(MottletView1, KeyUp);
    FORMS_HANDLE(MottletView1, KeyPress);
}

forms::OleControl& Host::MottletView1() { return control<forms::OleControl>(u"MottletView1"); }

void Host::MottletView1_Step(std::int32_t GifFrame) {
    // The step is recorded before onStep runs, so a handler already finds its own frame in steps.
    // The handler comes last because it may unload this form.
    steps.push_back({GifFrame, platform::headless::backend().now()});
    if (onStep) onStep(GifFrame);
}

namespace {
std::string number(float v) {
    char buf[32];
    // %g drops trailing zeros: 12.5 gives "12.5" and 1050 gives "1050". It keeps six significant
    // digits, so much larger values would turn into exponent form.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
std::string mouseText(const char* name, short b, short s, float x, float y) {
    return std::string(name) + " " + std::to_string(b) + " " + std::to_string(s) + " " + number(x) + " " + number(y);
}
}  // namespace

void Host::MottletView1_Click() { events.push_back("Click"); }
void Host::MottletView1_DblClick() { events.push_back("DblClick"); }
void Host::MottletView1_MouseDown(short& Button, short& Shift, float& X, float& Y) {
    events.push_back(mouseText("MouseDown", Button, Shift, X, Y));
}
void Host::MottletView1_MouseMove(short& Button, short& Shift, float& X, float& Y) {
    events.push_back(mouseText("MouseMove", Button, Shift, X, Y));
}
void Host::MottletView1_MouseUp(short& Button, short& Shift, float& X, float& Y) {
    events.push_back(mouseText("MouseUp", Button, Shift, X, Y));
}
void Host::MottletView1_KeyDown(short& KeyCode, short& Shift) {
    events.push_back("KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
}
void Host::MottletView1_KeyUp(short& KeyCode, short& Shift) {
    events.push_back("KeyUp " + std::to_string(KeyCode) + " " + std::to_string(Shift));
}
void Host::MottletView1_KeyPress(short& KeyAscii) {
    // The code is written down before onKeyPress, which takes it by reference and may change it;
    // events keeps the value that arrived.
    events.push_back("KeyPress " + std::to_string(KeyAscii));
    if (onKeyPress) onKeyPress(KeyAscii);
}

// The first call connects a sink to the control; later calls reuse it and only empty the list. The
// reference is to the sink's live list, so changes made after the call show up in it. Ask again
// after host() or reopen(), which drop the sink.
const std::vector<com::DISPID>& MottletScenario::watchChanges() {
    if (!changes_) {
        changes_ = com::makeCom<ChangeSink>();
        auto container = view().Object().as<com::IConnectionPointContainer>();
        com::ComPtr<com::IConnectionPoint> point;
        // A control that offers no property notification throws here, since an empty list is a
        // result that tests check for.
        if (!container || com::FAILED(container->FindConnectionPoint(com::IPropertyNotifySink::iid, point.put())))
            throw std::runtime_error("no property notification");
        std::uint32_t cookie = 0;
        point->Advise(changes_.get(), &cookie);
    }
    changes_->changed.clear();
    return changes_->changed;
}

void MottletScenario::SetUp() {
    registerLibrary();
    h = &platform::headless::install();
}

void MottletScenario::TearDown() {
    // form_ only points at what owned_ owns, so it is cleared before that form goes.
    form_ = nullptr;
    changes_.reset();
    // A test may have unloaded its form already, hence the check.
    if (owned_ && owned_->loaded()) forms::Unload(*owned_);
    owned_.reset();
    for (auto& o : others_)
        if (o->loaded()) forms::Unload(*o);
    others_.clear();
    forms::resetForms();
    // COM can let go of the library only when none of its objects are left, so this follows the
    // release of the sink and all the forms.
    com::CoFreeUnusedLibraries();
    if (!scratch_.empty()) {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(scratch_, ec);
    }
}

Host& MottletScenario::showHost(std::string text) {
    // The old form goes before its source_ is replaced. Forms made by anotherHost() stay open.
    if (owned_ && owned_->loaded()) forms::Unload(*owned_);
    owned_.reset();
    changes_.reset();
    text_ = std::move(text);
    source_ = std::make_unique<forms::FormSource>(forms::FormSource{"Host.frm", text_, {}});
    owned_ = std::make_unique<Host>(*source_);
    owned_->Show();
    form_ = owned_.get();
    return *form_;
}

// The text is saved from the old form while the argument is evaluated, before showHost() unloads
// that form.
Host& MottletScenario::reopen() { return showHost(forms::writeFormData(form_->saveDesign())); }

Host& MottletScenario::host(const HostOptions& options) {
    // The form names the control by its ProgID alone; the registry gives the class.
    std::string text = "begin Form Host\n  Width = 6000\n  Height = 4000\n  begin Object MottletView1\n"
                       "    ProgID = \"" + com::toUtf8(ProgID_MottletView) + "\"\n    Left = 120\n    Top = 240\n";
    // With withSize false, neither line is written and the form data carries no size at all.
    if (options.withSize)
        text += "    Width = " + number(options.width) + "\n    Height = " + number(options.height) + "\n";
    if (!options.stored.empty()) text += "    group Stored\n" + options.stored + "\n    end\n";
    text += "  end\nend\n";
    return showHost(std::move(text));
}

Host& MottletScenario::anotherHost() {
    // Built from the source_ that showHost() left, so host() must have run. form_ does not move:
    // view(), load() and the rest still act on the first form.
    others_.push_back(std::make_unique<Host>(*source_));
    others_.back()->Show();
    return *others_.back();
}

void MottletScenario::load(const Bytes& gif) {
    // Clear comes first each time: the marker is accepted only after it, and a second marker
    // without another Clear does nothing. FileData must be in place before the marker, which
    // starts the parse.
    call(u"Clear");
    put(u"FileData", com::Variant(com::ByteArray(gif)));
    put(u"GifFile", com::Variant(u"(GIF File)"));
}

void MottletScenario::lowerPermission() {
    call(u"Clear");
    put(u"GifFile", com::Variant(u"(No GIF)"));
}

int MottletScenario::errorOf(const std::function<void()>& f) {
    // Only RuntimeError becomes a number; other exceptions pass through to the test.
    try {
        f();
        return 0;
    } catch (const com::RuntimeError& e) {
        return e.number();
    }
}

std::vector<std::int32_t> MottletScenario::stepFrames() const {
    std::vector<std::int32_t> frames;
    for (const auto& s : form_->steps) frames.push_back(s.frame);
    return frames;
}

gdi::COLORREF MottletScenario::surfacePixel(int x, int y) {
    const gdi::Bitmap* b = view().activeControl()->Pixels();
    // The bitmap covers the area inside the border: a control 60 pixels wide with a border of 2
    // has x from 0 to 55.
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return gdi::CLR_INVALID;
    // Clearing the top byte lets the result be compared with colourOf().
    return b->at(x, y) & 0x00FFFFFF;
}

com::ComPtr<gdi::IPicture> MottletScenario::frame(std::int32_t n) {
    auto d = call(u"GetFrame", {com::Variant(n)}).toDispatch();
    return d ? d.as<gdi::IPicture>() : com::ComPtr<gdi::IPicture>();
}

gdi::COLORREF MottletScenario::pixelOf(const com::ComPtr<gdi::IPicture>& p, int x, int y) {
    // A null picture ends as CLR_INVALID, just like a point outside the bitmap.
    const gdi::Bitmap* b = p ? gdi::bitmapOf(p->Handle()) : nullptr;
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return gdi::CLR_INVALID;
    return b->at(x, y) & 0x00FFFFFF;
}

// The count covers the whole table, so tests compare two readings instead of expecting a fixed
// number.
std::size_t MottletScenario::gdiObjects() { return gdi::detail::objects().size(); }

std::string MottletScenario::scratchPath(const std::string& name) {
    if (scratch_.empty()) {
        std::string t = (std::filesystem::temp_directory_path() / "mottlet-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in t itself, so t must be a modifiable
        // string.
        if (!::mkdtemp(t.data())) throw std::runtime_error("no scratch folder");
        // Set only once the folder exists, so TearDown does not remove a path that was never
        // created. Later calls share the folder.
        scratch_ = t;
    }
    return scratch_ + "/" + name;
}

}  // namespace mottlet::scenario
