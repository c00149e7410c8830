/*
 * Runs each libFuzzer input through both stream bodies, decoding before exporting.
 */
#include "fuzz/gif/GifFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mottlet::fuzz::walkAndDecode(data, size);
    mottlet::fuzz::walkAndExport(data, size);
    return 0;
}
