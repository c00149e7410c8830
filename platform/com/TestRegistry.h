/*
 * Construction saves the variable and redirects it; destruction restores it and deletes the
 * folder. The environment belongs to the whole process, so nested instances must end in reverse
 * order.
 */
#pragma once
// Points PLATFORM_REGISTRY at a registry file of the test's own, in a fresh folder, for as long
// as it lives.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace platform::com::testing {

class TestRegistry {
public:
    TestRegistry() {
        // The value is copied before `setenv`, which may invalidate the pointer. `hadSaved_` tells
        // an unset variable from an empty one.
        const char* saved = std::getenv("PLATFORM_REGISTRY");
        if (saved) saved_ = saved;
        hadSaved_ = saved != nullptr;
        // `mkdtemp` overwrites the X's in place, so it needs a writable buffer.
        std::string t = (std::filesystem::temp_directory_path() / "com-registry-XXXXXX").string();
        dir_ = ::mkdtemp(t.data());
        file_ = (dir_ / "registry").string();
        ::setenv("PLATFORM_REGISTRY", file_.c_str(), 1);
    }
    ~TestRegistry() {
        if (hadSaved_) ::setenv("PLATFORM_REGISTRY", saved_.c_str(), 1);
        else ::unsetenv("PLATFORM_REGISTRY");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TestRegistry(const TestRegistry&) = delete;
    TestRegistry& operator=(const TestRegistry&) = delete;

    const std::string& file() const { return file_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::string file_;
    std::string saved_;
    bool hadSaved_ = false;
};

}  // namespace platform::com::testing
