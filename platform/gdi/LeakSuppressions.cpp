// Linked into the graphics test programs: hands the leak checker the project's suppressions
// (font and type-system caches that live as long as the process) from inside the program, as
// the test environment's LSAN_OPTIONS does not reach them.
extern const unsigned char lsanSuppressions[];

extern "C" const char* __lsan_default_suppressions() {
    return reinterpret_cast<const char*>(lsanSuppressions);
}
