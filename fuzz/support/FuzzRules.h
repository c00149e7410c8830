#pragma once
// The fuzz bodies' rule checks: a broken rule aborts, so that libFuzzer keeps the input and the
// replay test fails on it.
#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

[[noreturn]] inline void broken(const char* rule) {
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}
inline void require(bool ok, const char* rule) {
    if (!ok) broken(rule);
}

}  // namespace fuzzsupport
