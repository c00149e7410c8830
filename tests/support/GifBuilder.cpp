/*
 * Assembles GIF streams in memory. The screen values and global table are kept in fields of their
 * own, while every other call appends finished bytes to one block list in call order. bytes()
 * joins header, table and blocks, so screen() and globalTable() may come at any point in the
 * chain.
 */
#include "tests/support/GifBuilder.h"

#include <algorithm>

namespace testsupport {

namespace {
// GIF stores 16-bit numbers low byte first: 260 becomes 04 01.
void put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
}  // namespace

std::vector<Rgb> grey(int n) {
    std::vector<Rgb> table;
    for (int i = 0; i < n; ++i) {
        // A single entry would divide by zero, so it is black. Four entries give 0, 85, 170 and
        // 255.
        const auto v = static_cast<std::uint8_t>(n > 1 ? i * 255 / (n - 1) : 0);
        table.push_back({v, v, v});
    }
    return table;
}

// With sizes {10}, 300 bytes become blocks of 10, 255 and 35. Sizes should be 1 to 255, as the
// length is one byte; a 0 writes a lone zero, which readers take for the end of the data.
Bytes subBlocks(std::span<const std::uint8_t> data, const std::vector<int>& sizes, bool terminate) {
    Bytes out;
    std::size_t at = 0;
    auto block = [&](std::size_t n) {
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    };
    for (int s : sizes) {
        // Sizes left over once the data runs out are ignored, and the last block is cut to what
        // remains.
        if (at >= data.size()) break;
        block(std::min<std::size_t>(static_cast<std::size_t>(s), data.size() - at));
    }
    while (at < data.size()) block(std::min<std::size_t>(255, data.size() - at));
    if (terminate) out.push_back(0);
    return out;
}

Bytes colourTable(const std::vector<Rgb>& colours, std::uint8_t& code) {
    // Finds the smallest table that holds the colours: 5 colours give code 2 and 8 entries. Code
    // stops at 7, so colours past 256 are dropped.
    code = 0;
    while ((std::size_t{2} << code) < colours.size() && code < 7) ++code;
    Bytes out;
    for (std::size_t i = 0; i < (std::size_t{2} << code); ++i) {
        const Rgb c = i < colours.size() ? colours[i] : Rgb{};
        out.insert(out.end(), {c.r, c.g, c.b});
    }
    return out;
}

ImageBlock ImageBlock::filled(std::uint16_t width, std::uint16_t height, std::uint8_t index,
                            int minCodeSize) {
    ImageBlock s;
    s.width = width;
    s.height = height;
    s.minCodeSize = minCodeSize;
    // Widening first keeps the product of two large 16-bit sides from overflowing int.
    s.pixels.assign(std::size_t{width} * height, index);
    return s;
}

ImageBlock ImageBlock::withData(std::uint16_t width, std::uint16_t height, int minCodeSize,
                              Bytes data) {
    ImageBlock s;
    s.width = width;
    s.height = height;
    s.minCodeSize = minCodeSize;
    s.data = std::move(data);
    // A separate flag lets empty data count as given, instead of falling back to encoding the
    // pixels.
    s.rawData = true;
    return s;
}

Bytes ImageBlock::lzwData() const { return rawData ? data : lzwEncode(pixels, minCodeSize, lzw); }

GifBuilder::GifBuilder(std::string_view signature) : signature_(signature) {}

GifBuilder& GifBuilder::screen(std::uint16_t width, std::uint16_t height,
                               std::uint8_t backColorIndex, std::uint8_t aspect) {
    width_ = width;
    height_ = height;
    background_ = backColorIndex;
    aspect_ = aspect;
    return *this;
}

GifBuilder& GifBuilder::globalTable(std::vector<Rgb> colours, std::uint8_t colourResolution) {
    std::uint8_t code = 0;
    globalTable_ = colourTable(colours, code);
    // 128 colours at resolution 7 give 0x80 | 0x70 | 6 = 0xF6. This replaces all the flags, so of
    // globalTable() and screenFlags() the later call wins.
    flags_ = static_cast<std::uint8_t>(0x80 | ((colourResolution & 7) << 4) | code);
    return *this;
}

GifBuilder& GifBuilder::screenFlags(std::uint8_t flags) {
    flags_ = flags;
    return *this;
}

GifBuilder& GifBuilder::comment(std::string_view text, const std::vector<int>& subBlockSizes) {
    blocks_.insert(blocks_.end(), {0x21, 0xFE});
    const Bytes data(text.begin(), text.end());
    const Bytes run = subBlocks(data, subBlockSizes);
    blocks_.insert(blocks_.end(), run.begin(), run.end());
    return *this;
}

GifBuilder& GifBuilder::application(std::string_view identifier11, const Bytes& data) {
    // The data goes out as one sub-block, so it must not exceed 255 bytes.
    return extension(0xFF, {Bytes(identifier11.begin(), identifier11.end()), data});
}

GifBuilder& GifBuilder::loop(std::uint16_t count) {
    // Sub-block id 1, then the count low byte first. A count of 0 means looping without end.
    return application("NETSCAPE2.0",
                       {0x01, static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8)});
}

GifBuilder& GifBuilder::graphicControl(std::uint16_t delay, std::uint8_t flags,
                                       std::uint8_t transparentIndex) {
    // The fixed block size of 4 covers flags, delay and transparent index. The delay is in
    // hundredths of a second.
    blocks_.insert(blocks_.end(), {0x21, 0xF9, 0x04, flags});
    put16(blocks_, delay);
    blocks_.insert(blocks_.end(), {transparentIndex, 0x00});
    return *this;
}

GifBuilder& GifBuilder::plainText(std::string_view text) {
    // Text grid at 0,0 of 8 x 8 cells, foreground 1 on background 0.
    const Bytes header = {0, 0, 0, 0, 64, 0, 16, 0, 8, 8, 1, 0};
    std::vector<Bytes> blocks = {header};
    // extension() does not split blocks, so the text is cut into pieces of 255 here.
    for (std::size_t at = 0; at < text.size(); at += 255) {
        const auto part = text.substr(at, 255);
        blocks.emplace_back(part.begin(), part.end());
    }
    return extension(0x01, blocks);
}

// Each block gets a one-byte length, so 255 bytes is the limit, and an empty block reads as the
// terminator.
GifBuilder& GifBuilder::extension(std::uint8_t label, const std::vector<Bytes>& blocks) {
    blocks_.insert(blocks_.end(), {0x21, label});
    for (const Bytes& b : blocks) {
        blocks_.push_back(static_cast<std::uint8_t>(b.size()));
        blocks_.insert(blocks_.end(), b.begin(), b.end());
    }
    blocks_.push_back(0);
    return *this;
}

GifBuilder& GifBuilder::image(const ImageBlock& block) {
    blocks_.push_back(0x2C);
    put16(blocks_, block.left);
    put16(blocks_, block.top);
    put16(blocks_, block.width);
    put16(blocks_, block.height);
    Bytes table;
    std::uint8_t flags = block.extraFlags;
    if (!block.localTable.empty()) {
        std::uint8_t code = 0;
        table = colourTable(block.localTable, code);
        // Only the interlace and sort bits survive beside a local table: 0x40 with 4 colours gives
        // 0xC1. Without a table extraFlags is written untouched, so it can announce one that is
        // not there.
        flags = static_cast<std::uint8_t>(0x80 | (flags & 0x60) | code);
    }
    blocks_.push_back(flags);
    blocks_.insert(blocks_.end(), table.begin(), table.end());
    blocks_.push_back(static_cast<std::uint8_t>(block.minCodeSize));
    const Bytes run = subBlocks(block.lzwData(), block.subBlockSizes);
    blocks_.insert(blocks_.end(), run.begin(), run.end());
    return *this;
}

GifBuilder& GifBuilder::raw(const Bytes& bytes) {
    blocks_.insert(blocks_.end(), bytes.begin(), bytes.end());
    return *this;
}

GifBuilder& GifBuilder::trailer() {
    // Added where it is called, so later blocks land after the end mark.
    blocks_.push_back(0x3B);
    return *this;
}

Bytes GifBuilder::bytes() const {
    Bytes out(signature_.begin(), signature_.end());
    put16(out, width_);
    put16(out, height_);
    out.insert(out.end(), {flags_, background_, aspect_});
    out.insert(out.end(), globalTable_.begin(), globalTable_.end());
    out.insert(out.end(), blocks_.begin(), blocks_.end());
    return out;
}

Bytes GifBuilder::truncated(std::size_t size) const {
    Bytes out = bytes();
    // resize() would pad with zeros if asked for more than there is, so the size is capped.
    out.resize(std::min(size, out.size()));
    return out;
}

}  // namespace testsupport
