/*
 * Hands each libFuzzer input to the form loader, ignoring whether it loaded.
 */
#include "fuzz/forms/FormsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)platform::forms::fuzz::loadFormData(data, size);
    return 0;
}
