// The kinds of control that form data can name.
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/PropertySheet.h"
#include "platform/forms/Line.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/Root.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

namespace platform::forms {

namespace {
// Ties a name in form data to a control class T; the factory hands the new control over as a
// Control, owned by the caller.
template <class T>
void kind(const char* name) {
    Root::registerKind(name, [](Root& r, Container& c, std::u16string n, std::optional<int> i) {
        return std::unique_ptr<Control>(new T(r, c, std::move(n), i));
    });
}

// The constructor does the registering as this file's static object is built, so registerKind runs
// during static initialisation, when statics of other files may not exist yet.
struct Registration {
    Registration() {
        kind<Timer>("Timer");
        kind<Label>("Label");
        kind<Line>("Line");
        kind<CheckBox>("CheckBox");
        kind<CommandButton>("CommandButton");
        kind<TextBox>("TextBox");
        kind<PictureBox>("PictureBox");
        kind<Image>("Image");
        // The name need not match the class: "Object" in form data creates an OleControl.
        kind<OleControl>("Object");
        kind<PageArea>("PageArea");
    }
} registration;
}  // namespace

}  // namespace platform::forms
