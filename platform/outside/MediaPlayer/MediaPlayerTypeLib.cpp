/*
 * Builds the media player's type library in memory: a dual dispatch interface with the single
 * property FileName, an event interface without members, and the creatable class that names both.
 * The result is a new object on each call, which the caller owns through the shared pointer.
 */
#include "platform/outside/MediaPlayer/MediaPlayerTypeLib.h"

#include "platform/com/StdOle.h"
#include "platform/com/TypeLibDecl.h"
#include "platform/outside/MediaPlayer/MediaPlayerIds.h"

namespace platform::outside {

std::shared_ptr<const com::TypeLib> mediaPlayerTypeLib() {
    using namespace com;
    using namespace com::decl;
    auto l = std::make_shared<TypeLib>();
    l->name = u"MediaPlayer";
    l->guid = LIBID_MediaPlayer;
    l->lcid = LOCALE_EN_US;
    l->flags = LIBFLAG_FCONTROL;
    l->helpString = u"Media player";
    l->imports = {stdole2()};

    TypeInfo iface = type(u"IMediaPlayer", TypeKind::Dispatch, IID_IMediaPlayer,
                          TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                              TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
                          {{u"IDispatch"}});
    // MediaPlayer::dispatchTable() looks up the interface and this property by name, so renaming
    // either here means renaming it there too.
    iface.funcs = {
        propGet(u"FileName", DISPID_MediaPlayer_FileName, VT_BSTR,
                u"The clip to play; setting it opens the clip and starts it."),
        propPut(u"FileName", DISPID_MediaPlayer_FileName, VT_BSTR,
                u"The clip to play; setting it opens the clip and starts it."),
    };
    TypeInfo events = type(u"_MediaPlayerEvents", TypeKind::Dispatch, DIID__MediaPlayerEvents,
                           TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE);
    // Both entries are marked default, but the source flag sets the second apart as the interface
    // the control calls for events, while the first is the one clients call.
    TypeInfo coclass =
        type(u"MediaPlayer", TypeKind::CoClass, CLSID_MediaPlayer,
             TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
             {{u"IMediaPlayer", IMPLTYPEFLAG_FDEFAULT},
              {u"_MediaPlayerEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}});
    l->types = {std::move(iface), std::move(coclass), std::move(events)};
    return l;
}

}  // namespace platform::outside
