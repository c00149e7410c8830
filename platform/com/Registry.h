#pragma once
// The registry: a tree of keys with the HKEY_CLASSES_ROOT layout (CLSID, ProgIDs, TypeLib,
// Interface), each key holding named values (the default value has the empty name) of text or
// 32-bit numbers. Key and value names are matched without regard to case and keep the case they
// were created with. Paths separate keys with a backslash: u"CLSID\\{...}\\InprocServer32".
//
// It lives in one file: $PLATFORM_REGISTRY, else <data folder>/velmora-platform/registry with the
// data folder $XDG_DATA_HOME or ~/.local/share. Every change is a read-modify-write under an
// exclusive lock on "<file>.lock", written to a temporary file and renamed over the old one, so
// two processes registering at once lose nothing and a reader never sees half a file. A damaged
// file gives RegistryError and is kept aside as "<file>.damaged-<time>"; it is never overwritten.
// A process keeps the tree it last read and reads the file again only when the file is another
// one (device, inode, size or modification time differ), as every change makes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/com/HResult.h"

namespace platform::com {

using RegValue = std::variant<std::u16string, std::uint32_t>;  // REG_SZ or REG_DWORD

class RegistryError : public std::runtime_error {
public:
    RegistryError(HRESULT result, const std::string& what) : std::runtime_error(what), result_(result) {}
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

struct RegistryKey {
    std::u16string name;
    std::vector<std::pair<std::u16string, RegValue>> values;
    std::vector<std::unique_ptr<RegistryKey>> subKeys;

    RegistryKey* child(std::u16string_view name) const;
    const RegValue* value(std::u16string_view name) const;
};

// The whole tree in memory, as one read of the file gives it.
class RegistryTree {
public:
    RegistryTree() = default;
    RegistryTree(const RegistryTree& other);
    RegistryTree& operator=(const RegistryTree& other);
    RegistryTree(RegistryTree&&) noexcept = default;
    RegistryTree& operator=(RegistryTree&&) noexcept = default;

    RegistryKey* find(std::u16string_view path) const;
    // Creates the key and any missing parents.
    RegistryKey& create(std::u16string_view path);
    void setValue(std::u16string_view path, std::u16string_view name, RegValue value);
    std::optional<RegValue> queryValue(std::u16string_view path, std::u16string_view name) const;
    std::optional<std::u16string> queryString(std::u16string_view path, std::u16string_view name = {}) const;
    bool deleteValue(std::u16string_view path, std::u16string_view name);
    // Removes the key with everything beneath it; false when there was none.
    bool deleteTree(std::u16string_view path);
    // Removes the key and then each parent, as long as it is left with no values and no keys.
    void pruneEmpty(std::u16string_view path);
    std::vector<std::u16string> subKeyNames(std::u16string_view path) const;
    bool empty() const { return root_.subKeys.empty(); }

    std::string serialize() const;
    // Throws FormatError for anything but a whole, well-formed file.
    static RegistryTree parse(std::string_view text);

    friend bool operator==(const RegistryTree& a, const RegistryTree& b) { return a.serialize() == b.serialize(); }

private:
    RegistryKey root_;
};

class Registry {
public:
    explicit Registry(std::string file);
    // The registry of this user, or the one PLATFORM_REGISTRY names (looked up at each call).
    static Registry classesRoot();
    static std::string defaultFile();

    const std::string& file() const { return file_; }

    // One read-modify-write under the lock. Throws RegistryError (REGDB_E_READREGDB for a
    // damaged file, kept aside; REGDB_E_WRITEREGDB when the file cannot be written).
    void update(const std::function<void(RegistryTree&)>& change) const;
    // A snapshot, read under the lock; an absent file is an empty registry.
    RegistryTree read() const;

    void setValue(std::u16string_view path, std::u16string_view name, RegValue value) const;
    void createKey(std::u16string_view path) const;
    std::optional<RegValue> queryValue(std::u16string_view path, std::u16string_view name = {}) const;
    std::optional<std::u16string> queryString(std::u16string_view path, std::u16string_view name = {}) const;
    bool keyExists(std::u16string_view path) const;
    std::vector<std::u16string> subKeyNames(std::u16string_view path) const;
    bool deleteTree(std::u16string_view path) const;
    bool deleteValue(std::u16string_view path, std::u16string_view name) const;

private:
    // The tree as the file holds it now, shared with other callers until the file changes.
    std::shared_ptr<const RegistryTree> snapshot() const;

    std::string file_;
};

}  // namespace platform::com
