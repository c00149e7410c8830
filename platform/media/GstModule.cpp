#include "platform/media/GstModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/kernel/Modules.h"

namespace platform::media {

const GstModule* gstModule() {
    static const GstModule* const module = []() -> const GstModule* {
        // Beside this library, wherever it was loaded from.
        const std::string self = kernel::moduleFileName(kernel::thisModule());
        if (self.empty()) return nullptr;
        const auto file = std::filesystem::path(self).parent_path() / "libplatform_media_gst.so";
        // Kept loaded: GStreamer's threads and the pipelines' callbacks run its code.
        void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        const auto entry = reinterpret_cast<decltype(&platform_media_gst_module)>(
            dlsym(lib, "platform_media_gst_module"));
        return entry ? entry() : nullptr;
    }();
    return module;
}

}  // namespace platform::media
