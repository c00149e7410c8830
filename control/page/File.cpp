// The page's procedures: loading the first selected control, the boxes' clicks, clearing, and
// applying. Browsing for a file stands in FileBrowse.cpp.
#include "control/page/File.h"

#include "control/typelib/MottletTypeLib.h"
#include "control/view/MottletView.h"
#include "control/view/modGIFbas.h"
#include "platform/com/LateBound.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextBox.h"

FORMS_DECLARE_SOURCE(File);

namespace mottlet {

namespace com = platform::com;
namespace forms = platform::forms;

namespace {

const forms::FormSource* fileDesigner() {
    return &formSource_File();
}

// An error the control raises on one of the page's reads or assignments is shown to the user;
// the page then goes on with the next step, and the host keeps running.
template <class Step>
void Trapped(Step&& step) {
    try {
        step();
    } catch (const com::RuntimeError& e) {
        forms::MsgBox(e.description(), forms::vbExclamation);
    }
}

}  // namespace

File::File() : PropertyPageImpl(pageClass()) {
    FORMS_HANDLE(chkEnabled, Click);
    FORMS_HANDLE(chkautosize, Click);
    FORMS_HANDLE(chkStretch, Click);
    FORMS_HANDLE(cmdClear, Click);
    FORMS_HANDLE(cmdGifFile, Click);
}

const forms::PropertyPageClass& File::pageClass() {
    static const forms::PropertyPageClass c{&mottletTypeLib, u"File", &fileDesigner};
    return c;
}

const com::DispatchTable& File::dispatchTable() {
    // _File has no members of its own.
    static const com::DispatchTable t(com::findType(mottletTypeLib(), u"_File"), {});
    return t;
}

forms::Label& File::labGifFile() {
    return control<forms::Label>(u"labGifFile");
}
forms::Label& File::labFrames() {
    return control<forms::Label>(u"labFrames");
}
forms::Label& File::labGifVersion() {
    return control<forms::Label>(u"labGifVersion");
}
forms::TextBox& File::txtGifComment() {
    return control<forms::TextBox>(u"txtGifComment");
}
forms::CheckBox& File::chkEnabled() {
    return control<forms::CheckBox>(u"chkEnabled");
}
forms::CheckBox& File::chkAutosize() {
    return control<forms::CheckBox>(u"chkAutosize");
}
forms::CheckBox& File::chkStretch() {
    return control<forms::CheckBox>(u"chkStretch");
}

// Each step fetches the first selected control again and reads one member of it. Setting a
// box runs its click handler when its value changes; the changed flag they raise is cleared
// at the end, while the marks of mPropChanged stay.
void File::PropertyPage_SelectionChanged() {
    auto read = [&](std::u16string_view member) {
        return com::getProperty(SelectedControls()(0).get(), member);
    };
    Trapped([&] { labGifFile().Caption(read(u"GifFile").toString()); });
    Trapped([&] { chkAutosize().Value(static_cast<short>(read(u"Autosize").toI4() & 1)); });
    Trapped([&] { chkEnabled().Value(static_cast<short>(read(u"Enabled").toI4() & 1)); });
    Trapped([&] { chkStretch().Value(static_cast<short>(read(u"Stretch").toI4() & 1)); });
    Trapped([&] { txtGifComment().Text(read(u"GifComment").toString()); });
    Trapped([&] { labGifVersion().Caption(read(u"GifVersion").toString()); });
    Trapped([&] { labFrames().Caption(read(u"Frames").toString()); });
    Changed(false);
}

void File::PropertyPage_ApplyChanges() {
    auto assign = [&](std::u16string_view member, com::Variant value) {
        com::putProperty(SelectedControls()(0).get(), member, std::move(value));
    };
    if (mPropChanged[0]) {
        if (labGifFile().Caption() == GifFileLoaded)
            Trapped([&] { assign(u"FileData", com::Variant::ref(mFileData)); });
        gAllowGifFile = true;
        Trapped([&] { assign(u"GifFile", com::Variant(labGifFile().Caption())); });
    }
    if (mPropChanged[1])
        Trapped([&] { assign(u"Enabled", com::Variant(chkEnabled().Value() == 1)); });
    if (mPropChanged[2])
        Trapped([&] { assign(u"Autosize", com::Variant(chkAutosize().Value() == 1)); });
    Trapped([&] { assign(u"Stretch", com::Variant(chkStretch().Value() == 1)); });
}

void File::chkEnabled_Click() {
    Changed(true);
    mPropChanged[1] = true;
}

// Stretch has no meaning while the control sizes itself to the GIF: its box is cleared at
// every change of Autosize, and greyed while Autosize is ticked.
void File::chkautosize_Click() {
    Changed(true);
    mPropChanged[2] = true;
    const bool sizing = chkAutosize().Value() == 1;
    chkStretch().Value(0);
    chkStretch().Enabled(!sizing);
}

void File::chkStretch_Click() {
    Changed(true);
}

// The control is not touched: the clear reaches it at Apply.
void File::cmdClear_Click() {
    Changed(true);
    labGifVersion().Caption(u"");
    txtGifComment().Text(u"");
    labFrames().Caption(u"0");
    labGifFile().Caption(GifFileNone);
    mFileData = {};
    mPropChanged[0] = true;
}

}  // namespace mottlet
