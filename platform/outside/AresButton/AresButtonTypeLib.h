#pragma once
// The picture button's type library as C++ data. The build compiles it into the library file's
// TYPELIB resource; at run time the control reads it back from there.
#include <memory>

#include "platform/com/TypeLib.h"

namespace platform::outside {

std::shared_ptr<const com::TypeLib> aresButtonTypeLib();

}  // namespace platform::outside
