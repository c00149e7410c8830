#pragma once
// The GStreamer half of this library lives in a module of its own, libplatform_media_gst.so
// beside this library, loaded at its first use: a program whose sounds are plain waves and
// that plays no clip never maps GStreamer. Internal to this library and that module.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/SoundStream.h"
#include "platform/media/VideoEngine.h"

namespace platform::media {

struct GstModule {
    // A sound through GStreamer: the file at path, or the default sound. parseOnly when the
    // wave parser alone reads the samples (PCM and float); else the decoders find the coding.
    // Nothing when GStreamer cannot start or the pipeline cannot be built.
    std::unique_ptr<SoundStream> (*playSound)(SoundSource source, const std::string& path,
                                              bool parseOnly, SoundEvents& events,
                                              std::uint64_t serial);
    std::unique_ptr<VideoEngine> (*newVideoEngine)();
};

// Loads the module once; nothing when it is missing or cannot be loaded.
const GstModule* gstModule();

}  // namespace platform::media

// The module's one entry.
extern "C" const platform::media::GstModule* platform_media_gst_module();
