/*
 * Checks the LZW decoder with hand-packed codes, streams from the test encoder and random bytes,
 * comparing the success flag, the pixel buffer and, in places, the decoder's public table state.
 * Data passes through Frame's decode, which stores it as frame 0 and returns the flag with a copy
 * of the pixels. The free decode builds a new decoder for each call, while a test that holds a
 * Frame carries the table and the pixel buffer into its next decode. A good decode must leave
 * exactly the frame's pixels; a failure after the buffer is made must leave all 65,000 bytes, zero
 * where nothing was written.
 */
#include "control/gif/LzwDecoder.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/LzwEncoder.h"
#include "tests/support/LzwReference.h"

namespace mottlet {
namespace {

using testsupport::Bytes;
using testsupport::LzwCode;
using testsupport::LzwOptions;
using testsupport::lzwEncode;
using testsupport::packCodes;

struct Decoded {
    bool ok = false;
    std::vector<std::uint8_t> pixels;
};

// One decoder, one frame, as the control holds them.
struct Frame {
    LzwDecoder decoder;
    std::vector<ByteBuffer> codes{1};
    std::vector<ByteBuffer> pixels{1};

    // Replaces the codes but not the pixel buffer, so a decode that fails before making its buffer
    // returns the pixels of the call before.
    Decoded decode(const Bytes& data, int minCodeSize) {
        codes[0].Data = OneBasedBytes(data);
        const bool ok = decoder.DecodeFrame(codes, pixels, 0, static_cast<std::uint8_t>(minCodeSize));
        return {ok, pixels[0].Data.bytes()};
    }
};

Decoded decode(const Bytes& data, int minCodeSize) { return Frame().decode(data, minCodeSize); }

// The mask keeps each index below 2 ^ bits, so 2 bits give 0 to 3, all roots at that minimum code
// size. A fixed seed repeats the same pixels on each run.
std::vector<std::uint8_t> noise(std::size_t n, int bits, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> px(n);
    for (auto& p : px) p = static_cast<std::uint8_t>(rng() & ((1u << bits) - 1));
    return px;
}

// Runs of one index, so that strings grow long.
std::vector<std::uint8_t> runs(std::size_t n, int bits, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> px;
    while (px.size() < n) {
        const auto value = static_cast<std::uint8_t>(rng() & ((1u << bits) - 1));
        // A run is 1 to 40 pixels, and the last one is cut so that the total is exactly n.
        px.insert(px.end(), std::min<std::size_t>(n - px.size(), rng() % 40 + 1), value);
    }
    return px;
}

// The buffer a failed decode should leave: the pixels written so far, then zeros up to the full
// room of 65,000.
std::vector<std::uint8_t> zerosAfter(std::vector<std::uint8_t> written) {
    written.resize(65000, 0);
    return written;
}

TEST(LzwDecoder, ConstructionFillsTheShiftTables) {
    LzwDecoder d;
    EXPECT_EQ(d.mShiftDown, (std::array<std::int32_t, 9>{256, 128, 64, 32, 16, 8, 4, 2, 1}));
    EXPECT_EQ(d.mShiftUp,
              (std::array<std::int32_t, 12>{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048}));
    EXPECT_EQ(d.mBitsLeft, 0);
    EXPECT_EQ(d.mBytePos, 1);
}

TEST(LzwDecoder, TheTenPixelExample) {
    // 4 (clear), 1, 6 and 7 of 3 bits, then 8 and 5 (end) of 4 bits once entry 7 is made.
    const Bytes withClear = {0x8C, 0x8F, 0x05};
    // Bit by bit: 0x8C is 10001100, giving 100 (4), 001 (1) and the low two bits of 6; the lowest
    // bit of 0x8F completes the 6, its next three are 7 and its top four are 8; 0x05 gives the 5.
    EXPECT_EQ(packCodes({{4, 3}, {1, 3}, {6, 3}, {7, 3}, {8, 4}, {5, 4}}), withClear);
    Frame f;
    const Decoded a = f.decode(withClear, 2);
    EXPECT_TRUE(a.ok);
    // Codes 6, 7 and 8 each arrive just before their entry exists, so each is the previous string
    // plus its own first character: 1 + 2 + 3 + 4 = 10 pixels.
    EXPECT_EQ(a.pixels, std::vector<std::uint8_t>(10, 1));
    EXPECT_EQ(f.decoder.mNextCode, 9);
    EXPECT_EQ(f.decoder.mCodeSize, 4);
    EXPECT_EQ(f.decoder.mOutCount, 10);
    EXPECT_EQ(f.decoder.mCodeTable[8].Prefix, 7);
    EXPECT_EQ(f.decoder.mCodeTable[8].Suffix, 1);

    // The same codes without the leading 4: 1, 6, 7, 8, 5. The table has to be ready before the
    // first code is read, not just after a clear.
    const Decoded b = decode({0xF1, 0xB1, 0x00}, 2);
    EXPECT_TRUE(b.ok);
    EXPECT_EQ(b.pixels, std::vector<std::uint8_t>(10, 1));
}

TEST(LzwDecoder, RoundTripsEveryCodeSizeAndClearPlacement) {
    const LzwOptions placements[] = {
        {},
        {.leadingClear = false},
        {.clearEvery = 7},
        {.clearEvery = 1},
        {.clearWhenFull = false},
        {.trailingClears = 3},
    };
    for (int m = 2; m <= 8; ++m) {
        for (const auto& px : {noise(20000, m, m), runs(20000, m, m), std::vector<std::uint8_t>{static_cast<std::uint8_t>(3 % (1 << m))}}) {
            for (const LzwOptions& o : placements) {
                const Decoded d = decode(lzwEncode(px, m, o), m);
                ASSERT_TRUE(d.ok) << "m " << m << " clearEvery " << o.clearEvery;
                ASSERT_EQ(d.pixels, px) << "m " << m << " clearEvery " << o.clearEvery;
            }
        }
    }
}

TEST(LzwDecoder, AFullTableKeeps12BitCodesUntilAClear) {
    const auto px = noise(65000, 8, 1);
    Frame f;
    const Decoded full = f.decode(lzwEncode(px, 8, {.clearWhenFull = false}), 8);
    ASSERT_TRUE(full.ok);
    EXPECT_EQ(full.pixels, px);
    // 4,096 is one past the last entry: the count stops there and the width stays at 12 bits
    // instead of growing to 13.
    EXPECT_EQ(f.decoder.mNextCode, 4096);
    EXPECT_EQ(f.decoder.mCodeSize, 12);

    // Full for a while, then cleared: the table and the width start again.
    const Decoded later = f.decode(lzwEncode(px, 8, {.clearWhenFull = false, .clearEvery = 5000}), 8);
    ASSERT_TRUE(later.ok);
    EXPECT_EQ(later.pixels, px);
    EXPECT_LT(f.decoder.mNextCode, 4096);
}

TEST(LzwDecoder, TheEndCodeBeforeAnyPixelFails) {
    // With a minimum code size of 2, clear is 4 and end is 5. The end code comes first, after one
    // clear and after two; with no pixel out, the buffer keeps its full size.
    for (const Bytes& data : {packCodes({{5, 3}}), packCodes({{4, 3}, {5, 3}}),
                              packCodes({{4, 3}, {4, 3}, {5, 3}})}) {
        const Decoded d = decode(data, 2);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.pixels, std::vector<std::uint8_t>(65000, 0));
    }
    // After pixels, a clear code and the end code end the frame well.
    const Decoded d = decode(packCodes({{4, 3}, {2, 3}, {4, 3}, {5, 3}}), 2);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.pixels, std::vector<std::uint8_t>{2});
}

TEST(LzwDecoder, ASecondClearResetsAgainAndItsFirstCodeMakesNoEntry) {
    Frame f;
    const Decoded d = f.decode(packCodes({{4, 3}, {4, 3}, {1, 3}, {2, 3}, {5, 3}}), 2);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.pixels, (std::vector<std::uint8_t>{1, 2}));
    // Code 1 follows a clear and has no previous code to extend, so the first entry, 6, is made by
    // code 2 as string 1 plus character 2. The end code makes none, which leaves 7 free.
    EXPECT_EQ(f.decoder.mNextCode, 7);
    EXPECT_EQ(f.decoder.mCodeTable[6].Prefix, 1);
    EXPECT_EQ(f.decoder.mCodeTable[6].Suffix, 2);
    EXPECT_EQ(f.decoder.mCodeTable[7].Prefix, LzwEntry::Undefined);
}

TEST(LzwDecoder, AResetMarksEveryCodeFromTheNextFreeOneAndKeepsTheirSuffixes) {
    Frame f;
    // Fills the table to the top, so the reset in the next decode has entries up to 4,095 to mark;
    // a reset that stopped short would show in the last loop.
    ASSERT_TRUE(f.decode(lzwEncode(noise(30000, 8, 9), 8, {.clearWhenFull = false}), 8).ok);
    const std::array<LzwEntry, 4096> before = f.decoder.mCodeTable;
    ASSERT_TRUE(f.decode({0x8C, 0x8F, 0x05}, 2).ok);
    const auto& table = f.decoder.mCodeTable;
    for (int code = 0; code < 4; ++code) {
        EXPECT_EQ(table[code].Prefix, LzwEntry::Root);
        EXPECT_EQ(table[code].Suffix, code);
    }
    // The clear and end codes' entries are left alone.
    for (int code : {4, 5}) {
        EXPECT_EQ(table[code].Prefix, before[code].Prefix);
        EXPECT_EQ(table[code].Suffix, before[code].Suffix);
    }
    EXPECT_EQ(table[6].Prefix, 1);
    EXPECT_EQ(table[7].Prefix, 6);
    EXPECT_EQ(table[8].Prefix, 7);
    for (int code = 9; code < 4096; ++code) {
        ASSERT_EQ(table[code].Prefix, LzwEntry::Undefined) << code;
        ASSERT_EQ(table[code].Suffix, before[code].Suffix) << code;
    }
}

TEST(LzwDecoder, TheRoomIs65000PixelsNot65536) {
    // 250 * 260 is exactly 65,000, the largest frame that fits. The 255 * 255 below is 65,025,
    // over this limit yet under 65,536, so it tells the two limits apart.
    const std::vector<std::uint8_t> fits = runs(250 * 260, 8, 2);
    const Decoded ok = decode(lzwEncode(fits, 8), 8);
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.pixels, fits);

    for (const auto& px : {runs(255 * 255, 8, 3), noise(255 * 255, 8, 3)}) {
        const Decoded over = decode(lzwEncode(px, 8), 8);
        EXPECT_FALSE(over.ok);
        // Full of the pixels written before the 65,001st.
        EXPECT_EQ(over.pixels, std::vector<std::uint8_t>(px.begin(), px.begin() + 65000));
    }
}

TEST(LzwDecoder, DataEndingBeforeTheEndCodeFails) {
    const auto px = runs(3000, 5, 4);
    Bytes data = lzwEncode(px, 5, {.endCode = false});
    const Decoded d = decode(data, 5);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.pixels, zerosAfter(px));

    data = lzwEncode(px, 5);
    data.resize(data.size() / 2);
    const Decoded cut = decode(data, 5);
    EXPECT_FALSE(cut.ok);
    ASSERT_EQ(cut.pixels.size(), 65000u);
    // How many pixels half the data yields is not fixed here, so just the first 100 are compared.
    // The last byte must be zero because the whole frame has no more than 3,000 pixels.
    EXPECT_TRUE(std::equal(cut.pixels.begin(), cut.pixels.begin() + 100, px.begin()));
    EXPECT_EQ(cut.pixels.back(), 0);
}

TEST(LzwDecoder, CodeSizesAbove8Fail) {
    Frame f;
    // The two 7s show whether the buffer was touched: size 9 fails after it has been remade as
    // zeros, while 31, 254 and 255 fail before that and leave the 7s.
    f.pixels[0].Data = OneBasedBytes({7, 7});
    EXPECT_FALSE(f.decode({0x00, 0x00, 0x00}, 9).ok);
    EXPECT_EQ(f.pixels[0].Data.bytes(), std::vector<std::uint8_t>(65000, 0));
    for (int m : {31, 254, 255}) {
        f.pixels[0].Data = OneBasedBytes({7, 7});
        EXPECT_FALSE(f.decode({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, m).ok) << m;
        EXPECT_EQ(f.pixels[0].Data.bytes(), (std::vector<std::uint8_t>{7, 7})) << m;
    }
}

TEST(LzwDecoder, FramesWithoutBuffersFail) {
    LzwDecoder d;
    std::vector<ByteBuffer> codes(1);
    codes[0].Data = OneBasedBytes({0x8C, 0x8F, 0x05});
    std::vector<ByteBuffer> pixels;
    // The codes are good here, so the failure comes from the pixel side: there is no element 0,
    // and -1 is no index at all.
    EXPECT_FALSE(d.DecodeFrame(codes, pixels, 0, 2));
    EXPECT_FALSE(d.DecodeFrame(codes, pixels, -1, 2));

    // Pixels but no codes: the buffer is made, then the first code fails.
    std::vector<ByteBuffer> noCodes;
    pixels.resize(1);
    EXPECT_FALSE(d.DecodeFrame(noCodes, pixels, 0, 2));
    EXPECT_EQ(pixels[0].Data.bytes(), std::vector<std::uint8_t>(65000, 0));
}

TEST(LzwDecoder, UnresolvableStringsFail) {
    struct Case {
        const char* what;
        Bytes data;
        std::vector<std::uint8_t> before;
    };
    // The loop case in steps: 1 writes one pixel; 7, read while 6 is next, writes 1, 1 and makes
    // entry 6; the next 1 makes entry 7 with prefix 7 and writes one more. The second 7 then never
    // reaches a root, so four pixels stand.
    const Case cases[] = {
        {"a code other than a root after a clear", packCodes({{4, 3}, {6, 3}, {5, 3}}), {}},
        {"the same without the clear", packCodes({{7, 3}, {5, 3}}), {}},
        // 13 is beyond the next free code 10: entry 10 is made from 1 and output; 11 then links
        // to the undefined 13.
        {"a chain meeting an undefined code",
         packCodes({{8, 4}, {1, 4}, {13, 4}, {10, 4}, {11, 4}, {9, 4}}), {1, 1, 1, 1, 1}},
        {"the first character of an undefined previous code",
         packCodes({{8, 4}, {1, 4}, {13, 4}, {12, 4}, {9, 4}}), {1, 1, 1}},
        // 7 read when 6 is next: the entry made next links 7 to itself.
        {"a chain that loops", packCodes({{4, 3}, {1, 3}, {7, 3}, {1, 3}, {7, 4}, {5, 4}}),
         {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Rows 2 and 3 are packed for a minimum code size of 3 (clear 8, end 9), the others for 2.
        // The rows are found by position, so inserting or moving one means changing these indexes.
        const int m = c.data == cases[2].data || c.data == cases[3].data ? 3 : 2;
        const Decoded d = decode(c.data, m);
        EXPECT_FALSE(d.ok) << c.what;
        EXPECT_EQ(d.pixels, zerosAfter(c.before)) << c.what;
    }
}

TEST(LzwDecoder, AFailedFrameDoesNotAffectTheNext) {
    Frame f;
    const auto px = runs(5000, 8, 5);
    const Bytes good = lzwEncode(px, 8);
    EXPECT_TRUE(f.decode(good, 8).ok);
    EXPECT_FALSE(f.decode(packCodes({{4, 3}, {1, 3}, {7, 3}, {1, 3}, {7, 4}, {5, 4}}), 2).ok);
    EXPECT_FALSE(f.decode(lzwEncode(runs(4000, 3, 6), 3, {.endCode = false}), 3).ok);
    const Decoded again = f.decode(good, 8);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.pixels, px);
    // Clearing the table leaves nothing that the next decode reads.
    f.decoder.ClearCodeTable();
    // Prefix 0 is neither Root nor Undefined but a link to code 0, so the decode that follows has
    // to mark the whole table again, not just the entries the last frame used.
    EXPECT_EQ(f.decoder.mCodeTable[4095].Prefix, 0);
    EXPECT_EQ(f.decode(good, 8).pixels, px);
}

// The fast decoder against a literal one, on code streams that are mostly sound and sometimes
// not: random codes of the right widths, and sound streams with bytes changed.
TEST(LzwDecoder, AgreesWithTheLiteralDecoderOnDamagedStreams) {
    std::mt19937 rng(42);
    // One Frame serves all the rounds, while the reference gets just the data and the code size;
    // state leaking from an earlier round would show as a difference.
    Frame f;
    int succeeded = 0;
    for (int round = 0; round < 3000; ++round) {
        int m = 2 + static_cast<int>(rng() % 7);
        Bytes data;
        if (round % 2 == 0) {
            data = lzwEncode(runs(1 + rng() % 3000, m, static_cast<unsigned>(round)), m);
            const int flips = 1 + static_cast<int>(rng() % 3);
            // Each flip changes one bit, and two flips can land on the same bit and cancel, so
            // some of these streams stay sound.
            for (int i = 0; i < flips; ++i) data[rng() % data.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        } else {
            // Any minimum code size, the ones no GIF image carries included.
            if (round % 5 == 1) m = static_cast<int>(rng() % 12);
            data.resize(1 + rng() % 400);
            // In every third round the bytes are 0 to 3, which leaves their upper six bits clear
            // and makes low codes common.
            for (auto& b : data) b = static_cast<std::uint8_t>(rng() % (round % 3 == 0 ? 4 : 256));
        }
        const auto want = testsupport::lzwReferenceDecode(data, m);
        const Decoded got = f.decode(data, m);
        ASSERT_EQ(got.ok, want.ok) << "round " << round;
        ASSERT_EQ(got.pixels, want.pixels) << "round " << round;
        succeeded += got.ok ? 1 : 0;
    }
    // Agreement means little if nearly all rounds end the same way, so both outcomes must occur
    // more than 100 times in the 3,000.
    EXPECT_GT(succeeded, 100);
    EXPECT_LT(succeeded, 2900);
}

}  // namespace
}  // namespace mottlet
