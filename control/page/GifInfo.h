#pragma once
// The page's own check of a chosen file: a walk over the GIF's blocks that decodes nothing and
// keeps only what the page shows. It accepts a stream only when the walk reaches its trailer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mottlet {

struct GifInfo {
    std::u16string Version;   // "GIF87a" or "GIF89a"
    std::u16string Comment;   // every comment extension's text, in stream order
    std::int32_t Images = 0;  // image descriptors passed, 0 for a stream without any
};

// Nothing for a stream with another signature, or one that ends before its trailer.
std::optional<GifInfo> ScanGifInfo(std::span<const std::uint8_t> bytes);

}  // namespace mottlet
