/*
 * Decodes GIF LZW data one code at a time, with each string kept as a chain of table entries from
 * its last character back to its first. The main loop reads a code, writes its string, adds an
 * entry made from the previous code and then sets the width for the next read, and that order
 * decides where each code begins. Any broken rule throws a Failure, which the entry function turns
 * into a result that is not ok.
 */
#include "tests/support/LzwReference.h"
#include <memory>

namespace testsupport {

namespace {

struct Failure {};

struct Reference {
    // A prefix of -1 marks a single character, which ends a chain; -2 marks a code with no string
    // yet.
    struct Entry {
        int prefix = 0;
        int suffix = 0;
    };
    std::span<const std::uint8_t> data;
    std::vector<std::uint8_t> px;
    Entry table[4096];
    int clearCode = 0, endCode = 0, nextCode = 0, codeSize = 0;
    // `bytePos` counts from 1 and names the next byte to read; `bitsLeft` is how many high bits of
    // `curByte` are still unread.
    int bitsLeft = 0, curByte = 0, bytePos = 1, outCount = 0;

    Entry& at(int code) {
        if (code < 0 || code > 4095) throw Failure{};
        return table[code];
    }
    void initCodeTable(int minCodeSize) {
        clearCode = 1 << minCodeSize;
        endCode = clearCode + 1;
        for (int i = 0; i < clearCode; ++i) {
            if (i > 255) throw Failure{};
            table[i] = {-1, i};
        }
        nextCode = endCode + 1;
        codeSize = minCodeSize + 1;
        for (int c = nextCode; c <= 4095; ++c) table[c].prefix = -2;
    }
    int readCode() {
        // Starts with the bits left from the last byte and puts new bytes above them. With 3-bit
        // codes, the byte 0x2C gives 4 and leaves 5 bits; the next call shifts it right by 3 and
        // gives 5.
        int value = curByte >> (8 - bitsLeft);
        while (codeSize > bitsLeft) {
            if (bitsLeft > 11) throw Failure{};
            if (bytePos < 1 || bytePos > static_cast<int>(data.size())) throw Failure{};
            curByte = data[static_cast<std::size_t>(bytePos - 1)];
            ++bytePos;
            value |= curByte << bitsLeft;
            bitsLeft += 8;
        }
        bitsLeft -= codeSize;
        return value & ((1 << codeSize) - 1);
    }
    // A chain runs from the last character to the first, so the prefix is written before the
    // suffix to bring the string out in reading order.
    void outputCode(int code, int depth) {
        if (depth > 4096) throw Failure{};  // the original runs out of stack here
        const Entry e = at(code);
        if (e.prefix != -1) outputCode(e.prefix, depth + 1);
        ++outCount;
        if (outCount > 65000) throw Failure{};
        px[static_cast<std::size_t>(outCount - 1)] = static_cast<std::uint8_t>(e.suffix);
    }
    int firstChar(int code) {
        for (int steps = 0;; ++steps) {
            if (steps > 4096) throw Failure{};  // the original loops for ever here
            const Entry e = at(code);
            if (e.prefix == -1) return e.suffix;
            code = e.prefix;
        }
    }
    // Sets the width that holds `nextCode`: 7 needs 3 bits, 8 needs 4. Once the table is full at
    // 4096 the width stays at 12.
    void widen() {
        if (nextCode >= 4 && nextCode <= 4095) {
            int bits = 0;
            while ((1 << bits) <= nextCode) ++bits;
            codeSize = bits;
        }
    }
};

}  // namespace

LzwReferenceResult lzwReferenceDecode(std::span<const std::uint8_t> data, int minCodeSize) {
    LzwReferenceResult result;
    auto r = std::make_unique<Reference>();
    r->data = data;
    if (minCodeSize + 1 > 255 || minCodeSize > 30) return result;
    r->codeSize = minCodeSize + 1;
    r->clearCode = 1 << minCodeSize;
    r->endCode = r->clearCode + 1;
    r->nextCode = r->clearCode + 2;
    r->px.assign(65000, 0);
    result.bufferMade = true;
    try {
        int prev = 0;
        // Just after a clear the table holds only single characters, so anything else fails. No
        // entry is added, as there is no previous string to extend.
        auto firstAfterClear = [&](int code) {
            if (r->at(code).prefix != -1) throw Failure{};
            r->outputCode(code, 0);
            prev = code;
        };
        int code = r->readCode();
        // A stream may start without a clear code; the table is then set up as if one had been
        // read.
        if (code != r->clearCode && code != r->endCode) {
            r->initCodeTable(minCodeSize);
            firstAfterClear(code);
            r->widen();
            code = r->readCode();
        }
        while (code != r->endCode) {
            if (code == r->clearCode) {
                r->initCodeTable(minCodeSize);
                code = r->readCode();
                if (code == r->endCode) break;
                if (code == r->clearCode) continue;
                firstAfterClear(code);
            } else if (r->at(code).prefix != -2) {
                r->outputCode(code, 0);
                if (r->nextCode < 4096) {
                    r->table[r->nextCode] = {prev, r->firstChar(code)};
                    ++r->nextCode;
                }
                prev = code;
            } else {
                // The code is not in the table yet, so its string is the previous one plus that
                // string's own first character. With a minimum code size of 2, the codes 4, 1, 6
                // reach this at 6: the new entry is 1 followed by 1. It must be stored before it
                // can be written out.
                const int first = r->firstChar(prev);
                r->at(r->nextCode) = {prev, first};
                r->outputCode(r->nextCode, 0);
                ++r->nextCode;
                prev = code;
            }
            r->widen();
            code = r->readCode();
        }
        // A stream that ends without a single pixel counts as a failure.
        if (r->outCount == 0) throw Failure{};
        r->px.resize(static_cast<std::size_t>(r->outCount));
        result.ok = true;
    } catch (const Failure&) {
        result.ok = false;
    }
    result.pixels = std::move(r->px);
    return result;
}

}  // namespace testsupport
