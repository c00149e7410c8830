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
    void InitCodeTable(std::uint8_t MinCodeSize);
    std::int32_t OutputCode(std::int32_t Code, std::int32_t out);
    bool FirstCharacter(std::int32_t Code, std::uint8_t& first) const;
    bool Decode(const std::uint8_t* data, std::int32_t dataBytes, std::uint8_t MinCodeSize);
    template <int Min>
    bool DecodeWith(const std::uint8_t* data, std::int32_t dataBytes);

    // Where the string of each code stands in mOut (roots in its first 256 bytes, the others
    // among the frame's pixels), so that a string is copied, not rebuilt; a length of 0 means
    // its chain has to be walked.
    struct StringPlace {
        std::int32_t Pos = 0;
        std::uint16_t Len = 0;
        std::uint8_t First = 0;
        std::uint8_t Last = 0;
    };
    static constexpr std::int32_t RootChars = 256;
    static constexpr std::int32_t Slack = 32;

    // Codes above this one all hold Prefix -2 already, so a table reset rewrites no more.
    std::int32_t mDirtyTop = TableSize - 1;
    std::array<StringPlace, TableSize> mStrings{};
    std::array<std::uint8_t, TableSize + 1> mScratch{};
    // The 256 characters, then the frame's pixels as they are decoded, with room to spare for
    // short copies made 16 bytes at a time; copied into the frame's buffer when the decode ends.
    std::array<std::uint8_t, RootChars + MaxPixels + Slack> mOut{};
};

}  // namespace mottlet
