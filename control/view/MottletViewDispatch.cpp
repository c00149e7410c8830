// _MottletView's members bound to the control, for late-bound callers by name and by dispatch id.
#include "control/view/MottletView.h"
#include "platform/com/StdOle.h"
#include "control/typelib/MottletTypeLib.h"

namespace mottlet {

using namespace platform::com;

namespace {
// An empty picture becomes a null pointer here, so the conversion is asked only of a picture that
// exists. GetFrame returns an empty picture for a frame number outside 1 to Frames and when the
// drawing raises a RuntimeError.
ComPtr<IPictureDisp> pictureDisp(const platform::forms::StdPicture& picture) {
    return picture ? picture.as<IPictureDisp>() : ComPtr<IPictureDisp>();
}
}  // namespace

// The table is a function-local static, so it is built once, on the first call, and then shared by
// every control of this class. It therefore holds no instance: each entry receives the control it
// acts on as its first argument.
const DispatchTable& MottletView::dispatchTable() {
    using V = MottletView;
    // Entries are tied by name to the _MottletView interface, so a renamed property or method must
    // change in both places. The BorderStyle reader goes through a const reference on purpose: on
    // a plain V& the overload returning short would be chosen instead of the one returning
    // BorderStyleZd.
    static const DispatchTable table(findType(mottletTypeLib(), u"_MottletView"), {
        let(u"FileData", [](V& c, Variant& New_FileData) { c.FileData(New_FileData); }),
        get(u"GifFile", [](V& c) { return c.GifFile(); }),
        let(u"GifFile", [](V& c, std::u16string New_GifFile) { c.GifFile(New_GifFile); }),
        get(u"Frames", [](V& c) { return c.Frames(); }),
        let(u"Frames", [](V& c, std::int32_t New_Frames) { c.Frames(New_Frames); }),
        get(u"GifVersion", [](V& c) { return c.GifVersion(); }),
        let(u"GifVersion", [](V& c, std::u16string New_GifVersion) { c.GifVersion(New_GifVersion); }),
        get(u"GifComment", [](V& c) { return c.GifComment(); }),
        let(u"GifComment", [](V& c, std::u16string New_GifComment) { c.GifComment(New_GifComment); }),
        get(u"GifWidth", [](V& c) { return c.GifWidth(); }),
        let(u"GifWidth", [](V& c, std::int32_t New_GifWidth) { c.GifWidth(New_GifWidth); }),
        get(u"GifHeight", [](V& c) { return c.GifHeight(); }),
        let(u"GifHeight", [](V& c, std::int32_t New_GifHeight) { c.GifHeight(New_GifHeight); }),
        get(u"Enabled", [](V& c) { return c.Enabled(); }),
        let(u"Enabled", [](V& c, bool New_Enabled) { c.Enabled(New_Enabled); }),
        get(u"Stretch", [](V& c) { return c.Stretch(); }),
        let(u"Stretch", [](V& c, bool New_Stretch) { c.Stretch(New_Stretch); }),
        get(u"BorderStyle", [](V& c) { return static_cast<const V&>(c).BorderStyle(); }),
        let(u"BorderStyle", [](V& c, BorderStyleZd New_BorderStyle) { c.BorderStyle(New_BorderStyle); }),
        method(u"ReadGifFile", [](V& c, std::u16string GifFileName) { return c.ReadGifFile(GifFileName); }),
        method(u"SaveToBmp", [](V& c, std::int32_t GifFrame, std::u16string BmpFileName) {
            // Late-bound callers learn of a bad frame number or a RuntimeError during the export
            // from the false result.
            return c.SaveToBmp(GifFrame, BmpFileName);
        }),
        method(u"GetFrame", [](V& c, std::int32_t GifFrame) { return pictureDisp(c.GetFrame(GifFrame)); }),
        method(u"Clear", [](V& c) { return c.Clear(); }),
        get(u"Autosize", [](V& c) { return c.Autosize(); }),
        let(u"Autosize", [](V& c, bool New_Autosize) { c.Autosize(New_Autosize); }),
        method(u"ShowAboutBox", [](V& c) { c.ShowAboutBox(); }),
    });
    return table;
}

}  // namespace mottlet
