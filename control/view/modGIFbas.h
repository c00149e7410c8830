#pragma once
// The library's module-wide state, shared by every control of the library on its thread.
namespace mottlet {

// One-shot permission for the GifFile assignment: Clear and the property page raise it, and a
// GifFile assignment that acts lowers it. False when the library is loaded.
extern bool gAllowGifFile;

}  // namespace mottlet
