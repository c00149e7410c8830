/*
 * Parses arbitrary bytes as a registry file, then checks the tree in two ways: its written form
 * must parse and write back unchanged, and a recursive walk must find each key and value by path.
 */
#include "fuzz/registry/RegistryFuzz.h"

#include <string>
#include <string_view>

#include "fuzz/support/FuzzRules.h"
#include "platform/com/ByteCursor.h"
#include "platform/com/Registry.h"

namespace platform::com::fuzz {

namespace {

using fuzzsupport::require;

void checkFound(const RegistryTree& tree, const RegistryKey& key, const std::u16string& path) {
    // Compares addresses, so a lookup that lands on another key of equal content fails.
    require(tree.find(path) == &key, "every key is found by its path");
    for (const auto& [name, value] : key.values)
        require(tree.queryValue(path, name) == value, "every value is found by its key and name");
    for (const auto& sub : key.subKeys) checkFound(tree, *sub, path + u"\\" + sub->name);
}

}  // namespace

void readRegistryFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RegistryTree tree;
    try {
        tree = RegistryTree::parse(text);
    } catch (const FormatError&) {
        return;
    }
    const std::string written = tree.serialize();
    RegistryTree again;
    try {
        again = RegistryTree::parse(written);
    } catch (const FormatError&) {
        // The first parse may refuse its input, but refusing the tree's own output breaks a rule.
        fuzzsupport::broken("what the registry writes, it reads back");
    }
    require(again.serialize() == written, "a written registry reads back the same");
    // Starts at the top keys because joining from the root's empty path would add a leading
    // backslash.
    for (const auto& name : tree.subKeyNames(u"")) {
        const RegistryKey* top = tree.find(name);
        require(top != nullptr, "a top key is found by its name");
        checkFound(tree, *top, name);
    }
}

}  // namespace platform::com::fuzz
