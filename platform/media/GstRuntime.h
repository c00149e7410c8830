#pragma once
// What the GStreamer module's sounds and clips share: GStreamer's start and the choice of
// audio sink. Internal to the module.
#include <gst/gst.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/SoundStream.h"
#include "platform/media/VideoEngine.h"

namespace platform::media {

// Starts GStreamer once, on whichever thread asks first; false when it cannot start, and then
// nothing plays. Later calls return at once.
bool ensureGstreamer();

// A new audio sink, floating. PLATFORM_AUDIO_SINK chooses: "fake" for a sink that keeps time
// and plays nothing, "auto" (or unset) for the first sound device that opens, anything else a
// GStreamer sink description such as "pulsesink" or "fakesink sync=true". With no device the
// fake sink stands in, so that nothing fails.
GstElement* makeAudioSink();

// The module's sounds and clips.
std::unique_ptr<SoundStream> playThroughGstreamer(SoundSource source, const std::string& path,
                                                  bool parseOnly, SoundEvents& events,
                                                  std::uint64_t serial);
std::unique_ptr<VideoEngine> newGstVideo();

}  // namespace platform::media
