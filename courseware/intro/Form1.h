#pragma once
// The intro screen: its load starts the intro sound and loads the demonstration screen hidden;
// its one button plays the go-on sound, closes the intro and shows the demonstration screen.
#include "platform/forms/Forms.h"

namespace velmora {

class Form1 : public platform::forms::Form {
public:
    Form1();
    void Form_Load() override;
    void AresButton1_Click();

private:
    void music1();
};

}  // namespace velmora
