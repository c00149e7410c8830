#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "control/art/Raster.h"

namespace mottlet::art {

// Readers of what the generators write, for checks and the montage. Each throws
// std::runtime_error or std::out_of_range on data it does not understand.

struct BmpFile {
    std::uint32_t fileSize = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // positive: bottom-up rows
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    Raster picture;  // decoded for 24-bit uncompressed files only
};
BmpFile readBmp(std::span<const std::uint8_t> bytes);

struct IconEntry {
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int planesOrHotX = 0;
    int bitCountOrHotY = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
    std::int32_t dibHeight = 0;  // twice the image height: colour bits and mask
    int dibBitCount = 0;
    Raster picture;  // the image with its mask applied
};
struct IconFile {
    int type = 0;  // 1 icon, 2 cursor
    std::vector<IconEntry> entries;
};
IconFile readIconFile(std::span<const std::uint8_t> bytes);

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
    bool baseline = false;
};
JpegInfo readJpegInfo(std::span<const std::uint8_t> bytes);

struct WavFile {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::int16_t> samples;
    double seconds() const {
        return sampleRate ? static_cast<double>(samples.size()) / channels / sampleRate : 0;
    }
};
WavFile readWav(std::span<const std::uint8_t> bytes);

// Any picture gdk-pixbuf reads (JPEG, BMP, ...), decoded.
Raster decodePicture(std::span<const std::uint8_t> bytes);

}  // namespace mottlet::art
