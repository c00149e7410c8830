#include "fuzz/stored/StoredFuzz.h"

#include <span>

#include "control/view/MottletView.h"
#include "fuzz/support/FuzzRules.h"
#include "platform/com/ByteCursor.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/PropertyBag.h"
#include "platform/com/RuntimeError.h"
#include "platform/forms/ControlFactory.h"
#include "platform/gdi/ObjectTable.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/GifBuilder.h"

namespace mottlet::fuzz {

namespace {

using fuzzsupport::require;
using platform::com::ComPtr;
using platform::com::PropertyBag;

std::size_t gdiObjects() { return platform::gdi::detail::objects().size(); }
ComPtr<PropertyBag> loadAndSave(PropertyBag* bag);

platform::headless::HeadlessBackend& backend() {
    static platform::headless::HeadlessBackend& h = platform::headless::install();
    return h;
}

// What the platform makes once and keeps (the screen's device context, say) is made before
// any count of GDI objects.
void warmUp() {
    static const bool done = [] {
        (void)backend();
        auto bag = platform::com::makeCom<PropertyBag>();
        const auto gif = testsupport::GifBuilder().screen(2, 2).globalTable(testsupport::grey(4))
                             .image(testsupport::ImageBlock::filled(2, 2, 1, 2)).trailer().bytes();
        platform::com::writeProperty(bag.get(), u"FileData", platform::com::Variant(platform::com::ByteArray(gif, 0)),
                                     platform::com::Variant::null());
        platform::com::writeProperty(bag.get(), u"Enabled", platform::com::Variant(true), platform::com::Variant(false));
        (void)loadAndSave(bag.get());
        return true;
    }();
    (void)done;
}

ComPtr<PropertyBag> bagOf(std::span<const std::uint8_t> bytes) {
    try {
        return PropertyBag::fromBytes(bytes);
    } catch (const platform::com::RuntimeError& e) {
        require(e.number() == 321, "a damaged bag is error 321");
        return {};
    }
}

// A logical screen of millions of pixels makes every surface of the control that large: slow
// under the sanitizers and no different in kind (the fault case tests take the largest one).
bool hugeScreen(const PropertyBag& bag) {
    const auto* v = bag.find(u"FileData");
    if (!v || !v->isByteArray()) return false;
    const auto& b = v->byteArray().bytes;
    return b.size() >= 10 && std::int64_t{b[6] | b[7] << 8} * (b[8] | b[9] << 8) > (std::int64_t{1} << 20);
}

// Loads a new control from `bag`, lets it play a while, and gives the set it saves.
ComPtr<PropertyBag> loadAndSave(PropertyBag* bag) {
    auto control = platform::forms::createControl<MottletView>();
    auto persist = control.as<platform::com::IPersistPropertyBag>();
    require(persist && persist->Load(bag) == platform::com::S_OK, "reading a stored set never fails");
    backend().advance(250);  // a few of the animation's ticks
    auto saved = platform::com::makeCom<PropertyBag>();
    require(persist->Save(saved.get(), true, false) == platform::com::S_OK, "a loaded control saves");
    control->Close();
    return saved;
}

}  // namespace

std::vector<std::uint8_t> withoutChecksum(const std::vector<std::uint8_t>& bagBytes) {
    return {bagBytes.begin(), bagBytes.end() - (bagBytes.size() >= 4 ? 4 : 0)};
}

void readStoredSet(const std::uint8_t* data, std::size_t size) {
    warmUp();
    (void)bagOf({data, size});
    std::vector<std::uint8_t> bytes(data, data + size);
    const std::uint32_t sum = platform::com::crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    const auto bag = bagOf(bytes);
    if (!bag || hugeScreen(*bag)) return;

    const std::size_t before = gdiObjects();
    const auto saved = loadAndSave(bag.get());
    const auto again = loadAndSave(saved.get());
    require(again->toBytes() == saved->toBytes(), "a saved set loads and saves the same again");
    require(gdiObjects() == before, "no GDI object outlives the control");
}

}  // namespace mottlet::fuzz
