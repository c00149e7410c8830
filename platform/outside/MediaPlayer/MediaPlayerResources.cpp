// The resources of msdxm.ocx: its type library and its version, which marks it as
// self-registering.
#include "platform/com/ResourceScript.h"
#include "platform/outside/MediaPlayer/MediaPlayerTypeLib.h"

void describeResources(platform::com::ResourceScript& script) {
    using namespace platform::com;
    script.typeLib(1, *platform::outside::mediaPlayerTypeLib());
    VersionInfo v;
    v.fileVersion = {1, 0, 0, 1};
    v.productVersion = {1, 0, 0, 1};
    v.strings = {{u"FileDescription", u"Media player control"},
                 {u"FileVersion", u"1.0.0.1"},
                 {u"InternalName", u"MediaPlayer"},
                 {u"OriginalFilename", u"msdxm.ocx"},
                 {u"ProductName", u"Media Player"},
                 {u"ProductVersion", u"1.0.0.1"},
                 {u"OLESelfRegister", u""}};
    script.version(v);
}
