#pragma once
// The library msdxm.ocx: its server module (classes, counts, its own type library).
#include "platform/com/Server.h"

namespace platform::outside {

com::ServerModule& mediaPlayerModule();

}  // namespace platform::outside
