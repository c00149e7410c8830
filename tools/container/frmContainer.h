#pragma once
// The control test container: a design-time host. It places any registered control by its
// ProgID on a design form, selects one (a click on it, or "Next control"), shows the selected
// control's property sheet and its About box, lists the control's browsable properties from its
// type information and assigns edits through the control's own put, and saves and opens the
// design form's data, the controls' stored sets with it.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "tools/container/ControlMembers.h"
#include "tools/container/DesignForm.h"

namespace platform::forms {
class CommandButton;
class Label;
class OleControl;
class TextBox;
}  // namespace platform::forms

namespace mottlet::container {

class frmContainer : public platform::forms::Form {
  public:
    frmContainer();
    ~frmContainer() override;

    void Form_Load() override;
    void Form_Unload(short& Cancel) override;
    void cmdPlace_Click();
    void cmdNext_Click();
    void cmdProperties_Click();
    void cmdAbout_Click();
    void cmdSave_Click();
    void cmdOpen_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void labName_Click(short Index);
    void labValue_Click(short Index);
    void cmdSet_Click();
    void txtValue_KeyPress(short& KeyAscii);

    // The form the controls are placed on; null before the container is loaded.
    DesignForm* designForm() const { return design_.get(); }
    // The selected control; null when none is.
    platform::forms::OleControl* selectedControl() const;
    // The properties the list shows, in order.
    const std::vector<BrowsableProperty>& properties() const { return properties_; }

    // Places a control of the class on the design form and selects it; false (a box shown) when
    // it cannot be created.
    bool Place(const std::u16string& progId);
    void Select(const std::u16string& name);
    // Replaces the design form by one built from this form data; false (a box shown, the form
    // as it was) when the data cannot be loaded.
    bool ShowDesign(std::string text, std::string name);
    void SaveDesign(const std::string& path);
    bool OpenDesign(const std::string& path);

    static constexpr int kRows = 12;

  private:
    platform::forms::Label& labSelected();
    platform::forms::Label& labName(int i);
    platform::forms::Label& labValue(int i);
    platform::forms::Label& lblValue();
    platform::forms::TextBox& txtValue();
    platform::forms::TextBox& txtProgID();
    platform::forms::CommandButton& button(const char16_t* name);

    std::vector<platform::forms::OleControl*> PlacedControls() const;
    void ChooseRow(int property);
    void RefreshProperties();
    void RefreshButtons();
    std::string StartFolder() const;

    std::unique_ptr<DesignForm> design_;
    std::u16string selected_;
    std::vector<BrowsableProperty> properties_;
    int firstRow_ = 0;    // the property shown in row 0
    int chosen_ = -1;     // the property being edited
    std::string folder_;  // where the last form was saved or opened; the dialogs start there
};

}  // namespace mottlet::container
