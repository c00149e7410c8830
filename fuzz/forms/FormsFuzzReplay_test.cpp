// The form data fuzz target's kept inputs, replayed in the normal builds.
#include "fuzz/forms/FormsFuzz.h"
#include "fuzz/support/FuzzReplay.h"

TEST(FormsFuzzReplay, LoadFormData) {
    fuzzsupport::replayKept(FORMS_FUZZ_DIR, "forms", [](const std::uint8_t* data, std::size_t size) {
        (void)platform::forms::fuzz::loadFormData(data, size);
    });
}

TEST(FormsFuzzReplay, TheSeedsLoad) {
    // Seeds that did not load would leave the building of forms unfuzzed.
    for (const char* seed : {"every-kind", "hosted", "nested", "empty-form"}) {
        const auto bytes = fuzzsupport::readBytes(std::filesystem::path(FORMS_FUZZ_DIR) / "corpus/forms" / seed);
        EXPECT_TRUE(platform::forms::fuzz::loadFormData(bytes.data(), bytes.size())) << seed;
    }
}
