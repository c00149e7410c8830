/*
 * Fills the resource script with the type library, the version details and the toolbox picture,
 * whose id is the one the control's registration also uses.
 */
#include "platform/com/ResourceScript.h"
#include "tests/com_road/WidgetTypeLib.h"

void describeResources(platform::com::ResourceScript& script) {
    using namespace platform::com;
    script.typeLib(1, *comroad::widgetTypeLib());
    VersionInfo v;
    // The numeric versions and the FileVersion string state the same version, so they change
    // together.
    v.fileVersion = {1, 0, 0, 7};
    v.productVersion = {1, 0, 0, 7};
    v.strings = {{u"FileVersion", u"1.00.0007"},      {u"ProductName", u"ComRoad"},
                 {u"InternalName", u"ComRoadWidget"}, {u"OriginalFilename", u"ComRoadWidget.ocx"},
                 {u"OLESelfRegister", u""}};
    script.version(v);
    script.bitmap(comroad::kToolboxBitmap, script.file("toolbox.bmp"));
}
