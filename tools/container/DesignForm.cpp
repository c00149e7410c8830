/*
 * Builds a form from text it holds itself, puts it in design mode and keeps its close box from
 * unloading it.
 */
#include "tools/container/DesignForm.h"

namespace mottlet::container {

detail::OwnedSource::OwnedSource(std::string name, std::string text)
    : ownedName_(std::move(name)),
      ownedText_(std::move(text)),
      ownedSource_{ownedName_, ownedText_, {}} {}

DesignForm::DesignForm(std::string name, std::string text)
    : OwnedSource(std::move(name), std::move(text)), Form(ownedSource_) {
    // Set in the constructor, so it is in force before load() is called.
    setUserMode(false);
}

void DesignForm::Form_QueryUnload(short& Cancel, short UnloadMode) {
    // Other unload modes leave Cancel alone, so unloading from code is not stopped here.
    if (UnloadMode == platform::forms::vbFormControlMenu) Cancel = 1;
}

std::string DesignForm::emptyFormData() {
    return "begin Form Form1\n"
           "  Caption = \"Form1\"\n"
           "  ControlBox = False\n"
           "  StartUpPosition = 0\n"
           "  Left = 6300\n"
           "  Top = 300\n"
           "  ClientWidth = 6000\n"
           "  ClientHeight = 4500\n"
           "end\n";
}

}  // namespace mottlet::container
