/*
 * Implements the server side of an in-process COM library: handing out class factories, counting
 * what keeps the library loaded, and writing or removing its registry keys. A host's request goes
 * through getClassObject to a Factory, whose CreateInstance calls the create function of the
 * matching ServerClass. Registration and removal walk the same class list, each inside one
 * registry update. Both depend on path_, found once at construction; when it is empty they return
 * an error without touching the registry.
 */
#include "platform/com/Server.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

#include "platform/com/Strings.h"
#include "platform/com/TypeLibBinary.h"
#include "platform/com/TypeLibRegistration.h"

namespace platform::com {

namespace {

std::u16string guidText(const GUID& g) { return fromUtf8(formatGuid(g)); }

// dladdr names the loaded file whose image contains the address; an address outside every image,
// such as one on the heap, gives an empty result. realpath then makes the name absolute and
// resolves links, and if that fails the loader's own name is used as it stands.
std::string fileOf(const void* address) {
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname) return {};
    char buf[PATH_MAX];
    if (::realpath(info.dli_fname, buf)) return buf;
    return info.dli_fname;
}

// The class factory of one class. Its own life counts in the module, so that a host that keeps
// a factory keeps the library that serves it.
class Factory : public ComObject<IClassFactory> {
public:
    // Both references point into the module, so the module must outlive the factory. The class
    // list is not changed after construction, which keeps cls valid.
    Factory(ServerModule& module, const ServerClass& cls) : module_(module), class_(cls) { module_.lock(); }
    ~Factory() override { module_.unlock(); }

    // QueryInterface obtains the caller's own reference, while obj holds a local one that ends
    // with this call. Exceptions are turned into result codes because they must not cross the COM
    // boundary to the host.
    HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        try {
            ComPtr<IUnknown> obj = class_.create(module_);
            if (!obj) return E_UNEXPECTED;
            return obj->QueryInterface(riid, out);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
    }
    // Uses the same count as objects and factories, so each lock has to be matched by one unlock.
    HRESULT LockServer(bool lock) override {
        if (lock) module_.lock();
        else module_.unlock();
        return S_OK;
    }

private:
    ServerModule& module_;
    const ServerClass& class_;
};

}  // namespace

void writeClassKeys(RegistryTree& tree, const ClassRegistration& reg, const std::string& path, const TypeLib* lib) {
    const std::u16string clsid = guidText(reg.clsid);
    const std::u16string key = u"CLSID\\" + clsid;
    const std::u16string file = fromUtf8(path);
    // Old keys go first, so that a value this registration no longer asks for, such as MiscStatus,
    // does not linger. The ProgID's key gets the same treatment below.
    tree.deleteTree(key);
    tree.setValue(key, u"", reg.name);
    tree.setValue(key + u"\\InprocServer32", u"", file);
    if (!reg.threadingModel.empty()) tree.setValue(key + u"\\InprocServer32", u"ThreadingModel", reg.threadingModel);
    if (!reg.progId.empty()) {
        tree.setValue(key + u"\\ProgID", u"", reg.progId);
        tree.deleteTree(reg.progId);
        tree.setValue(reg.progId, u"", reg.name);
        tree.setValue(reg.progId + u"\\CLSID", u"", clsid);
    }
    // This key has no value; its presence alone is the mark.
    if (reg.control) tree.create(key + u"\\Control");
    if (reg.toolboxBitmap)
        tree.setValue(key + u"\\ToolboxBitmap32", u"", file + u", " + fromUtf8(std::to_string(*reg.toolboxBitmap)));
    // For 131473, MiscStatus reads "0" and MiscStatus\1 reads "131473".
    if (reg.miscStatus) {
        tree.setValue(key + u"\\MiscStatus", u"", std::u16string(u"0"));
        tree.setValue(key + u"\\MiscStatus\\1", u"", fromUtf8(std::to_string(*reg.miscStatus)));
    }
    if (reg.typeLib && lib) {
        tree.setValue(key + u"\\TypeLib", u"", guidText(lib->guid));
        tree.setValue(key + u"\\Version", u"", versionKey(lib->majorVersion, lib->minorVersion));
    }
}

void removeClassKeys(RegistryTree& tree, const ClassRegistration& reg, const std::string& path) {
    const std::u16string clsid = guidText(reg.clsid);
    const std::u16string key = u"CLSID\\" + clsid;
    if (!tree.find(key)) return;
    if (auto server = tree.queryString(key + u"\\InprocServer32"); server && !sameFile(toUtf8(*server), path))
        return;  // registered by another copy of the library: not ours to remove
    if (!reg.progId.empty()) {
        // The ProgID is removed only while it still leads back to this class. If another class has
        // taken it over, or its CLSID does not parse, it stays.
        auto back = tree.queryString(reg.progId + u"\\CLSID");
        auto id = back ? parseGuid(toUtf8(*back)) : std::nullopt;
        if (id && *id == reg.clsid) tree.pruneEmpty(reg.progId);
    }
    tree.pruneEmpty(key);
}

ServerModule::ServerModule(std::vector<ServerClass> classes) : classes_(std::move(classes)), path_(fileOf(this)) {}

std::shared_ptr<const TypeLib> ServerModule::typeLib() {
    if (!libLoaded_) {
        // Set before the attempt, so a failed load is remembered too and later calls return
        // nullptr without reading the file again.
        libLoaded_ = true;
        std::shared_ptr<const TypeLib> lib;
        if (SUCCEEDED(LoadTypeLib(path_, &lib))) lib_ = std::move(lib);
    }
    return lib_;
}

void ServerModule::lock() { ++count_; }
void ServerModule::unlock() { --count_; }
long ServerModule::count() const { return count_; }

HRESULT ServerModule::getClassObject(const GUID* clsid, const GUID* iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!clsid || !iid) return E_INVALIDARG;
    for (const auto& cls : classes_) {
        // The first entry with a matching CLSID wins. Each request makes a new factory.
        if (cls.registration.clsid != *clsid) continue;
        try {
            ComPtr<IClassFactory> f = makeCom<Factory>(*this, cls);
            return f->QueryInterface(*iid, out);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerModule::registerServer() {
    if (path_.empty()) return SELFREG_E_CLASS;
    // A library that says it carries a type library must carry a whole one.
    std::shared_ptr<const TypeLib> lib;
    // Loads here instead of through typeLib() because the result code matters:
    // TYPE_E_CANTLOADLIBRARY is taken as having no type library, and the classes are registered
    // without TypeLib and Version keys, while any other failure stops before anything is written.
    HRESULT h = LoadTypeLib(path_, &lib);
    if (FAILED(h) && h != TYPE_E_CANTLOADLIBRARY) return SELFREG_E_TYPELIB;
    try {
        Registry::classesRoot().update([&](RegistryTree& tree) {
            if (lib) registerTypeLib(tree, *lib, path_);
            for (const auto& cls : classes_) writeClassKeys(tree, cls.registration, path_, lib.get());
        });
        return S_OK;
    } catch (const RegistryError& e) {
        return e.result();
    }
}

HRESULT ServerModule::unregisterServer() {
    if (path_.empty()) return SELFREG_E_CLASS;
    // Unlike registration, a type library that cannot be loaded is no obstacle: its own removal is
    // skipped and the class keys are still dealt with.
    auto lib = typeLib();
    try {
        Registry::classesRoot().update([&](RegistryTree& tree) {
            for (const auto& cls : classes_) removeClassKeys(tree, cls.registration, path_);
            if (lib) unregisterTypeLib(tree, lib->guid, lib->majorVersion, lib->minorVersion, path_);
        });
        return S_OK;
    } catch (const RegistryError& e) {
        return e.result();
    }
}

}  // namespace platform::com
