#pragma once
// The frames the decoder is measured and checked on: small icons, a 28 x 18 emblem-like scene,
// and noisy and flat frames of 250 x 260 pixels (the most a frame may hold), each at several
// minimum code sizes. Each comes as a one-image GIF with a global table of 2^minCodeSize entries.
#include <string>
#include <vector>

#include "tests/support/GifBuilder.h"

namespace testsupport {

struct BenchFrame {
    std::string name;  // "noise250x260/m8"
    int width = 0;
    int height = 0;
    int minCodeSize = 0;
    std::vector<std::uint8_t> pixels;
    Bytes gif;
};

const std::vector<BenchFrame>& benchFrames();

}  // namespace testsupport
