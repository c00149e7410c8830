#pragma once
// Builds GIF streams for tests, block by block, so that each case reads as a line or two:
//
//   auto gif = GifBuilder().screen(28, 18).globalTable(grey(128))
//                  .graphicControl(50).image(ImageBlock::filled(28, 18, 3, 7)).trailer().bytes();
//
// Nothing is checked: a builder makes damaged streams as readily as sound ones.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LzwEncoder.h"

namespace testsupport {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// n entries running from black to white.
std::vector<Rgb> grey(int n);

// Data as sub-blocks: first blocks of the sizes given, the rest in blocks of 255 bytes, then
// the ending zero when `terminate` is set.
Bytes subBlocks(std::span<const std::uint8_t> data, const std::vector<int>& sizes = {},
                bool terminate = true);

struct ImageBlock {
    std::uint16_t left = 0;
    std::uint16_t top = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> pixels;  // width x height palette indices, row after row
    int minCodeSize = 8;
    LzwOptions lzw;
    Bytes data;                        // the LZW data itself, used instead of pixels when set
    bool rawData = false;
    std::vector<Rgb> localTable;       // none when empty; padded to a power of two
    std::uint8_t extraFlags = 0;       // interlace and sort bits, or a size code of a table left out
    std::vector<int> subBlockSizes;    // how the data is split (see subBlocks)

    static ImageBlock filled(std::uint16_t width, std::uint16_t height, std::uint8_t index,
                            int minCodeSize = 8);
    static ImageBlock withData(std::uint16_t width, std::uint16_t height, int minCodeSize, Bytes data);
    ImageBlock& at(std::uint16_t x, std::uint16_t y) { left = x; top = y; return *this; }
    ImageBlock& local(std::vector<Rgb> table) { localTable = std::move(table); return *this; }
    ImageBlock& split(std::vector<int> sizes) { subBlockSizes = std::move(sizes); return *this; }
    ImageBlock& options(LzwOptions o) { lzw = o; return *this; }

    // The LZW data as the image block stores it (before the split into sub-blocks).
    Bytes lzwData() const;
};

class GifBuilder {
public:
    explicit GifBuilder(std::string_view signature = "GIF89a");

    // Logical screen descriptor; the flags' table bits come from globalTable.
    GifBuilder& screen(std::uint16_t width, std::uint16_t height, std::uint8_t backColorIndex = 0,
                       std::uint8_t aspect = 0);
    // A global table: its size code, colour resolution and flag bit 7 go into the screen flags.
    GifBuilder& globalTable(std::vector<Rgb> colours, std::uint8_t colourResolution = 7);
    // Screen flags as given, whatever tables follow.
    GifBuilder& screenFlags(std::uint8_t flags);

    GifBuilder& comment(std::string_view text, const std::vector<int>& subBlockSizes = {});
    GifBuilder& application(std::string_view identifier11, const Bytes& data);
    GifBuilder& loop(std::uint16_t count = 0);  // the NETSCAPE2.0 looping extension
    GifBuilder& graphicControl(std::uint16_t delay, std::uint8_t flags = 0,
                               std::uint8_t transparentIndex = 0);
    GifBuilder& plainText(std::string_view text);
    GifBuilder& extension(std::uint8_t label, const std::vector<Bytes>& blocks);
    GifBuilder& image(const ImageBlock& block);
    GifBuilder& raw(const Bytes& bytes);  // stray bytes, or anything else, as they stand
    GifBuilder& trailer();

    Bytes bytes() const;
    Bytes truncated(std::size_t size) const;  // the first `size` bytes

private:
    std::string signature_;
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    std::uint8_t flags_ = 0;
    std::uint8_t background_ = 0;
    std::uint8_t aspect_ = 0;
    Bytes globalTable_;
    Bytes blocks_;
};

// Colour-table bytes for `colours`, padded with black to 2^(code+1) entries; `code` is set to
// the table's size code.
Bytes colourTable(const std::vector<Rgb>& colours, std::uint8_t& code);

}  // namespace testsupport
