// The resources of Flash.ocx: its type library and its version, which marks it as
// self-registering.
#include "platform/com/ResourceScript.h"
#include "platform/outside/Flash/ShockwaveFlashTypeLib.h"

void describeResources(platform::com::ResourceScript& script) {
    using namespace platform::com;
    // Each call builds a new library, and this temporary pointer is released when the statement
    // ends, so nothing here keeps the library alive afterwards.
    script.typeLib(1, *platform::outside::shockwaveFlashTypeLib());
    VersionInfo v;
    // The numeric versions and the version texts in the strings below are written separately, so a
    // change to one needs the same change in the other.
    v.fileVersion = {1, 0, 0, 1};
    v.productVersion = {1, 0, 0, 1};
    v.strings = {{u"FileDescription", u"Shockwave Flash player (plays no movie on this system)"},
                 {u"FileVersion", u"1.0.0.1"},
                 {u"InternalName", u"ShockwaveFlash"},
                 {u"OriginalFilename", u"Flash.ocx"},
                 {u"ProductName", u"Shockwave Flash"},
                 {u"ProductVersion", u"1.0.0.1"},
                 {u"OLESelfRegister", u""}};
    script.version(v);
}
