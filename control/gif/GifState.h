#pragma once
// The GIF state of one MottletView: the stream it holds, what the walk of that stream found,
// the decoded frames and the LZW decoder. The control owns one and reads its fields directly.
#include <cstdint>
#include <string>
#include <vector>

#include "control/gif/ByteArray.h"
#include "control/gif/ByteBuffer.h"
#include "control/gif/GifRecords.h"
#include "control/gif/LzwDecoder.h"

namespace mottlet {

struct GifState {
    ByteArray mFileBytes;
    std::u16string mGifVersion;
    std::int32_t mGifWidth = 0;
    std::int32_t mGifHeight = 0;
    std::u16string mGifComment;
    std::vector<GifFrameInfo> mFrameInfo;
    std::vector<std::uint8_t> mLzwMinCodeSize;
    std::vector<ByteBuffer> mFrameCodes;
    std::vector<std::int32_t> mFrameDelay;
    std::int32_t mFrames = 0;
    std::vector<ByteBuffer> mFramePixels;
    // Per frame: whether its last DecodeFrame succeeded, so that a buffer left by a failed
    // decode is never drawn. Replaced together with mFramePixels.
    std::vector<bool> mFrameDecoded;
    std::int32_t mFrameIndex = 0;
    bool mAllDecoded = false;
    LzwDecoder mDecoder;

    // Walks mFileBytes block by block and fills the fields above. False only when the stream
    // does not begin with "GIF87a" or "GIF89a"; a damaged stream raises error 9, with what was
    // written up to then left in place. The control's sizing and still picture come after.
    bool ParseGifStream();

    // Decodes frame FrameIndex into mFramePixels and records the outcome in mFrameDecoded.
    bool DecodeFrame(std::int32_t FrameIndex, std::uint8_t MinCodeSize);

    // True when FrameIndex has pixels from a successful last decode.
    bool FrameDecoded(std::int32_t FrameIndex) const;
};

}  // namespace mottlet
