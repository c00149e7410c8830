#include "control/gif/LzwDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mottlet {

// The reader, the table's next free code and the pixel count live here during a decode, so
// that they stay in registers; the control's fields get their values when the decode ends.
struct LzwDecoder::Frame {
    const std::uint8_t* codes = nullptr;
    std::int32_t codeBytes = 0;
    std::uint8_t* px = nullptr;
    std::uint32_t curByte = 0;
    std::uint32_t bitsLeft = 0;
    std::int32_t bytePos = 1;
    std::uint32_t codeSize = 0;
    std::int32_t nextCode = 0;
    std::int32_t outCount = 0;
    // Where the last string came out.
    std::int32_t lastPos = 0;
    std::int32_t lastLen = 0;
    // The previous code, and where its string stands; prevLen is 0 when the previous code is
    // not the code whose string came out last (a code read beyond the next free one).
    std::int32_t prev = 0;
    std::int32_t prevPos = 0;
    std::int32_t prevLen = 0;
};

LzwDecoder::LzwDecoder() {
    for (int i = 0; i <= 8; ++i) mShiftDown[8 - i] = 1 << i;
    for (int i = 0; i <= 11; ++i) mShiftUp[i] = 1 << i;
    mBitsLeft = 0;
    mBytePos = 1;
}

void LzwDecoder::ClearCodeTable() {
    mCodeTable.fill(LzwEntry{});
    mDirtyTop = TableSize - 1;
}

// Only called with MinCodeSize 0 to 8, so every root's character fits in its byte.
void LzwDecoder::InitCodeTable(std::uint8_t MinCodeSize) {
    mClearCode = 1 << MinCodeSize;
    mEndCode = mClearCode + 1;
    for (std::int32_t i = 0; i < mClearCode; ++i)
        mCodeTable[i] = {LzwEntry::Root, static_cast<std::uint8_t>(i)};
    mNextCode = mEndCode + 1;
    mCodeSize = static_cast<std::uint8_t>(MinCodeSize + 1);
    for (std::int32_t code = mNextCode; code <= mDirtyTop; ++code)
        mCodeTable[code].Prefix = LzwEntry::Undefined;
    mDirtyTop = mNextCode - 1;
}

inline bool LzwDecoder::ReadCode(Frame& f, std::int32_t& code) {
    // The unconsumed high bits of the current byte, moved to the bottom.
    std::uint32_t value = f.curByte / static_cast<std::uint32_t>(mShiftDown[f.bitsLeft]);
    while (f.codeSize > f.bitsLeft) {
        if (f.bytePos > f.codeBytes) return false;
        f.curByte = f.codes[f.bytePos - 1];
        ++f.bytePos;
        value |= f.curByte * static_cast<std::uint32_t>(mShiftUp[f.bitsLeft]);
        f.bitsLeft += 8;
    }
    f.bitsLeft -= f.codeSize;
    code = static_cast<std::int32_t>(value & ((1u << f.codeSize) - 1));
    return true;
}

inline bool LzwDecoder::FirstCharacter(std::int32_t Code, std::uint8_t& first) const {
    // A chain longer than the table has a loop in it and never reaches a root.
    for (std::int32_t steps = 0; steps <= TableSize; ++steps) {
        const LzwEntry& e = mCodeTable[Code];
        if (e.Prefix == LzwEntry::Root) {
            first = e.Suffix;
            return true;
        }
        if (e.Prefix < 0 || e.Prefix >= TableSize) return false;
        Code = e.Prefix;
    }
    return false;
}

// Appends the string of Code to the pixels. A string that does not fit the room is written as
// far as it fits, and the decode fails.
inline bool LzwDecoder::OutputCode(Frame& f, std::int32_t Code) {
    std::uint8_t* px = f.px;
    const std::int32_t out = f.outCount;
    const std::int32_t room = MaxPixels - out;
    const LzwEntry e = mCodeTable[Code];
    f.lastPos = out;
    if (e.Prefix == LzwEntry::Root) {
        if (room < 1) {
            f.outCount = MaxPixels + 1;
            return false;
        }
        px[out] = e.Suffix;
        f.outCount = out + 1;
        f.lastLen = 1;
        return true;
    }
    std::int32_t len = mStringLen[Code];
    if (len > 0) {
        // The string already stands at pos; when it runs up to where it is copied, it is the
        // previous string followed by its own first character.
        const std::int32_t pos = mStringPos[Code];
        const bool selfEnding = pos + len > out;
        if (len > room) {
            std::memmove(px + out, px + pos, static_cast<std::size_t>(std::min(room, out - pos)));
            f.outCount = MaxPixels + 1;
            return false;
        }
        if (len <= 16) {
            std::uint8_t word[16];
            std::memcpy(word, px + pos, 16);
            std::memcpy(px + out, word, 16);
        } else {
            std::memcpy(px + out, px + pos, static_cast<std::size_t>(selfEnding ? len - 1 : len));
        }
        if (selfEnding) px[out + len - 1] = px[pos];
        f.outCount = out + len;
        f.lastLen = len;
        return true;
    }
    // Walk the chain into the scratch buffer, last character first. A chain longer than the
    // table has a loop in it; one that meets an undefined code cannot be resolved.
    std::int32_t n = 0;
    std::int32_t c = Code;
    for (;;) {
        if (n > TableSize) return false;
        const LzwEntry& link = mCodeTable[c];
        mScratch[n++] = link.Suffix;
        if (link.Prefix == LzwEntry::Root) break;
        if (link.Prefix < 0 || link.Prefix >= TableSize) return false;
        c = link.Prefix;
    }
    const std::int32_t fits = std::min(n, room);
    for (std::int32_t k = 0; k < fits; ++k) px[out + k] = mScratch[n - 1 - k];
    if (n > room) {
        f.outCount = MaxPixels + 1;
        return false;
    }
    f.outCount = out + n;
    f.lastLen = n;
    return true;
}

bool LzwDecoder::Decode(Frame& f, std::uint8_t MinCodeSize) {
    auto reset = [&] {
        InitCodeTable(MinCodeSize);
        f.nextCode = mNextCode;
        f.codeSize = mCodeSize;
    };
    // The first code after a clear: right after a reset only the roots are defined.
    auto first = [&](std::int32_t code) {
        if (mCodeTable[code].Prefix != LzwEntry::Root) return false;
        if (!OutputCode(f, code)) return false;
        f.prev = code;
        f.prevPos = f.lastPos;
        f.prevLen = f.lastLen;
        return true;
    };
    auto widen = [&] {
        if (f.nextCode >= 4 && f.nextCode <= TableSize - 1)
            f.codeSize = static_cast<std::uint32_t>(std::bit_width(static_cast<std::uint32_t>(f.nextCode)));
    };

    std::int32_t code = 0;
    if (!ReadCode(f, code)) return false;
    if (code != mClearCode && code != mEndCode) {
        reset();
        if (!first(code)) return false;
        widen();
        if (!ReadCode(f, code)) return false;
    }
    while (code != mEndCode) {
        if (code == mClearCode) {
            do {
                reset();
                if (!ReadCode(f, code)) return false;
            } while (code == mClearCode);
            if (code == mEndCode) break;
            if (!first(code)) return false;
        } else if (mCodeTable[code].Prefix != LzwEntry::Undefined) {
            if (!OutputCode(f, code)) return false;
            if (f.nextCode < TableSize) {
                const std::int32_t n = f.nextCode;
                mCodeTable[n] = {static_cast<std::int16_t>(f.prev), f.px[f.lastPos]};
                mStringPos[n] = f.prevPos;
                mStringLen[n] = static_cast<std::uint16_t>(f.prevLen > 0 ? f.prevLen + 1 : 0);
                mDirtyTop = std::max(mDirtyTop, n);
                f.nextCode = n + 1;
            }
            f.prev = code;
            f.prevPos = f.lastPos;
            f.prevLen = f.lastLen;
        } else {
            // The code about to be made: the previous string and its own first character.
            const std::int32_t n = f.nextCode;
            if (n >= TableSize) return false;
            std::uint8_t firstPrev = 0;
            if (f.prevLen > 0) {
                firstPrev = f.px[f.prevPos];
            } else if (!FirstCharacter(f.prev, firstPrev)) {
                return false;
            }
            mCodeTable[n] = {static_cast<std::int16_t>(f.prev), firstPrev};
            mStringPos[n] = f.prevPos;
            mStringLen[n] = static_cast<std::uint16_t>(f.prevLen > 0 ? f.prevLen + 1 : 0);
            mDirtyTop = std::max(mDirtyTop, n);
            if (!OutputCode(f, n)) return false;
            f.nextCode = n + 1;
            f.prev = code;
            if (code == n) {
                f.prevPos = f.lastPos;
                f.prevLen = f.lastLen;
            } else {
                f.prevLen = 0;
            }
        }
        widen();
        if (!ReadCode(f, code)) return false;
    }
    return true;
}

bool LzwDecoder::DecodeFrame(const std::vector<ByteBuffer>& frameCodes,
                             std::vector<ByteBuffer>& framePixels, std::int32_t FrameIndex,
                             std::uint8_t MinCodeSize) {
    // The width of a code must fit its byte, and the clear code its 32 bits.
    if (MinCodeSize + 1 > 255) return false;
    mCodeSize = static_cast<std::uint8_t>(MinCodeSize + 1);
    mCurByte = 0;
    mBytePos = 1;
    mBitsLeft = 0;
    if (MinCodeSize > 30) return false;
    mClearCode = std::int32_t{1} << MinCodeSize;
    mEndCode = mClearCode + 1;
    mNextCode = mClearCode + 2;
    mOutCount = 0;

    if (FrameIndex < 0 || FrameIndex >= static_cast<std::int32_t>(framePixels.size())) return false;
    std::vector<std::uint8_t>& pixels = framePixels[FrameIndex].Data.bytes();
    auto failWith = [&](std::int32_t written) {
        pixels.assign(MaxPixels, 0);
        std::copy_n(mOut.begin(), std::clamp(written, 0, MaxPixels), pixels.begin());
        return false;
    };
    if (FrameIndex >= static_cast<std::int32_t>(frameCodes.size())) return failWith(0);
    // A root's character must fit its byte: the first table reset fails above 8.
    if (MinCodeSize > 8) return failWith(0);

    const std::vector<std::uint8_t>& codes = frameCodes[FrameIndex].Data.bytes();
    Frame f;
    f.codes = codes.data();
    f.codeBytes = static_cast<std::int32_t>(codes.size());
    f.px = mOut.data();
    f.codeSize = mCodeSize;
    f.nextCode = mNextCode;

    const bool reachedEnd = Decode(f, MinCodeSize);

    mCurByte = static_cast<std::uint8_t>(f.curByte);
    mBitsLeft = static_cast<std::uint8_t>(f.bitsLeft);
    mBytePos = f.bytePos;
    mCodeSize = static_cast<std::uint8_t>(f.codeSize);
    mNextCode = f.nextCode;
    mOutCount = f.outCount;

    if (!reachedEnd || f.outCount == 0) return failWith(f.outCount);
    pixels.assign(mOut.begin(), mOut.begin() + f.outCount);
    return true;
}

}  // namespace mottlet
