#pragma once
// The Flash player's type library as C++ data. The build compiles it into the library file's
// TYPELIB resource; at run time the control reads it back from there.
#include <memory>

#include "platform/com/TypeLib.h"

namespace platform::outside {

std::shared_ptr<const com::TypeLib> shockwaveFlashTypeLib();

}  // namespace platform::outside
