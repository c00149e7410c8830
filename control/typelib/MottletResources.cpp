// The resources Mottlet.ocx carries: its type library, its version and its toolbox picture.
#include "control/typelib/MottletTypeLib.h"
#include "platform/com/ResourceScript.h"
#include "platform/com/Strings.h"

// Fills the resource script with the declared type library, the version block and the bitmap. It
// takes the declared library rather than mottletTypeLib(), because the latter tries to load the
// very resource that is being made here.
void describeResources(platform::com::ResourceScript& script) {
    using namespace platform::com;
    script.typeLib(1, *mottlet::declaredMottletTypeLib());

    VersionInfo v;
    v.fileVersion = {1, 0, 0, 503};
    v.productVersion = {1, 0, 0, 503};
    v.language = 0x0409;
    v.codePage = 1200;
    v.strings = {
        {u"CompanyName", u"Mottletron"},
        {u"FileDescription", u"Mottletron animated GIF control"},
        {u"FileVersion", mottlet::MottletVersionText},
        {u"InternalName", u"Mottlet"},
        {u"OriginalFilename", u"Mottlet.ocx"},
        {u"ProductName", u"Mottletron"},
        {u"ProductVersion", mottlet::MottletVersionText},
        {u"OLESelfRegister", u""},
    };
    script.version(v);
    // The id must equal kToolboxBitmap, which the control's registration passes on.
    script.bitmap(30000, script.file("toolbox.bmp"));
}
