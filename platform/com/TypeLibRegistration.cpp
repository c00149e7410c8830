/*
 * Loads type libraries from files, and records, finds and removes them in the registry.
 * LoadRegTypeLib turns an identifier and version into a path and hands it to LoadTypeLib, which
 * answers from a process-wide cache or parses the file. Parsing can lead back into LoadTypeLib
 * through imports, so the cache lock is held only around lookups and inserts. Registration works
 * on a RegistryTree: registerTypeLib and unregisterTypeLib edit the tree, while RegisterTypeLib
 * and UnRegisterTypeLib run them inside one registry update and turn a RegistryError into its
 * HRESULT.
 */
#include "platform/com/TypeLibRegistration.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/com/ByteCursor.h"
#include "platform/com/Resources.h"
#include "platform/com/Strings.h"
#include "platform/com/TypeLibBinary.h"

namespace platform::com {

namespace {

// The standard Automation marshalers: this one serves plain IDispatch interfaces, the next one
// marshals an interface from its type library description.
const CLSID kProxyDispatch = makeGuid("{00020420-0000-0000-C000-000000000046}");
const CLSID kProxyOleAutomation = makeGuid("{00020424-0000-0000-C000-000000000046}");

// A parsed library with the size and modification time its file had. The default size of -1
// matches no real file.
struct Cached {
    std::int64_t size = -1;
    std::int64_t mtime = 0;
    std::shared_ptr<const TypeLib> lib;
};

std::mutex& cacheLock() {
    static std::mutex m;
    return m;
}
// Keyed by canonical path and resource id, so two resources of one file have separate entries.
// Hold cacheLock while using the map or an iterator into it.
std::map<std::pair<std::string, std::uint32_t>, Cached>& cache() {
    static std::map<std::pair<std::string, std::uint32_t>, Cached> c;
    return c;
}

// Imports load further libraries; a cycle of imports must end.
thread_local int loadDepth = 0;

// A path that realpath cannot resolve, such as that of a missing file, comes back as given.
std::string canonical(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf)) return buf;
    return path;
}

std::u16string guidText(const GUID& g) { return fromUtf8(formatGuid(g)); }

// Hexadecimal without padding: 0x409 becomes "409" and neutral becomes "0".
std::u16string lcidKey(LCID lcid) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", lcid);
    return fromUtf8(buf);
}

}  // namespace

// Both parts are hexadecimal, so version 1.10 becomes "1.a".
std::u16string versionKey(std::uint16_t major, std::uint16_t minor) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x.%x", major, minor);
    return fromUtf8(buf);
}

// Device and inode numbers make symbolic and hard links to one file compare equal. If either stat
// fails, the canonical paths decide.
bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa{}, sb{};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return canonical(a) == canonical(b);
}

HRESULT LoadTypeLib(const std::string& path, std::shared_ptr<const TypeLib>* out, std::uint32_t resourceId) {
    if (!out) return E_POINTER;
    // Cleared first, so each failure below leaves the caller with a null pointer.
    out->reset();
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return TYPE_E_CANTLOADLIBRARY;
    const auto key = std::make_pair(canonical(path), resourceId);
    // Nanoseconds let a rewrite of the same size within the same second still count as a change.
    const std::int64_t mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    {
        // The lock ends with this block. Holding it while parsing would deadlock, because an
        // import can re-enter this function on the same thread and std::mutex is not recursive.
        // Two threads may therefore parse the same file, and the later insert replaces the earlier
        // one.
        std::lock_guard<std::mutex> g(cacheLock());
        auto it = cache().find(key);
        if (it != cache().end() && it->second.size == st.st_size && it->second.mtime == mtime) {
            *out = it->second.lib;
            return S_OK;
        }
    }
    // Nine nested loads may run, at depths 0 to 8, and the tenth is refused. The cache cannot
    // break a cycle, since a library is entered only after its imports have loaded.
    if (loadDepth > 8) return TYPE_E_LIBNOTREGISTERED;
    ++loadDepth;
    // Lowers the depth on each way out, exceptions included; a missed decrement would in time make
    // the thread refuse all uncached loads.
    struct Leave {
        ~Leave() { --loadDepth; }
    } leave;
    try {
        std::vector<std::uint8_t> bytes;
        // A module without this resource ends here. A file that is no module at all makes
        // findResource throw, and that case goes on to the second attempt below.
        if (auto res = findResource(path, ResourceType::TypeLib, resourceId)) {
            bytes = std::move(*res);
        } else {
            return TYPE_E_CANTLOADLIBRARY;
        }
        auto lib = loadTypeLibBytes(bytes);
        std::lock_guard<std::mutex> g(cacheLock());
        // The size and time were taken before the file was read. If it changed in between, the
        // next call sees different values and loads it again.
        cache()[key] = Cached{st.st_size, mtime, lib};
        *out = std::move(lib);
        return S_OK;
    } catch (const ModuleFileError& e) {
        if (e.reason() != ModuleFileError::Reason::NotAModule)
            return e.reason() == ModuleFileError::Reason::Damaged ? TYPE_E_INVDATAREAD : TYPE_E_CANTLOADLIBRARY;
    } catch (const TypeLibError& e) {
        return e.result();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // Not a library file: perhaps a file holding the binary form alone.
    try {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return TYPE_E_CANTLOADLIBRARY;
        std::vector<std::uint8_t> bytes;
        std::uint8_t buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
        // The length is tested first, so a shorter file is refused before its bytes are indexed.
        if (bytes.size() < 4 || bytes[0] != 'P' || bytes[1] != 'T' || bytes[2] != 'L' || bytes[3] != 'B')
            return TYPE_E_CANTLOADLIBRARY;
        auto lib = loadTypeLibBytes(bytes);
        std::lock_guard<std::mutex> g(cacheLock());
        cache()[key] = Cached{st.st_size, mtime, lib};
        *out = std::move(lib);
        return S_OK;
    } catch (const TypeLibError& e) {
        return e.result();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// Leaves *path untouched unless a registration is found.
HRESULT QueryPathOfRegTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor, LCID lcid, std::string* path) {
    if (!path) return E_POINTER;
    try {
        RegistryTree tree = Registry::classesRoot().read();
        const std::u16string base = u"TypeLib\\" + guidText(libid) + u"\\" + versionKey(major, minor) + u"\\";
        // The locale asked for, its primary language, neutral, and then any registered.
        std::vector<std::u16string> locales = {lcidKey(lcid), lcidKey(lcid & 0x3FF), lcidKey(0)};
        // For 0x409 the list starts with 409, 9 and 0. The names added here include FLAGS and
        // HELPDIR, which registerTypeLib gives no platform subkey, so they match nothing.
        for (const auto& name : tree.subKeyNames(base)) locales.push_back(name);
        for (const auto& l : locales) {
            for (const char16_t* sys : {u"win32", u"win64"}) {
                if (auto p = tree.queryString(base + l + u"\\" + sys)) {
                    *path = toUtf8(*p);
                    return S_OK;
                }
            }
        }
        return TYPE_E_LIBNOTREGISTERED;
    } catch (const RegistryError& e) {
        return e.result();
    }
}

HRESULT LoadRegTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor, LCID lcid,
                       std::shared_ptr<const TypeLib>* out) {
    if (!out) return E_POINTER;
    std::string path;
    HRESULT h = QueryPathOfRegTypeLib(libid, major, minor, lcid, &path);
    if (FAILED(h)) return h;
    h = LoadTypeLib(path, out);
    // The file at the registered path may hold a different library by now, so its own identifier
    // has to agree.
    if (SUCCEEDED(h) && (*out)->guid != libid) {
        out->reset();
        return TYPE_E_LIBNOTREGISTERED;
    }
    return h;
}

void registerTypeLib(RegistryTree& tree, const TypeLib& lib, const std::string& path, const std::string& helpDir) {
    const std::u16string libid = guidText(lib.guid);
    const std::u16string version = versionKey(lib.majorVersion, lib.minorVersion);
    const std::u16string base = u"TypeLib\\" + libid + u"\\" + version;
    // Clears the old entry first, so a locale or platform from an earlier registration does not
    // linger. Other versions of the library are separate keys and stay.
    tree.deleteTree(base);
    tree.setValue(base, u"", lib.helpString.empty() ? lib.name : lib.helpString);
    tree.setValue(base + u"\\" + lcidKey(lib.lcid) + u"\\" +
                      (lib.syskind == SysKind::Win64 ? u"win64" : u"win32"),
                  u"", fromUtf8(path));
    // The flags are written in decimal, unlike the version and locale.
    tree.setValue(base + u"\\FLAGS", u"", fromUtf8(std::to_string(lib.flags)));
    std::string dir = helpDir;
    if (dir.empty()) {
        // "/opt/gadgets/Gadgets.ocx" gives "/opt/gadgets", and a bare file name gives ".".
        auto slash = path.rfind('/');
        dir = slash == std::string::npos ? "." : path.substr(0, slash);
    }
    tree.setValue(base + u"\\HELPDIR", u"", fromUtf8(dir));
    for (const auto& t : lib.types) {
        bool dispatch = t.kind == TypeKind::Dispatch;
        bool automation = t.kind == TypeKind::Interface && (t.flags & (TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDUAL));
        // Coclasses, enumerations and interfaces marked neither dual nor OLE automation get no
        // Interface key.
        if (!dispatch && !automation) continue;
        const std::u16string key = u"Interface\\" + guidText(t.guid);
        tree.deleteTree(key);
        tree.setValue(key, u"", t.name);
        // The condition covers both sides of the "or": a dual dispatch interface and an automation
        // interface get the type library marshaler, a plain dispatch interface the other.
        const CLSID proxy = (t.flags & TYPEFLAG_FDUAL) || automation ? kProxyOleAutomation : kProxyDispatch;
        tree.setValue(key + u"\\ProxyStubClsid", u"", guidText(proxy));
        tree.setValue(key + u"\\ProxyStubClsid32", u"", guidText(proxy));
        // The Interface key is shared by all versions, so these two values record which library
        // and version wrote it last. unregisterTypeLib relies on them.
        tree.setValue(key + u"\\TypeLib", u"", libid);
        tree.setValue(key + u"\\TypeLib", u"Version", version);
    }
}

void unregisterTypeLib(RegistryTree& tree, const GUID& libid, std::uint16_t major, std::uint16_t minor,
                       const std::string& path) {
    const std::u16string id = guidText(libid);
    const std::u16string version = versionKey(major, minor);
    const std::u16string base = u"TypeLib\\" + id + u"\\" + version;
    RegistryKey* key = tree.find(base);
    // With no such version registered, the Interface keys are left alone as well.
    if (!key) return;
    if (!path.empty()) {
        // Another copy's registration stays: only one that names this file goes.
        bool ours = false, any = false;
        for (const auto& lcid : key->subKeys)
            for (const auto& sys : lcid->subKeys)
                if (const auto* v = sys->value(u""); v && std::holds_alternative<std::u16string>(*v)) {
                    any = true;
                    ours = ours || sameFile(toUtf8(std::get<std::u16string>(*v)), path);
                }
        // A registration that holds no path string at all names no other copy, so it is removed.
        if (any && !ours) return;
    }
    tree.pruneEmpty(base);
    for (const auto& iid : tree.subKeyNames(u"Interface")) {
        const std::u16string k = u"Interface\\" + iid;
        auto owner = tree.queryString(k + u"\\TypeLib");
        auto ver = tree.queryString(k + u"\\TypeLib", u"Version");
        auto ownerId = owner ? parseGuid(toUtf8(*owner)) : std::nullopt;
        // An interface since registered by version 2.0 survives the removal of 1.0. A key with no
        // Version value counts as a match, and one with no TypeLib value is kept.
        if (ownerId && *ownerId == libid && (!ver || *ver == version)) tree.pruneEmpty(k);
    }
}

HRESULT RegisterTypeLib(const TypeLib& lib, const std::string& path, const std::string& helpDir) {
    try {
        Registry::classesRoot().update([&](RegistryTree& t) { registerTypeLib(t, lib, path, helpDir); });
        return S_OK;
    } catch (const RegistryError& e) {
        return e.result();
    }
}

// Locale and platform are ignored: the version goes with all its locales and platforms.
HRESULT UnRegisterTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor, LCID, SysKind) {
    try {
        bool found = false;
        Registry::classesRoot().update([&](RegistryTree& t) {
            // Looked up before the removal, since afterwards the key is gone in either case.
            found = t.find(u"TypeLib\\" + guidText(libid) + u"\\" + versionKey(major, minor)) != nullptr;
            unregisterTypeLib(t, libid, major, minor);
        });
        return found ? S_OK : TYPE_E_LIBNOTREGISTERED;
    } catch (const RegistryError& e) {
        return e.result();
    }
}

}  // namespace platform::com
