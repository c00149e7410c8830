// The walk through the control itself, then every frame exported both ways.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "control/view/MottletView.h"
#include "fuzz/gif/GifFuzz.h"
#include "fuzz/support/FuzzRules.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/gdi/ObjectTable.h"

namespace mottlet::fuzz {

using fuzzsupport::require;

namespace {

const std::u16string& bmpPath() {
    static const std::u16string path = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto dir = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        return platform::com::fromUtf8((dir / ("gif_fuzz_" + std::to_string(::getpid()) + ".bmp")).string());
    }();
    return path;
}

std::size_t gdiObjects() { return platform::gdi::detail::objects().size(); }
}  // namespace

void walkAndExport(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;  // FileData takes no empty array
    // Every export of a large logical screen copies it several times over, which under the
    // sanitizers takes most of the fuzzer's time: screens beyond 65,536 pixels (a frame holds
    // at most 65,000) are left to walkAndDecode, to a scenario test that exports one beyond the
    // largest bitmap, and to the fault case of a 65535 x 65535 screen.
    if (size >= 10 && std::int64_t{data[6] | data[7] << 8} * (data[8] | data[9] << 8) > (std::int64_t{1} << 16))
        return;
    auto control = platform::forms::createControl<MottletView>();
    control->Clear();
    platform::com::Variant bytes(platform::com::ByteArray(std::vector<std::uint8_t>(data, data + size)));
    control->FileData(bytes);
    try {
        control->GifFile(GifFileLoaded);
    } catch (const platform::com::RuntimeError& e) {
        require(e.number() == 9, "the parse raises only error 9");
    }
    const std::int32_t frames = control->Frames();
    for (std::int32_t n = 0; n <= frames + 1; ++n) {
        const bool inside = n >= 1 && n <= frames;
        const std::size_t before = gdiObjects();
        {
            auto picture = control->GetFrame(n);
            require(inside || !picture, "no picture outside 1 to Frames");
        }
        require(gdiObjects() == before, "an export leaves no GDI object behind");
        const bool saved = control->SaveToBmp(n, bmpPath());
        require(inside || !saved, "no file outside 1 to Frames");
        require(gdiObjects() == before, "a save leaves no GDI object behind");
    }
    std::error_code ec;
    std::filesystem::remove(platform::com::toUtf8(bmpPath()), ec);
}

}  // namespace mottlet::fuzz
