/*
 * Turns a class id into an object by way of the registry and a dynamic library. CoCreateInstance
 * gets a factory from CoGetClassObject, which looks up the library's path, loads it through
 * loadLibrary and calls its exported getter. Loaded libraries are kept in one map for the whole
 * process, which loadLibrary fills and CoFreeUnusedLibraries empties, both under its mutex.
 * Functions that return an HRESULT turn a RegistryError into its result code, while inprocServerOf
 * lets it through to the caller.
 */
#include "platform/com/ClassCreation.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/com/ClassFactory.h"
#include "platform/com/Registry.h"
#include "platform/com/ServerExports.h"
#include "platform/com/Strings.h"

namespace platform::com {

namespace {

// An open library and its two exports. getClassObject is set in every stored entry; canUnloadNow
// may be null, and such a library is not unloaded here.
struct Library {
    void* handle = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;
};

struct Libraries {
    std::mutex lock;
    std::map<std::string, Library> loaded;  // by canonical path
};

Libraries& libraries() {
    // Never destroyed: libraries stay loaded to the end of the process unless freed.
    static auto* l = new Libraries;
    return *l;
}

std::u16string clsidKey(const CLSID& c) { return u"CLSID\\" + fromUtf8(formatGuid(c)); }

HRESULT registryFailure(const RegistryError& e) { return e.result(); }

HRESULT loadLibrary(const std::string& path, Library* out) {
    char buf[PATH_MAX];
    struct stat st{};
    // The path must name an existing regular file. realpath resolves links and relative parts, so
    // two spellings of one file share one entry in the map.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !::realpath(path.c_str(), buf))
        return CO_E_DLLNOTFOUND;
    std::string canonical = buf;
    auto& libs = libraries();
    // Held across both the lookup and dlopen, so two threads cannot each add the same library.
    std::lock_guard<std::mutex> g(libs.lock);
    if (auto it = libs.loaded.find(canonical); it != libs.loaded.end()) {
        *out = it->second;
        return S_OK;
    }
    // RTLD_NOW makes an unresolved symbol fail here and not in a later call. RTLD_LOCAL keeps the
    // libraries apart, since they export the same names.
    void* h = ::dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) return CO_E_DLLNOTFOUND;
    Library lib;
    lib.handle = h;
    lib.getClassObject = reinterpret_cast<DllGetClassObjectFn>(::dlsym(h, kDllGetClassObject));
    lib.canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(::dlsym(h, kDllCanUnloadNow));
    // A file without the getter is closed and not recorded, so a later request tries it afresh.
    if (!lib.getClassObject) {
        ::dlclose(h);
        return CO_E_ERRORINDLL;
    }
    libs.loaded[canonical] = lib;
    *out = lib;
    return S_OK;
}

}  // namespace

HRESULT CLSIDFromProgID(std::u16string_view progId, CLSID* out) {
    if (!out) return E_POINTER;
    *out = GUID_NULL;
    // A text in braces is parsed directly, without asking the registry.
    if (!progId.empty() && progId.front() == u'{') {
        auto g = parseGuid(toUtf8(progId));
        if (!g) return CO_E_CLASSSTRING;
        *out = *g;
        return S_OK;
    }
    // A backslash would make the name reach into a subkey, so it is refused before the lookup.
    if (progId.empty() || progId.find(u'\\') != std::u16string_view::npos) return CO_E_CLASSSTRING;
    try {
        auto text = Registry::classesRoot().queryString(std::u16string(progId) + u"\\CLSID");
        // A missing CLSID value and a malformed one end in the same error.
        auto g = text ? parseGuid(toUtf8(*text)) : std::nullopt;
        if (!g) return CO_E_CLASSSTRING;
        *out = *g;
        return S_OK;
    } catch (const RegistryError& e) {
        return registryFailure(e);
    }
}

HRESULT ProgIDFromCLSID(const CLSID& clsid, std::u16string* out) {
    if (!out) return E_POINTER;
    out->clear();
    try {
        auto text = Registry::classesRoot().queryString(clsidKey(clsid) + u"\\ProgID");
        // An empty ProgID value counts as none.
        if (!text || text->empty()) return REGDB_E_CLASSNOTREG;
        *out = *text;
        return S_OK;
    } catch (const RegistryError& e) {
        return registryFailure(e);
    }
}

std::string inprocServerOf(const CLSID& clsid) {
    auto text = Registry::classesRoot().queryString(clsidKey(clsid) + u"\\InprocServer32");
    return text ? toUtf8(*text) : std::string();
}

HRESULT CoGetClassObject(const CLSID& clsid, const IID& riid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::string path;
    try {
        path = inprocServerOf(clsid);
    } catch (const RegistryError& e) {
        return registryFailure(e);
    }
    if (path.empty()) return REGDB_E_CLASSNOTREG;
    Library lib;
    if (HRESULT h = loadLibrary(path, &lib); FAILED(h)) return h;
    // lib is a copy and the lock is already released, so the library's code may create further
    // classes from here.
    return lib.getClassObject(&clsid, &riid, out);
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& riid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    ComPtr<IClassFactory> factory;
    if (HRESULT h = CoGetClassObject(clsid, IClassFactory::iid, factory.putVoid()); FAILED(h)) return h;
    // Covers a library that reports success but hands back no factory.
    if (!factory) return E_UNEXPECTED;
    return factory->CreateInstance(nullptr, riid, out);
}

void CoFreeUnusedLibraries() {
    auto& libs = libraries();
    std::lock_guard<std::mutex> g(libs.lock);
    for (auto it = libs.loaded.begin(); it != libs.loaded.end();) {
        // The library answers while the lock is held, so its DllCanUnloadNow must not call back
        // into loading or freeing libraries.
        if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
            ::dlclose(it->second.handle);
            // erase gives the next entry, which is why the loop header does not advance.
            it = libs.loaded.erase(it);
        } else {
            ++it;
        }
    }
}

HRESULT OleRegGetMiscStatus(const CLSID& clsid, std::uint32_t aspect, std::uint32_t* status) {
    if (!status) return E_POINTER;
    *status = 0;
    try {
        // All lookups below use this one reading of the registry, so they agree with each other.
        RegistryTree tree = Registry::classesRoot().read();
        const std::u16string key = clsidKey(clsid);
        if (!tree.find(key)) return REGDB_E_CLASSNOTREG;
        // For aspect 1 this tries MiscStatus\1 first, then MiscStatus itself.
        auto text = tree.queryString(key + u"\\MiscStatus\\" + fromUtf8(std::to_string(aspect)));
        if (!text) text = tree.queryString(key + u"\\MiscStatus");
        if (!text) return REGDB_E_KEYMISSING;
        std::string s = toUtf8(*text);
        char* end = nullptr;
        unsigned long v = std::strtoul(s.c_str(), &end, 10);
        // strtoul stops at the first character it cannot use, so "12x" leaves end at the x and is
        // refused. 4294967296 parses in a 64-bit long but does not fit the status.
        if (s.empty() || *end != '\0' || v > 0xFFFFFFFFul) return REGDB_E_INVALIDVALUE;
        *status = static_cast<std::uint32_t>(v);
        return S_OK;
    } catch (const RegistryError& e) {
        return registryFailure(e);
    }
}

}  // namespace platform::com
