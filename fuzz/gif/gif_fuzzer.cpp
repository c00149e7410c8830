#include "fuzz/gif/GifFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mottlet::fuzz::walkAndDecode(data, size);
    return 0;
}
