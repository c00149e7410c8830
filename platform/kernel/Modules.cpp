/*
 * Gives each program or library one handle, keyed by the base address that dladdr reports for it.
 * The program is registered when the shared state is first used, and libraries are added as
 * addresses inside them are asked about. Paths are worked out at registration, so moduleFileName
 * is only a table lookup.
 */
#include "platform/kernel/Modules.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/kernel/HandleTable.h"

namespace platform::kernel {
namespace {

struct Module {
    std::string path;
};

struct Modules {
    HandleTable<Module> table{kModules};
    std::map<const void*, HINSTANCE> byBase;  // the address of each module's first mapping
    const void* programBase = nullptr;
    HINSTANCE program = 0;
};

// Falls back to the text as given when realpath cannot resolve it, so the module still gets a
// name.
std::string canonical(const char* path) {
    char buf[PATH_MAX];
    if (path && *path && ::realpath(path, buf)) return buf;
    return path ? path : "";
}

std::string programPath() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is kept for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    return buf;
}

// The program is the first object the dynamic linker lists; its first mapping (the segment at
// file offset 0) is what dladdr reports as its base.
int findProgramBase(dl_phdr_info* info, std::size_t, void* out) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && ph.p_offset == 0) {
            *static_cast<const void**>(out) =
                reinterpret_cast<const void*>(info->dlpi_addr + ph.p_vaddr);
            break;
        }
    }
    return 1;  // only the first object
}

Modules& modules() {
    static Modules m = [] {
        Modules init;
        dl_iterate_phdr(findProgramBase, &init.programBase);
        init.program = init.table.add(std::make_unique<Module>(Module{programPath()}));
        // Entering the program here makes moduleFromAddress return this same handle for the
        // program's own addresses.
        if (init.programBase) init.byBase[init.programBase] = init.program;
        return init;
    }();
    return m;
}

}  // namespace

HINSTANCE runningModule() { return modules().program; }

HINSTANCE moduleFromAddress(const void* address) {
    Dl_info info{};
    if (!address || ::dladdr(address, &info) == 0 || !info.dli_fbase) return 0;
    Modules& m = modules();
    auto it = m.byBase.find(info.dli_fbase);
    if (it != m.byBase.end()) return it->second;
    HINSTANCE h = m.table.add(std::make_unique<Module>(Module{canonical(info.dli_fname)}));
    // A 0 from a full table is not stored, so the map holds only usable handles.
    if (h) m.byBase[info.dli_fbase] = h;
    return h;
}

std::string moduleFileName(HINSTANCE module) {
    Module* m = modules().table.find(module);
    return m ? m->path : std::string();
}

}  // namespace platform::kernel
