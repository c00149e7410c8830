// msdxm.ocx: the media player's class behind the four standard entry points.
#include "platform/outside/MediaPlayer/MediaPlayerLibrary.h"

#include "platform/outside/MediaPlayer/MediaPlayer.h"
#include "platform/outside/MediaPlayer/MediaPlayerIds.h"
#include "platform/outside/ServerControl.h"

namespace platform::outside {

com::ServerModule& mediaPlayerModule() {
    static com::ServerModule m({serverControl<MediaPlayer>(CLSID_MediaPlayer, u"Media Player",
                                                           u"MediaPlayerCtl.MediaPlayer")});
    return m;
}

}  // namespace platform::outside

PLATFORM_COM_SERVER_EXPORTS(platform::outside::mediaPlayerModule())
