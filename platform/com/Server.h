#pragma once
// The kit for writing an in-process COM library: one ServerModule per library, holding its
// classes and counting its live objects, class factories and locks for DllCanUnloadNow; the
// standard registration of each class; and the four exports.
//
//   namespace {
//   using platform::com::ClassRegistration;
//   platform::com::ServerModule gModule({
//       platform::com::serverClass<MottletView>(ClassRegistration::forControl(
//           CLSID_MottletView, u"MottletView", u"Mottlet.MottletView", 30000, 131473)),
//       platform::com::serverClass<File>(ClassRegistration::forClass(CLSID_File, u"File")),
//   });
//   }
//   PLATFORM_COM_SERVER_EXPORTS(gModule)
//
// The module must be an object of the library itself (a static of one of its files): it finds
// the library's own file from its address. Its type library is the library file's TYPELIB 1.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/ClassFactory.h"
#include "platform/com/Registry.h"
#include "platform/com/ServerExports.h"
#include "platform/com/TypeLib.h"
#include "platform/com/Unknown.h"

namespace platform::com {

// What registration writes for one class, under CLSID\{clsid}: the name as default value,
// InprocServer32 (the library's absolute path, ThreadingModel), and when asked for: ProgID (and
// the ProgID's own key leading back), Control, ToolboxBitmap32 ("<path>, <id>"), MiscStatus
// ("0", with MiscStatus\1 = the value), TypeLib and Version (of the library's type library).
struct ClassRegistration {
    CLSID clsid;
    std::u16string name;
    std::u16string progId;
    bool control = false;
    std::optional<std::uint32_t> toolboxBitmap;
    std::optional<std::uint32_t> miscStatus;
    bool typeLib = true;
    std::u16string threadingModel = u"Apartment";

    // A control: ProgID, the Control mark, its toolbox bitmap and MiscStatus.
    static ClassRegistration forControl(const CLSID& clsid, std::u16string name, std::u16string progId,
                                     std::optional<std::uint32_t> toolboxBitmap,
                                     std::optional<std::uint32_t> miscStatus) {
        ClassRegistration r = forClass(clsid, std::move(name), std::move(progId));
        r.control = true;
        r.toolboxBitmap = toolboxBitmap;
        r.miscStatus = miscStatus;
        return r;
    }
    // Any other class (a property page, say): the server and, when given, a ProgID.
    static ClassRegistration forClass(const CLSID& clsid, std::u16string name, std::u16string progId = {}) {
        ClassRegistration r;
        r.clsid = clsid;
        r.name = std::move(name);
        r.progId = std::move(progId);
        return r;
    }
};

void writeClassKeys(RegistryTree& tree, const ClassRegistration& reg, const std::string& path, const TypeLib* lib);
// Removes exactly what writeClassKeys wrote, when it names `path`, and the parents left empty.
void removeClassKeys(RegistryTree& tree, const ClassRegistration& reg, const std::string& path);

class ServerModule;

struct ServerClass {
    ClassRegistration registration;
    std::function<ComPtr<IUnknown>(ServerModule&)> create;
};

class ServerModule {
public:
    explicit ServerModule(std::vector<ServerClass> classes);
    ServerModule(const ServerModule&) = delete;
    ServerModule& operator=(const ServerModule&) = delete;

    // The library file, as an absolute path.
    const std::string& path() const { return path_; }
    // The library's own type library (its TYPELIB 1), loaded once; nullptr when it has none.
    std::shared_ptr<const TypeLib> typeLib();

    // Objects, factories and LockServer count; the library may go when the count is 0.
    void lock();
    void unlock();
    long count() const;

    HRESULT getClassObject(const GUID* clsid, const GUID* iid, void** out);
    HRESULT canUnloadNow() const { return count() == 0 ? S_OK : S_FALSE; }
    HRESULT registerServer();
    HRESULT unregisterServer();

    const std::vector<ServerClass>& classes() const { return classes_; }

private:
    std::vector<ServerClass> classes_;
    std::string path_;
    std::shared_ptr<const TypeLib> lib_;
    bool libLoaded_ = false;
    long count_ = 0;
};

// An object of a library's class: counted in the module while it lives.
template <class T>
class ServerObject final : public T {
public:
    template <class... A>
    explicit ServerObject(ServerModule& m, A&&... args) : T(std::forward<A>(args)...), module_(m) {
        module_.lock();
    }
    ~ServerObject() override { module_.unlock(); }

private:
    ServerModule& module_;
};

// A class of the library whose objects are made as `T()`.
template <class T>
ServerClass serverClass(ClassRegistration reg) {
    return ServerClass{std::move(reg), [](ServerModule& m) -> ComPtr<IUnknown> {
                           ComPtr<T> obj(new ServerObject<T>(m));
                           return obj.template as<IUnknown>();
                       }};
}

}  // namespace platform::com

// Defines the four exports of the library for `module` (a ServerModule of the library).
#define PLATFORM_COM_SERVER_EXPORTS(module)                                                           \
    extern "C" __attribute__((visibility("default"))) ::platform::com::HRESULT DllGetClassObject(   \
        const ::platform::com::GUID* rclsid, const ::platform::com::GUID* riid, void** ppv) {        \
        return (module).getClassObject(rclsid, riid, ppv);                                           \
    }                                                                                                \
    extern "C" __attribute__((visibility("default"))) ::platform::com::HRESULT DllCanUnloadNow() {  \
        return (module).canUnloadNow();                                                              \
    }                                                                                                \
    extern "C" __attribute__((visibility("default"))) ::platform::com::HRESULT DllRegisterServer() { \
        return (module).registerServer();                                                            \
    }                                                                                                \
    extern "C" __attribute__((visibility("default"))) ::platform::com::HRESULT DllUnregisterServer() { \
        return (module).unregisterServer();                                                          \
    }
