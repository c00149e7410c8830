/*
 * Hands each libFuzzer input to readRegistryFile as it comes, returning 0.
 */
#include "fuzz/registry/RegistryFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::com::fuzz::readRegistryFile(data, size);
    return 0;
}
