/*
 * Fills the caller's script in place with three resources: a type library, a version record built
 * here, and a bitmap taken from a file.
 */
#include "platform/com/ResourceScript.h"
#include "platform/com/TestLibrary.h"

void describeResources(platform::com::ResourceScript& script) {
    using namespace platform::com;
    script.typeLib(1, *testing::gadgetTypeLib());
    VersionInfo v;
    v.fileVersion = {1, 0, 0, 503};
    v.productVersion = {1, 0, 0, 503};
    v.strings = {{u"FileVersion", u"1.00.0503"}, {u"ProductName", u"Gadgets"}, {u"OLESelfRegister", u""}};
    script.version(v);
    script.bitmap(30000, script.file("toolbox.bmp"));
}
