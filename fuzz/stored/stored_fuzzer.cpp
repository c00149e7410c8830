/*
 * Passes each libFuzzer input to readStoredSet, which aborts on broken rules.
 */
#include "fuzz/stored/StoredFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mottlet::fuzz::readStoredSet(data, size);
    return 0;
}
