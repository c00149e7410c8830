#include "control/view/MottletView.h"

#include <cmath>

#include "control/typelib/MottletTypeLib.h"
#include "control/view/AboutBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

FORMS_DECLARE_SOURCE(MottletView);

namespace mottlet {

namespace {
const platform::forms::FormSource* designer() { return &formSource_MottletView(); }
}  // namespace

const platform::forms::UserControlClass& MottletView::controlClass() {
    static const platform::forms::UserControlClass c{&mottletTypeLib, u"MottletView", &designer,
                                                     {CLSID_File}};
    return c;
}

MottletView::MottletView() : UserControlImpl(controlClass()) {
    // A table that does not fit the interface fails here, on the first control made.
    (void)dispatchTable();
    FORMS_HANDLE(Timer1, Timer);
}

MottletView::~MottletView() = default;

platform::forms::Timer& MottletView::Timer1() { return control<platform::forms::Timer>(u"Timer1"); }

platform::forms::PictureBox& MottletView::Picture1() {
    return control<platform::forms::PictureBox>(u"Picture1");
}

void MottletView::UserControl_Initialize() {
    // The decoder's shift tables and reader are set up by its own construction.
    CacheViewSize();
}

void MottletView::UserControl_Terminate() {
    if (mMemDCActive) ReleaseAnimationSurface();
}

void MottletView::ShowAboutBox() {
    if (AboutBoxProcedure show = AboutBox()) show();
}

}  // namespace mottlet
