#pragma once
// What the sound call and the players share: GStreamer's start, the choice of audio sink and
// the list of what must stop at the program's End. Internal to this library.
#include <gst/gst.h>

namespace platform::media {

// Starts GStreamer once, on whichever thread asks first; false when it cannot start, and then
// nothing plays. Later calls return at once.
bool ensureGstreamer();

// Makes sure that shutdown() runs when the process exits. Cheap after the first call.
void armShutdownAtExit();

// A new audio sink, floating. PLATFORM_AUDIO_SINK chooses: "fake" for a sink that keeps time
// and plays nothing, "auto" (or unset) for the first sound device that opens, anything else a
// GStreamer sink description such as "pulsesink" or "fakesink sync=true". With no device the
// fake sink stands in, so that nothing fails.
GstElement* makeAudioSink();

// Something that plays and must stop at the program's End.
class Stoppable {
  public:
    virtual void stopForShutdown() = 0;

  protected:
    ~Stoppable() = default;
};
void enrol(Stoppable* s);
void withdraw(Stoppable* s);
bool shuttingDown();

}  // namespace platform::media
