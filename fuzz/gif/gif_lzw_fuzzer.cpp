/*
 * Hands each libFuzzer input to the comparison of the two LZW decoders.
 */
#include "fuzz/gif/GifFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mottlet::fuzz::decodeAgainstReference(data, size);
    return 0;
}
