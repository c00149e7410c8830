// Flash.ocx: the Flash player's class behind the four standard entry points.
#include "platform/outside/Flash/ShockwaveFlashLibrary.h"

#include "platform/outside/Flash/ShockwaveFlash.h"
#include "platform/outside/Flash/ShockwaveFlashIds.h"
#include "platform/outside/ServerControl.h"

namespace platform::outside {

com::ServerModule& shockwaveFlashModule() {
    static com::ServerModule m({serverControl<ShockwaveFlash>(
        CLSID_ShockwaveFlash, u"Shockwave Flash", u"ShockwaveFlashObjectsCtl.ShockwaveFlash")});
    return m;
}

}  // namespace platform::outside

PLATFORM_COM_SERVER_EXPORTS(platform::outside::shockwaveFlashModule())
