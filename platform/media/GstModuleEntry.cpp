// The GStreamer module's entry: what libplatform_media reaches through it.
#include "platform/media/GstModule.h"
#include "platform/media/GstRuntime.h"

const platform::media::GstModule* platform_media_gst_module() {
    using namespace platform::media;
    static const GstModule module{playThroughGstreamer, newGstVideo};
    return &module;
}
