#pragma once
// The library ARESBUTTONPRO.OCX: its server module (classes, counts, its own type library).
#include "platform/com/Server.h"

namespace platform::outside {

com::ServerModule& aresButtonModule();

}  // namespace platform::outside
