/*
 * Walks a GIF stream once from index 0 into per-image lists, then decodes single frames on
 * request. One ByteCursor carries the walk through signature, screen, optional global table and
 * blocks up to the trailer, and image n writes slot n of each list. The pixel buffers and decode
 * flags are replaced only after the trailer and at least one image. DecodeFrame works on the codes
 * and buffers so left and records the outcome that FrameDecoded reports.
 */
#include "control/gif/GifState.h"

#include <algorithm>
#include <optional>

#include "control/gif/ByteCursor.h"
#include "control/gif/TestBit.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"

namespace mottlet {

namespace {

constexpr std::uint8_t Trailer = 0x3B;
constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t ImageSeparator = 0x2C;
constexpr std::uint8_t GraphicControlLabel = 0xF9;
constexpr std::uint8_t CommentLabel = 0xFE;

// The low three flag bits give the length: 0xE6 holds 6, so 2 << 6 = 128 entries of 3 bytes, 384
// in all.
std::int64_t colourTableBytes(std::uint8_t flags) { return 3 * (std::int64_t{2} << (flags & 7)); }

void appendChars(std::u16string& text, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) text += platform::com::charFromByte(b);
}

// Runs through data sub-blocks up to the ending zero, handing each block's data to `take`.
template <class Take>
void subBlockRun(ByteCursor& in, Take&& take) {
    for (;;) {
        const std::uint8_t size = in.ReadByte();
        if (size == 0) return;
        take(in.Read(size));
    }
}

}  // namespace

bool GifState::ParseGifStream() {
    mFrameIndex = 0;
    mAllDecoded = false;

    ByteCursor in(mFileBytes);
    // Read before the old version is cleared, so a stream under six bytes raises error 9 and
    // leaves mGifVersion alone.
    const auto signature = in.Read(6);
    mGifVersion.clear();
    appendChars(mGifVersion, signature);
    if (mGifVersion != u"GIF89a" && mGifVersion != u"GIF87a") return false;

    const auto screen = LogicalScreenDescriptor::FromBytes(in.Read(LogicalScreenDescriptor::Size));
    mGifWidth = screen.ScreenWidth;
    mGifHeight = screen.ScreenHeight;

    std::span<const std::uint8_t> globalTable;
    const bool hasGlobalTable = TestBit(screen.Flags, 7) == 1;
    if (hasGlobalTable) globalTable = in.Read(colourTableBytes(screen.Flags));

    mFrameDelay.clear();
    mGifComment.clear();
    std::int32_t i = 0;
    std::optional<std::uint16_t> pendingDelay;

    auto copyTable = [](GifFrameInfo& info, std::span<const std::uint8_t> table) {
        for (std::size_t e = 0; e * 3 < table.size(); ++e)
            info.Palette[e] = {table[3 * e], table[3 * e + 1], table[3 * e + 2]};
    };

    for (;;) {
        const std::uint8_t b = in.ReadByte();
        if (b == Trailer) break;
        if (b == ExtensionIntroducer) {
            const std::uint8_t label = in.ReadByte();
            if (label == GraphicControlLabel) {
                // These six bytes include the ending zero, so no sub-block run follows. A second
                // such block before the image replaces the delay.
                pendingDelay = GraphicControlExt::FromBytes(in.Read(GraphicControlExt::Size)).DelayTime;
            } else if (label == CommentLabel) {
                subBlockRun(in, [&](auto data) { appendChars(mGifComment, data); });
            } else {
                subBlockRun(in, [](auto) {});
            }
        } else if (b == ImageSeparator) {
            const auto n = static_cast<std::size_t>(i);
            // Resized, not cleared: the first image cuts the list to one record, and that record
            // keeps any palette entries of an earlier walk that the new table does not reach.
            mFrameInfo.resize(n + 1);
            mFrameInfo[n].BackColorIndex = screen.BackColorIndex;

            const auto image = ImageDescriptor::FromBytes(in.Read(ImageDescriptor::Size));
            if (TestBit(image.Flags, 7) == 1) {
                copyTable(mFrameInfo[n], in.Read(colourTableBytes(image.Flags)));
            } else {
                if (!hasGlobalTable) platform::com::raiseError(platform::com::errSubscriptOutOfRange);
                copyTable(mFrameInfo[n], globalTable);
            }
            mFrameInfo[n].Width = image.Width;
            mFrameInfo[n].Height = image.Height;
            mFrameInfo[n].Left = image.Left;
            mFrameInfo[n].Top = image.Top;

            mLzwMinCodeSize.resize(n + 1);
            mLzwMinCodeSize[n] = in.ReadByte();

            mFrameCodes.resize(n + 1);
            std::vector<std::uint8_t>& data = mFrameCodes[n].Data.bytes();
            // An image without sub-blocks keeps this single zero; the first block removes it
            // before its own data go in.
            data.assign(1, 0);
            bool firstBlock = true;
            subBlockRun(in, [&](auto block) {
                if (firstBlock) data.clear();
                firstBlock = false;
                data.insert(data.end(), block.begin(), block.end());
            });

            // Grows only once the image's data are read whole, so a cut inside them leaves this
            // list one shorter than mFrameCodes.
            mFrameDelay.resize(n + 1);
            mFrameDelay[n] = pendingDelay.value_or(0);
            pendingDelay.reset();
            ++i;
        }
        // Any other byte at a block boundary is passed over.
    }

    mFrames = i;
    if (i == 0) platform::com::raiseError(platform::com::errSubscriptOutOfRange);
    mFramePixels.assign(static_cast<std::size_t>(i), ByteBuffer{});
    mFrameDecoded.assign(static_cast<std::size_t>(i), false);
    return true;
}

bool GifState::DecodeFrame(std::int32_t FrameIndex, std::uint8_t MinCodeSize) {
    const bool ok = mDecoder.DecodeFrame(mFrameCodes, mFramePixels, FrameIndex, MinCodeSize);
    // The decoder gives false for an index outside the buffers, and such an index has no flag to
    // write.
    if (FrameIndex >= 0 && FrameIndex < static_cast<std::int32_t>(mFramePixels.size())) {
        if (mFrameDecoded.size() < mFramePixels.size()) mFrameDecoded.resize(mFramePixels.size());
        mFrameDecoded[static_cast<std::size_t>(FrameIndex)] = ok;
    }
    return ok;
}

// The two lists are open fields and may differ in length, so the index is held against both.
bool GifState::FrameDecoded(std::int32_t FrameIndex) const {
    return FrameIndex >= 0 && FrameIndex < static_cast<std::int32_t>(mFrameDecoded.size()) &&
           FrameIndex < static_cast<std::int32_t>(mFramePixels.size()) &&
           mFrameDecoded[static_cast<std::size_t>(FrameIndex)];
}

}  // namespace mottlet
