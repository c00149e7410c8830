#pragma once
// Reads one section of an ELF file (a shared library or a program) straight from the file, by
// name, without loading it: how the platform finds a library's resources without running any of
// its code. Every offset and size in the file is checked against the file itself.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::com {

class ModuleFileError : public std::runtime_error {
public:
    enum class Reason { NoSuchFile, Unreadable, NotAModule, Damaged };
    ModuleFileError(Reason reason, const std::string& what) : std::runtime_error(what), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// The bytes of section `name`, or nothing when the file has no such section.
std::optional<std::vector<std::uint8_t>> readElfSection(const std::string& path, const std::string& name);

}  // namespace platform::com
