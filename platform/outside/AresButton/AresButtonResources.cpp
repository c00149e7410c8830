// The resources of ARESBUTTONPRO.OCX: its type library and its version, which marks it as
// self-registering.
#include "platform/com/ResourceScript.h"
#include "platform/outside/AresButton/AresButtonTypeLib.h"

void describeResources(platform::com::ResourceScript& script) {
    using namespace platform::com;
    // Resource number 1 is the one a type library loader takes when it is given the file's path
    // with no number after it.
    script.typeLib(1, *platform::outside::aresButtonTypeLib());
    VersionInfo v;
    // The version stands here as numbers and again as text in the strings below, so a new version
    // has to change all four places together.
    v.fileVersion = {1, 0, 0, 1};
    v.productVersion = {1, 0, 0, 1};
    v.strings = {{u"FileDescription", u"AresButton picture button"},
                 {u"FileVersion", u"1.0.0.1"},
                 {u"InternalName", u"AresButton"},
                 {u"OriginalFilename", u"ARESBUTTONPRO.OCX"},
                 {u"ProductName", u"AresButton"},
                 {u"ProductVersion", u"1.0.0.1"},
                 {u"OLESelfRegister", u""}};
    script.version(v);
}
