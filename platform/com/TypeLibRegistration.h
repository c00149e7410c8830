#pragma once
// Type libraries in files and in the registry: loading the one a library file carries (its
// TYPELIB resource), registering it under TypeLib\{libid}\<version> with its interfaces under
// Interface\{iid}, and finding a registered one again. Results are HRESULTs, as hosts expect.
#include <memory>
#include <string>

#include "platform/com/Registry.h"
#include "platform/com/TypeLib.h"

namespace platform::com {

// The type library of a library file or program (TYPELIB resource `resourceId`), or of a file
// holding the binary form alone. Loaded once per file and kept while the file is unchanged.
// TYPE_E_CANTLOADLIBRARY: no such file, not a library, no such resource; TYPE_E_INVDATAREAD:
// damaged; TYPE_E_LIBNOTREGISTERED: an import is missing.
HRESULT LoadTypeLib(const std::string& path, std::shared_ptr<const TypeLib>* out, std::uint32_t resourceId = 1);

// The library registered for libid and version (TYPE_E_LIBNOTREGISTERED when none is).
HRESULT LoadRegTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor, LCID lcid,
                       std::shared_ptr<const TypeLib>* out);
HRESULT QueryPathOfRegTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor, LCID lcid,
                              std::string* path);

// Writes TypeLib\{libid}\<major.minor> (name, the file under 0\win32, FLAGS, HELPDIR) and
// Interface\{iid} for each of its dispatch and dual interfaces.
HRESULT RegisterTypeLib(const TypeLib& lib, const std::string& path, const std::string& helpDir = {});
// Removes what RegisterTypeLib wrote for that version, and the parents it leaves empty.
HRESULT UnRegisterTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor, LCID lcid, SysKind syskind);

// The same within one read-modify-write of the registry.
void registerTypeLib(RegistryTree& tree, const TypeLib& lib, const std::string& path, const std::string& helpDir = {});
// Only a registration that names `path` (when given) is removed.
void unregisterTypeLib(RegistryTree& tree, const GUID& libid, std::uint16_t major, std::uint16_t minor,
                       const std::string& path = {});

// "1.0" as the registry writes a version (hexadecimal parts).
std::u16string versionKey(std::uint16_t major, std::uint16_t minor);
// The same file, however the path is spelled.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace platform::com
