#pragma once
// The control's LZW frame decoder: GIF's variable-length LZW, codes of up to 12 bits packed
// least significant bit first, a 4,096-code table, at most 65,000 pixels a frame.
#include <array>
#include <cstdint>
#include <vector>

#include "control/gif/ByteBuffer.h"
#include "control/gif/LzwEntry.h"

namespace mottlet {

class LzwDecoder {
public:
    static constexpr std::int32_t MaxPixels = 65000;
    static constexpr std::int32_t TableSize = 4096;

    // The decoder's share of the control's construction: the shift tables and the reader.
    LzwDecoder();

    // Decodes frame FrameIndex's LZW data, frameCodes[FrameIndex], into framePixels[FrameIndex]
    // with the frame's own minimum code size. True when the end code was reached with at least
    // one pixel; False on any failure, with the pixel buffer as the failure left it.
    bool DecodeFrame(const std::vector<ByteBuffer>& frameCodes, std::vector<ByteBuffer>& framePixels,
                     std::int32_t FrameIndex, std::uint8_t MinCodeSize);

    // Every table entry back to Prefix 0 and Suffix 0, as clearing the control leaves it.
    void ClearCodeTable();

    std::int32_t mClearCode = 0;
    std::int32_t mEndCode = 0;
    std::array<LzwEntry, TableSize> mCodeTable{};
    std::int32_t mNextCode = 0;
    std::uint8_t mCodeSize = 0;
    std::array<std::int32_t, 9> mShiftDown{};   // entry k: 2 ^ (8 - k)
    std::array<std::int32_t, 12> mShiftUp{};    // entry k: 2 ^ k
    std::uint8_t mBitsLeft = 0;
    std::uint8_t mCurByte = 0;
    std::int32_t mBytePos = 0;
    std::int32_t mOutCount = 0;

private:
    struct Frame;
    void InitCodeTable(std::uint8_t MinCodeSize);
    bool ReadCode(Frame& f, std::int32_t& code);
    bool OutputCode(Frame& f, std::int32_t Code);
    bool FirstCharacter(std::int32_t Code, std::uint8_t& first) const;
    bool Decode(Frame& f, std::uint8_t MinCodeSize);

    // Codes above this one all hold Prefix -2 already, so a table reset rewrites no more.
    std::int32_t mDirtyTop = TableSize - 1;
    // Where the string of each code made in this frame already stands in the frame's pixels
    // (its length, or 0 when its chain has to be walked), so that it is copied, not rebuilt.
    std::array<std::int32_t, TableSize> mStringPos{};
    std::array<std::uint16_t, TableSize> mStringLen{};
    std::array<std::uint8_t, TableSize + 1> mScratch{};
    // The frame's pixels as they are decoded, with room to spare for short copies made a
    // word at a time; copied into the frame's buffer once the decode ends.
    std::vector<std::uint8_t> mOut = std::vector<std::uint8_t>(MaxPixels + 16);
};

}  // namespace mottlet
