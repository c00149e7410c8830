// The page fuzz target's kept inputs, replayed in the normal builds.
#include "fuzz/page/PageFuzz.h"
#include "fuzz/support/FuzzReplay.h"

TEST(PageFuzzReplay, ScanChosenFile) {
    fuzzsupport::replayKept(PAGE_FUZZ_DIR, "page", mottlet::fuzz::scanChosenFile);
}
