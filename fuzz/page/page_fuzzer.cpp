/*
 * Hands each libFuzzer input to the page's GIF scan checks.
 */
#include "fuzz/page/PageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mottlet::fuzz::scanChosenFile(data, size);
    return 0;
}
