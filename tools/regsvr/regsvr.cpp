// regsvr [/u] <file>: registers a COM library file by calling its DllRegisterServer, or
// unregisters it (/u) by calling its DllUnregisterServer, and says what it did.
//
// Exit status: 0 done; 1 wrong usage; 2 no such file; 3 not a library; 4 export missing;
// 5 the entry point failed (its HRESULT is shown).
#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/com/HResult.h"
#include "platform/com/Registry.h"
#include "platform/com/ServerExports.h"

namespace {

using namespace platform::com;

// Gives a short text for the failure codes listed here and null for any other, so the caller must
// test the result before printing it.
const char* meaning(HRESULT h) {
    switch (h) {
        case E_FAIL: return "unspecified failure";
        case E_OUTOFMEMORY: return "out of memory";
        case E_ACCESSDENIED: return "access denied";
        case E_UNEXPECTED: return "unexpected failure";
        case REGDB_E_READREGDB: return "the registry could not be read";
        case REGDB_E_WRITEREGDB: return "the registry could not be written";
        case SELFREG_E_TYPELIB: return "the type library could not be registered";
        case SELFREG_E_CLASS: return "the classes could not be registered";
        case TYPE_E_INVDATAREAD: return "the type library is damaged";
        default: return nullptr;
    }
}

int usage() {
    std::fprintf(stderr, "usage: regsvr [/u] <file>\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool unregister = false;
    const char* file = nullptr;
    // The switch may stand before or after the file name. It is compared as a whole string, so a
    // path such as /usr/lib/x.so still counts as a file; a second file name ends in the usage
    // text.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "/u" || a == "/U" || a == "-u") unregister = true;
        else if (!file) file = argv[i];
        else return usage();
    }
    if (!file) return usage();

    struct stat st{};
    char full[PATH_MAX];
    // The resolved absolute path matters to dlopen, which would look up a bare name without a
    // slash in the library search path instead of the current directory.
    if (::stat(file, &st) != 0 || !::realpath(file, full)) {
        std::fprintf(stderr, "regsvr: %s: no such file\n", file);
        return 2;
    }
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "regsvr: %s: not a library (not a regular file)\n", file);
        return 3;
    }
    // RTLD_NOW binds every function reference at load, so an unresolved one ends here with status
    // 3 and not halfway through registration.
    void* lib = ::dlopen(full, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "regsvr: %s: not a library (%s)\n", file, ::dlerror());
        return 3;
    }
    const char* entry = unregister ? kDllUnregisterServer : kDllRegisterServer;
    // One pointer type serves both entry points, as either is called without arguments and returns
    // an HRESULT.
    auto fn = reinterpret_cast<DllRegisterServerFn>(::dlsym(lib, entry));
    if (!fn) {
        std::fprintf(stderr, "regsvr: %s: export missing: %s\n", file, entry);
        return 4;
    }
    HRESULT h = fn();
    // FAILED looks only at the sign, so a positive code such as S_FALSE counts as success and
    // exits with 0.
    if (FAILED(h)) {
        const char* m = meaning(h);
        // The last three strings are all empty when the code has no text; E_FAIL ends the line
        // with " (unspecified failure)".
        std::fprintf(stderr, "regsvr: %s in %s failed: HRESULT 0x%08X%s%s%s\n", entry, full,
                     static_cast<unsigned>(h), m ? " (" : "", m ? m : "", m ? ")" : "");
        return 5;
    }
    std::printf("regsvr: %s %s (%s succeeded; registry %s)\n", unregister ? "unregistered" : "registered", full,
                entry, Registry::defaultFile().c_str());
    return 0;
}
