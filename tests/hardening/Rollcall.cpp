// A library for the registration race: one class whose identifier and ProgID come from the
// library's own file name, so that copies of the one file under fifty names are fifty
// libraries with keys of their own.
#include <dlfcn.h>

#include <string>

#include "platform/com/Server.h"
#include "platform/com/Strings.h"
#include "tests/hardening/RollcallNames.h"

namespace {

using namespace platform::com;

class Rollcall : public ComObject<IUnknown> {};

std::string ownFileName() {
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<const void*>(&ownFileName), &info) || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    return path.substr(path.rfind('/') + 1);
}

ServerModule& module() {
    static ServerModule m([] {
        const std::string name = ownFileName();
        ClassRegistration reg = ClassRegistration::forClass(hardening::rollcallClassId(name), fromUtf8(name),
                                                            hardening::rollcallProgId(name));
        reg.typeLib = false;
        return std::vector<ServerClass>{serverClass<Rollcall>(reg)};
    }());
    return m;
}

}  // namespace

PLATFORM_COM_SERVER_EXPORTS(module())
