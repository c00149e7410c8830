#pragma once
// The common-dialog wrapper of the control library: the caller assigns the properties that the
// wanted dialog reads, assigns the dialog's number to Action (1 open, 2 save, 3 colour, 4 font,
// 5 print setup, 6 help), which returns when the dialog has closed, and reads the choice back.
//
//   auto dlg = makeCom<CommDlg>();
//   dlg->DialogTitle(u"Select Gif File");
//   dlg->Filter(u"GIF File|*.GIF");
//   dlg->Action(1);
//   if (dlg->FileName() != u"*.GIF") ...
//
// A cancelled open or save changes nothing; a cancelled colour, font or print dialog raises
// error 5. The class is private to the library: it is in no type library and no registry.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/GenericDispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

namespace mottlet {

// The class's dual interface; its operations stand in this order, each property's get before
// its put. Every put takes its argument by reference and only stores it.
struct ICommDlg : platform::com::IDispatch {
    static constexpr platform::com::IID iid =
        platform::com::makeGuid("{2EB5CD63-8D1D-4F36-BD1B-A782AFF1B06E}");
    using Base = platform::com::IDispatch;

    virtual bool Bold() = 0;
    virtual void Bold(const bool& bBold) = 0;
    virtual std::u16string DefaultExt() = 0;
    virtual void DefaultExt(const std::u16string& sDefExt) = 0;
    virtual std::u16string DialogTitle() = 0;
    virtual void DialogTitle(const std::u16string& sTitle) = 0;
    virtual std::u16string FileName() = 0;
    virtual void FileName(const std::u16string& sFileName) = 0;
    virtual std::u16string FileTitle() = 0;
    virtual void FileTitle(const std::u16string& sTitle) = 0;
    virtual std::u16string Filter() = 0;
    virtual void Filter(const std::u16string& sFilter) = 0;
    virtual std::int32_t FilterIndex() = 0;
    virtual void FilterIndex(const std::int32_t& lIndex) = 0;
    virtual std::int32_t flags() = 0;
    virtual void flags(const std::int32_t& lFlags) = 0;
    virtual std::u16string FontName() = 0;
    virtual void FontName(const std::u16string& sName) = 0;
    virtual std::int32_t FontSize() = 0;
    virtual void FontSize(const std::int32_t& lSize) = 0;
    virtual std::int32_t HelpCommand() = 0;
    virtual void HelpCommand(const std::int32_t& lCommand) = 0;
    virtual std::u16string HelpFile() = 0;
    virtual void HelpFile(const std::u16string& sFile) = 0;
    virtual std::u16string HelpKey() = 0;
    virtual void HelpKey(const std::u16string& sKey) = 0;
    virtual std::u16string InitDir() = 0;
    virtual void InitDir(const std::u16string& sDir) = 0;
    virtual void Action(const std::int16_t& mAction) = 0;
    virtual bool Italic() = 0;
    virtual void Italic(const bool& BItalic) = 0;
    virtual std::int32_t Owner() = 0;
    virtual void Owner(const std::int32_t& lOwner) = 0;
    virtual std::int32_t RGBResult() = 0;
    virtual void RGBResult(const std::int32_t& lValue) = 0;
    virtual bool StrikeThru() = 0;
    virtual void StrikeThru(const bool& bStrikethru) = 0;
    virtual bool Underline() = 0;
    virtual void Underline(const bool& bUnderline) = 0;
};

class CommDlg final
    : public platform::com::ComObject<platform::com::DispatchImpl<CommDlg, ICommDlg>> {
  public:
    bool Bold() override { return mBold; }
    void Bold(const bool& bBold) override { mBold = bBold; }
    std::u16string DefaultExt() override { return text(mDefaultExt); }
    void DefaultExt(const std::u16string& sDefExt) override { mDefaultExt = sDefExt; }
    std::u16string DialogTitle() override { return text(mDialogTitle); }
    void DialogTitle(const std::u16string& sTitle) override { mDialogTitle = sTitle; }
    std::u16string FileName() override { return text(mFileName); }
    void FileName(const std::u16string& sFileName) override { mFileName = sFileName; }
    std::u16string FileTitle() override { return text(mFileTitle); }
    void FileTitle(const std::u16string& sTitle) override { mFileTitle = sTitle; }
    std::u16string Filter() override { return text(mFilter); }
    void Filter(const std::u16string& sFilter) override { mFilter = sFilter; }
    std::int32_t FilterIndex() override { return mFilterIndex; }
    void FilterIndex(const std::int32_t& lIndex) override { mFilterIndex = lIndex; }
    std::int32_t flags() override { return mFlags; }
    void flags(const std::int32_t& lFlags) override { mFlags = lFlags; }
    std::u16string FontName() override { return text(mFontName); }
    void FontName(const std::u16string& sName) override { mFontName = sName; }
    std::int32_t FontSize() override { return mFontSize; }
    void FontSize(const std::int32_t& lSize) override { mFontSize = lSize; }
    std::int32_t HelpCommand() override { return mHelpCommand; }
    void HelpCommand(const std::int32_t& lCommand) override { mHelpCommand = lCommand; }
    std::u16string HelpFile() override { return text(mHelpFile); }
    void HelpFile(const std::u16string& sFile) override { mHelpFile = sFile; }
    std::u16string HelpKey() override { return text(mHelpKey); }
    void HelpKey(const std::u16string& sKey) override { mHelpKey = sKey; }
    std::u16string InitDir() override { return text(mInitDir); }
    void InitDir(const std::u16string& sDir) override { mInitDir = sDir; }
    void Action(const std::int16_t& mAction) override;
    bool Italic() override { return mItalic; }
    void Italic(const bool& BItalic) override { mItalic = BItalic; }
    std::int32_t Owner() override { return mOwner; }
    void Owner(const std::int32_t& lOwner) override { mOwner = lOwner; }
    std::int32_t RGBResult() override { return mRGBResult; }
    void RGBResult(const std::int32_t& lValue) override { mRGBResult = lValue; }
    bool StrikeThru() override { return mStrikeThru; }
    void StrikeThru(const bool& bStrikethru) override { mStrikeThru = bStrikethru; }
    bool Underline() override { return mUnderline; }
    void Underline(const bool& bUnderline) override { mUnderline = bUnderline; }

    static const platform::com::DispatchTable& dispatchTable();

  private:
    // A string that was never assigned has no text at all: the dialogs get a null pointer.
    using Text = std::optional<std::u16string>;
    static std::u16string text(const Text& t) { return t.value_or(u""); }

    void applyOwnerRule();
    void fileAction(std::int16_t action);
    void colorAction();
    void fontAction();
    void printAction();

    Text mFileName;
    Text mFileTitle;
    std::int32_t mOwner = 0;
    Text mDialogTitle;
    Text mFilter;
    Text mInitDir;
    Text mDefaultExt;
    std::int32_t mFilterIndex = 0;
    std::int32_t mFlags = 0;
    Text mHelpFile;
    std::int32_t mHelpCommand = 0;
    Text mHelpKey;
    std::int32_t mRGBResult = 0;
    bool mItalic = false;
    bool mUnderline = false;
    bool mStrikeThru = false;
    Text mFontName;
    std::int32_t mFontSize = 0;
    bool mBold = false;
};

}  // namespace mottlet
