#pragma once
// The program's End: every sound and clip stops, and the sound thread finishes. It runs by
// itself when the process exits; a host may call it earlier. Afterwards the sound call and
// the players play nothing.
namespace platform::media {

void shutdown();

}  // namespace platform::media
