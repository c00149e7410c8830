#pragma once
// The property page File: the design-time editor of a MottletView. It shows what the first
// selected control holds, lets the user choose a GIF file or clear the GIF, and writes the
// changes to that control when the sheet is applied. It reaches the control only by member name
// through its dispatch interface, and holds no reference to it between calls.
#include <array>

#include "platform/com/GenericDispatch.h"
#include "platform/com/Variant.h"
#include "platform/forms/PropertyPage.h"

namespace platform::forms {
class CheckBox;
class Label;
class TextBox;
}  // namespace platform::forms

namespace mottlet {

class File : public platform::forms::PropertyPageImpl<File> {
  public:
    File();

    static const platform::forms::PropertyPageClass& pageClass();
    static const platform::com::DispatchTable& dispatchTable();

    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;

    void chkEnabled_Click();
    void chkautosize_Click();
    void chkStretch_Click();
    void cmdClear_Click();
    void cmdGifFile_Click();

  private:
    // Shows the stream's frame count, version and comment when the page's own walk over it
    // reaches the trailer; otherwise changes nothing and returns false.
    bool ReadGifInfo(const platform::com::ByteArray& bytes);

    platform::forms::Label& labGifFile();
    platform::forms::Label& labFrames();
    platform::forms::Label& labGifVersion();
    platform::forms::TextBox& txtGifComment();
    platform::forms::CheckBox& chkEnabled();
    platform::forms::CheckBox& chkAutosize();
    platform::forms::CheckBox& chkStretch();

    // The bytes of the last file the browse button accepted.
    platform::com::ByteArray mFileData;
    // 0: a file was accepted or the GIF cleared; 1: Enabled's box changed; 2: Autosize's box
    // changed. Never reset: every later Apply assigns those members again.
    std::array<bool, 3> mPropChanged{};
};

}  // namespace mottlet
