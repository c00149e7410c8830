/*
 * Scans arbitrary bytes as a GIF, checks the result against the input's size, then scans again
 * with bytes added and requires the same answer.
 */
#include "fuzz/page/PageFuzz.h"

#include <vector>

#include "control/page/GifInfo.h"
#include "fuzz/support/FuzzRules.h"

namespace mottlet::fuzz {

using fuzzsupport::require;

void scanChosenFile(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<GifInfo> info = ScanGifInfo(bytes);
    if (!info) return;
    require(info->Version == u"GIF87a" || info->Version == u"GIF89a", "a known version");
    require(info->Comment.size() <= size, "no more comment text than bytes");
    // An image takes at least a 10-byte descriptor and a code size byte, so 22 bytes hold at most
    // 2.
    require(info->Images >= 0 && static_cast<std::size_t>(info->Images) <= size / 11,
            "no more images than descriptors fit");

    // The walk ends at the trailer: what follows it changes nothing.
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    // A comment and an image separator, which would change the result if the scan read on.
    longer.insert(longer.end(), {0x21, 0xFE, 0x03, 'x', 'y', 'z', 0x2C});
    const std::optional<GifInfo> again = ScanGifInfo(longer);
    require(again && again->Version == info->Version && again->Comment == info->Comment &&
                again->Images == info->Images,
            "bytes after the trailer change nothing");
}

}  // namespace mottlet::fuzz
