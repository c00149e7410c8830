#include "control/about/frmAbout.h"

#include "control/about/ShellLib.h"
#include "platform/com/Strings.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"

FORMS_DECLARE_SOURCE(frmAbout);

namespace mottlet {

namespace forms = platform::forms;

namespace {
constexpr int SW_SHOWNORMAL = 1;
}

frmAbout::frmAbout() : Form(formSource_frmAbout()) {
    FORMS_HANDLE(Command1, Click);
    FORMS_HANDLE(Label5, Click);
}

forms::Label& frmAbout::Label5() {
    return control<forms::Label>(u"Label5");
}

// Centred on the screen by the form's outer size, whatever its design position.
void frmAbout::Form_Load() {
    const double screenWidth = forms::Screen().Width();
    const double screenHeight = forms::Screen().Height();
    Left(static_cast<float>((screenWidth - Width()) / 2));
    Top(static_cast<float>((screenHeight - Height()) / 2));
}

void frmAbout::Command1_Click() {
    forms::Unload(*this);
}

void frmAbout::Label5_Click() {
    OpenMailAddr(Label5().Caption(), hWnd());
}

// The address goes to the shell as it stands, after "MAILTO:"; what the shell answers is not
// looked at, so a desktop without a mail program shows nothing.
void frmAbout::OpenMailAddr(std::u16string MailAddr, std::int32_t frmHWnd) {
    const std::string file = platform::com::toAnsi(u"MAILTO:" + MailAddr);
    ShellLib().ShellExecuteA(frmHWnd, "OPEN", file.c_str(), "", "", SW_SHOWNORMAL);
}

void ShowAbout() {
    frmAbout& box = forms::instance<frmAbout>();
    box.Show(forms::vbModal);
    forms::releaseInstance<frmAbout>();
}

}  // namespace mottlet
