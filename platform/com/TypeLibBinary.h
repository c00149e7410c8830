#pragma once
// The type library's binary form, as a library file carries it in its TYPELIB resource. Loading
// checks everything: damaged bytes give TypeLibError, never a crash or half a library.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/com/HResult.h"
#include "platform/com/TypeLib.h"

namespace platform::com {

class TypeLibError : public std::runtime_error {
public:
    TypeLibError(HRESULT result, const std::string& what) : std::runtime_error(what), result_(result) {}
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

std::vector<std::uint8_t> saveTypeLib(const TypeLib& lib);

// Finds an imported library by identifier and version; nullptr when there is none.
using ImportResolver =
    std::function<std::shared_ptr<const TypeLib>(const GUID& libid, std::uint16_t major, std::uint16_t minor)>;

// stdole2, else a library registered under TypeLib\{libid}.
std::shared_ptr<const TypeLib> resolveRegisteredImport(const GUID& libid, std::uint16_t major, std::uint16_t minor);

// TYPE_E_INVDATAREAD for damaged bytes, TYPE_E_LIBNOTREGISTERED for an import not found.
std::shared_ptr<const TypeLib> loadTypeLibBytes(std::span<const std::uint8_t> bytes,
                                                const ImportResolver& imports = resolveRegisteredImport);

}  // namespace platform::com
