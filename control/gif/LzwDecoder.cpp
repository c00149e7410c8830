#include "control/gif/LzwDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mottlet {

namespace {

constexpr std::int32_t Failed = -1;

// Codes are read straight from the count of bits taken: the control's reader as its fields
// describe it takes one byte at a time (mCurByte, mBitsLeft, mBytePos); both take the same
// bits in the same order and fail at the same code, and the byte reader's fields follow from
// the count. Only the count is carried from code to code.
[[gnu::always_inline]] inline bool readBits(const std::uint8_t* data, std::int64_t dataBits,
                                            std::int64_t& taken, std::uint32_t width,
                                            std::uint32_t mask, std::int32_t& code) {
    const std::int64_t at = taken >> 3;
    std::uint64_t word;
    if (taken + 64 <= dataBits) [[likely]] {
        std::memcpy(&word, data + at, 8);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    } else {
        if (taken + width > dataBits) return false;  // the data end before the end code
        word = 0;
        for (std::int64_t k = 0; at + k < dataBits / 8 && k < 8; ++k)
            word |= std::uint64_t{data[at + k]} << (8 * k);
    }
    code = static_cast<std::int32_t>((word >> (taken & 7)) & mask);
    taken += width;
    return true;
}

[[gnu::always_inline]] inline void copy16(std::uint8_t* to, const std::uint8_t* from) {
    std::uint8_t word[16];
    std::memcpy(word, from, 16);
    std::memcpy(to, word, 16);
}

}  // namespace

LzwDecoder::LzwDecoder() {
    for (int i = 0; i <= 8; ++i) mShiftDown[8 - i] = 1 << i;
    for (int i = 0; i <= 11; ++i) mShiftUp[i] = 1 << i;
    mBitsLeft = 0;
    mBytePos = 1;
    for (int i = 0; i < RootChars; ++i) mOut[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
}

void LzwDecoder::ClearCodeTable() {
    mCodeTable.fill(LzwEntry{});
    mDirtyTop = TableSize - 1;
}

// Only called with MinCodeSize 0 to 8, so every root's character fits in its byte.
void LzwDecoder::InitCodeTable(std::uint8_t MinCodeSize) {
    mDirtyTop = std::max(mDirtyTop, std::min(mNextCode, TableSize) - 1);
    mClearCode = 1 << MinCodeSize;
    mEndCode = mClearCode + 1;
    for (std::int32_t i = 0; i < mClearCode; ++i) {
        const auto c = static_cast<std::uint8_t>(i);
        mCodeTable[i] = {LzwEntry::Root, c};
        mStrings[i] = {i, 1, c, c};
    }
    mNextCode = mEndCode + 1;
    mCodeSize = static_cast<std::uint8_t>(MinCodeSize + 1);
    // Prefix -2 from mNextCode on, each Suffix left as it was: on a little-endian machine the
    // Prefix is the low half of each entry's 32 bits, rewritten several entries at a time.
    std::int32_t code = mNextCode;
    const std::int32_t top = mDirtyTop;
    if constexpr (std::endian::native == std::endian::little && sizeof(LzwEntry) == 4) {
        auto* bytes = reinterpret_cast<unsigned char*>(mCodeTable.data());
#if defined(__SSE2__)
        for (; code <= top && (code & 3) != 0; ++code) mCodeTable[code].Prefix = LzwEntry::Undefined;
        const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
        const __m128i undefined = _mm_set1_epi32(0x0000FFFE);
        for (; code + 3 <= top; code += 4) {
            auto* at = reinterpret_cast<__m128i*>(bytes + 4 * code);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(at), keep), undefined));
        }
#endif
        for (; code + 1 <= top; code += 2) {
            std::uint64_t w;
            std::memcpy(&w, bytes + 4 * code, 8);
            w = (w & 0xFFFF0000FFFF0000u) | 0x0000FFFE0000FFFEu;
            std::memcpy(bytes + 4 * code, &w, 8);
        }
    }
    for (; code <= top; ++code) mCodeTable[code].Prefix = LzwEntry::Undefined;
    mDirtyTop = mNextCode - 1;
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

// Appends the string of Code at pixel `out`, whatever its length and wherever it stands, and
// returns its length; a string longer than the room is written as far as it fits. An
// unresolvable string gives Failed.
std::int32_t LzwDecoder::OutputCode(std::int32_t Code, std::int32_t out) {
    std::uint8_t* px = mOut.data() + RootChars;
    const std::int32_t room = MaxPixels - out;
    const StringPlace place = mStrings[Code];
    std::int32_t len = place.Len;
    if (len > 0) {
        // A string that runs up to where it goes is the previous string followed by its own
        // first character: copy all but the last character, then put that in its place.
        const std::int32_t fits = std::min(len, room);
        std::memmove(px + out, mOut.data() + place.Pos,
                     static_cast<std::size_t>(std::min(fits, len - 1)));
        if (fits == len) px[out + len - 1] = mCodeTable[Code].Suffix;
    } else {
        // Walk the chain into the scratch buffer, last character first. A chain longer than
        // the table has a loop in it; one that meets an undefined code cannot be resolved.
        std::int32_t n = 0;
        std::int32_t c = Code;
        for (;;) {
            if (n > TableSize) return Failed;
            const LzwEntry& link = mCodeTable[c];
            mScratch[n++] = link.Suffix;
            if (link.Prefix == LzwEntry::Root) break;
            if (link.Prefix < 0 || link.Prefix >= TableSize) return Failed;
            c = link.Prefix;
        }
        len = n;
        const std::int32_t fits = std::min(n, room);
        for (std::int32_t k = 0; k < fits; ++k) px[out + k] = mScratch[n - 1 - k];
    }
    return len;
}

// Runs the code stream, one copy of the loop per minimum code size so that the clear and end
// codes are constants. On return the control's fields hold the decode's end state; the result
// says whether the end code was reached.
//
// Outside the clear and end codes, a code is defined (its Prefix is not -2) exactly when it
// lies below the next free code: a reset leaves the roots and makes every code from the next
// free one on undefined, and entries are made only at the next free code.
template <int Min>
bool LzwDecoder::DecodeWith(const std::uint8_t* data, std::int32_t dataBytes) {
    constexpr std::uint8_t MinCodeSize = Min;
    const std::int64_t dataBits = 8 * static_cast<std::int64_t>(dataBytes);
    std::int64_t taken = 0;
    constexpr std::int32_t clearCode = 1 << Min;
    std::uint32_t codeSize = mCodeSize;
    std::uint32_t mask = (1u << codeSize) - 1;
    std::int32_t nextCode = mNextCode;
    // Pixels so far, as positions in mOut (past the root characters).
    std::int32_t out = RootChars;
    constexpr std::int32_t outEnd = RootChars + MaxPixels;
    // The previous code and the length of its string, which stands right before `out`; the
    // length is 0 when the previous code is not the code whose string came out last (a code
    // read beyond the next free one).
    std::int32_t prev = 0;
    std::int32_t prevLen = 0;
    bool reachedEnd = false;
    std::int32_t code = 0;

    auto reset = [&] {
        mNextCode = nextCode;
        InitCodeTable(MinCodeSize);
        nextCode = mNextCode;
        codeSize = mCodeSize;
        mask = (1u << codeSize) - 1;
    };
    // A code's width is the bit length of the next free code while that lies from 4 to 4095;
    // it changes only when the next free code reaches a power of two.
    auto widen = [&] {
        if ((nextCode & (nextCode - 1)) == 0 && nextCode >= 4 && nextCode <= TableSize - 1) [[unlikely]] {
            codeSize = static_cast<std::uint32_t>(std::bit_width(static_cast<std::uint32_t>(nextCode)));
            mask = (1u << codeSize) - 1;
        }
    };
    // The entry of the previous string followed by `last`, the first character of the string
    // just put at `at`.
    auto makeEntry = [&](std::int32_t at, std::uint8_t last) {
        const std::int32_t from = at - prevLen;
        const auto len = static_cast<std::uint16_t>(prevLen > 0 ? prevLen + 1 : 0);
        // A string of one character is its root's own.
        const std::uint8_t first = prevLen == 1 ? static_cast<std::uint8_t>(prev) : mOut[from];
        if constexpr (std::endian::native == std::endian::little && sizeof(LzwEntry) == 4 &&
                      sizeof(StringPlace) == 8) {
            // Each entry built in a register and written in one store.
            const std::uint32_t entry = static_cast<std::uint16_t>(prev) | (std::uint32_t{last} << 16);
            const std::uint64_t place = static_cast<std::uint32_t>(from) | (std::uint64_t{len} << 32) |
                                        (std::uint64_t{first} << 48) | (std::uint64_t{last} << 56);
            std::memcpy(static_cast<void*>(&mCodeTable[nextCode]), &entry, 4);
            std::memcpy(static_cast<void*>(&mStrings[nextCode]), &place, 8);
        } else {
            mCodeTable[nextCode] = {static_cast<std::int16_t>(prev), last};
            mStrings[nextCode] = {from, len, first, last};
        }
        ++nextCode;
    };
    // A string too long for the room, or none at all, ends the decode.
    auto slowOutput = [&](std::int32_t c, std::int32_t at, std::int32_t& len) {
        len = OutputCode(c, at - RootChars);
        if (len == Failed) return false;
        if (at + len > outEnd) {
            out = outEnd + 1;
            return false;
        }
        return true;
    };

    if (!readBits(data, dataBits, taken, codeSize, mask, code)) goto done;
    if (code == clearCode + 1) {
        reachedEnd = true;
        goto done;
    }
    if (code == clearCode) goto clear;
    reset();
    for (;;) {
        // The first code after a reset must be a root, and it makes no entry.
        if (code >= clearCode) goto done;
        if (out >= outEnd) {
            out = outEnd + 1;
            goto done;
        }
        mOut[out++] = static_cast<std::uint8_t>(code);
        prev = code;
        prevLen = 1;
        widen();

        for (;;) {
            if (!readBits(data, dataBits, taken, codeSize, mask, code)) goto done;
            if (static_cast<std::uint32_t>(code - clearCode) < 2) break;
            const std::int32_t at = out;
            if (code < clearCode) {
                // A root: its own character, without a look at the tables, which matters where
                // nearly every code is one (noise in 256 colours).
                if (at >= outEnd) {
                    out = outEnd + 1;
                    goto done;
                }
                const auto c = static_cast<std::uint8_t>(code);
                mOut[at] = c;
                out = at + 1;
                if (nextCode < TableSize) makeEntry(at, c);
                prev = code;
                prevLen = 1;
            } else if (code < nextCode) {
                // Its string, then an entry of the previous string and this string's first
                // character. Short strings go 16 bytes at a time, their last character put in
                // its place afterwards.
                const StringPlace place = mStrings[code];
                std::int32_t len = place.Len;
                std::uint8_t first = place.First;
                if (static_cast<std::uint32_t>(len - 1) < 16u && at + len <= outEnd) {
                    copy16(mOut.data() + at, mOut.data() + place.Pos);
                    mOut[at + len - 1] = place.Last;
                } else {
                    if (!slowOutput(code, at, len)) goto done;
                    first = mOut[at];
                }
                out = at + len;
                if (nextCode < TableSize) makeEntry(at, first);
                prev = code;
                prevLen = len;
            } else {
                // The code about to be made: the previous string and its own first character.
                const std::int32_t n = nextCode;
                if (n >= TableSize) goto done;
                std::uint8_t first = 0;
                if (prevLen > 0) {
                    first = mOut[at - prevLen];
                } else if (!FirstCharacter(prev, first)) {
                    goto done;
                }
                const std::int32_t from = at - prevLen;
                makeEntry(at, first);
                std::int32_t len = prevLen + 1;
                if (prevLen > 0 && len <= 16 && at + len <= outEnd) {
                    copy16(mOut.data() + at, mOut.data() + from);
                    mOut[at + len - 1] = first;
                } else if (!slowOutput(n, at, len)) {
                    goto done;
                }
                out = at + len;
                prev = code;
                prevLen = code == n ? len : 0;
            }
            widen();
        }
        if (code == clearCode + 1) {
            reachedEnd = true;
            goto done;
        }
    clear:
        do {
            reset();
            if (!readBits(data, dataBits, taken, codeSize, mask, code)) goto done;
        } while (code == clearCode);
        if (code == clearCode + 1) {
            reachedEnd = true;
            goto done;
        }
    }

done:
    const auto bytes = static_cast<std::int32_t>((taken + 7) / 8);
    mBytePos = bytes + 1;
    mBitsLeft = static_cast<std::uint8_t>(8 * bytes - taken);
    mCurByte = bytes > 0 ? data[bytes - 1] : 0;
    mCodeSize = static_cast<std::uint8_t>(codeSize);
    mNextCode = nextCode;
    mOutCount = out - RootChars;
    return reachedEnd;
}

bool LzwDecoder::Decode(const std::uint8_t* data, std::int32_t dataBytes, std::uint8_t MinCodeSize) {
    switch (MinCodeSize) {
        case 0: return DecodeWith<0>(data, dataBytes);
        case 1: return DecodeWith<1>(data, dataBytes);
        case 2: return DecodeWith<2>(data, dataBytes);
        case 3: return DecodeWith<3>(data, dataBytes);
        case 4: return DecodeWith<4>(data, dataBytes);
        case 5: return DecodeWith<5>(data, dataBytes);
        case 6: return DecodeWith<6>(data, dataBytes);
        case 7: return DecodeWith<7>(data, dataBytes);
        default: return DecodeWith<8>(data, dataBytes);
    }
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
    mDirtyTop = std::max(mDirtyTop, std::min(mNextCode, TableSize) - 1);
    mClearCode = std::int32_t{1} << MinCodeSize;
    mEndCode = mClearCode + 1;
    mNextCode = mClearCode + 2;
    mOutCount = 0;

    if (FrameIndex < 0 || FrameIndex >= static_cast<std::int32_t>(framePixels.size())) return false;
    std::vector<std::uint8_t>& pixels = framePixels[FrameIndex].Data.bytes();
    const std::uint8_t* decoded = mOut.data() + RootChars;
    auto failWith = [&](std::int32_t written) {
        pixels.assign(MaxPixels, 0);
        std::copy_n(decoded, std::clamp(written, 0, MaxPixels), pixels.begin());
        return false;
    };
    if (FrameIndex >= static_cast<std::int32_t>(frameCodes.size())) return failWith(0);
    // A root's character must fit its byte: the first table reset fails above 8.
    if (MinCodeSize > 8) return failWith(0);

    const std::vector<std::uint8_t>& codes = frameCodes[FrameIndex].Data.bytes();
    const bool reachedEnd = Decode(codes.data(), static_cast<std::int32_t>(codes.size()), MinCodeSize);
    if (!reachedEnd || mOutCount == 0) return failWith(mOutCount);
    pixels.assign(decoded, decoded + mOutCount);
    return true;
}

}  // namespace mottlet
