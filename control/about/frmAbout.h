#pragma once
// The About box of the control library. ShowAbout, which the control's ShowAboutBox runs, shows
// it modally and returns once it has been closed, by "&OK" or by its close box.
#include <cstdint>
#include <string>

#include "platform/forms/Form.h"

namespace platform::forms {
class Label;
}

namespace mottlet {

class frmAbout : public platform::forms::Form {
  public:
    frmAbout();

    void Form_Load() override;
    void Command1_Click();
    void Label5_Click();

    // Opens the user's mail program on the address, the window as its owner.
    void OpenMailAddr(std::u16string MailAddr, std::int32_t frmHWnd);

  private:
    platform::forms::Label& Label5();
};

// Makes the library's one default instance of the form, shows it modally with no owner, and
// empties the instance again once it has been unloaded: every call shows a fresh form.
void ShowAbout();

}  // namespace mottlet
