#pragma once
// The library Flash.ocx: its server module (classes, counts, its own type library).
#include "platform/com/Server.h"

namespace platform::outside {

com::ServerModule& shockwaveFlashModule();

}  // namespace platform::outside
