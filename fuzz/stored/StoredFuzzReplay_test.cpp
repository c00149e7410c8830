// The stored set fuzz target's kept inputs, replayed in the normal builds.
#include "fuzz/stored/StoredFuzz.h"
#include "fuzz/support/FuzzReplay.h"

TEST(StoredFuzzReplay, ReadStoredSet) {
    fuzzsupport::replayKept(STORED_FUZZ_DIR, "stored", mottlet::fuzz::readStoredSet);
}
