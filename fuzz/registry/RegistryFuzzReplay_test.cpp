// The registry fuzz target's kept inputs, replayed in the normal builds.
#include "fuzz/registry/RegistryFuzz.h"
#include "fuzz/support/FuzzReplay.h"

TEST(RegistryFuzzReplay, ReadRegistryFile) {
    fuzzsupport::replayKept(REGISTRY_FUZZ_DIR, "registry", platform::com::fuzz::readRegistryFile);
}
