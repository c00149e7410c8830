// ARESBUTTONPRO.OCX: the picture button's class behind the four standard entry points.
#include "platform/outside/AresButton/AresButtonLibrary.h"

#include "platform/outside/AresButton/AresButton.h"
#include "platform/outside/AresButton/AresButtonIds.h"
#include "platform/outside/ServerControl.h"

namespace platform::outside {

com::ServerModule& aresButtonModule() {
    static com::ServerModule m({serverControl<AresButton>(CLSID_AresButton, u"AresButton Control",
                                                          u"ARESBUTTONLib.AresButton")});
    return m;
}

}  // namespace platform::outside

PLATFORM_COM_SERVER_EXPORTS(platform::outside::aresButtonModule())
