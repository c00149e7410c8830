// Actions 3 (colour) and 4 (font).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "control/dialogs/CommDlg.h"
#include "control/dialogs/DlgLib.h"
#include "control/dialogs/ScopeExit.h"
#include "platform/com/NumberText.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/dialogs/Address32.h"
#include "platform/kernel/Modules.h"

namespace mottlet {

using platform::com::raiseError;
using platform::dialogs::Pin;

namespace {

// The last flag makes the dialog start from the LOGFONT filled in below; the effects flag offers
// strikeout, underline and colour.
constexpr dlg::DWORD kFontFlags = platform::dialogs::CF_SCREENFONTS |
                                  platform::dialogs::CF_EFFECTS |
                                  platform::dialogs::CF_INITTOLOGFONTSTRUCT;

// The test is written as a negated range so that NaN, which fails every comparison, also raises
// overflow. The fraction is cut off, not rounded.
std::int32_t toLong(double v) {
    if (!(v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()))
        raiseError(platform::com::errOverflow);
    return static_cast<std::int32_t>(v);
}

}  // namespace

// Shows the colour dialog starting from mRGBResult and stores the choice back there. A zero
// result, which includes the user cancelling, raises an error and leaves the stored colour alone.
void CommDlg::colorAction() {
    // Made afresh for each action: what the user changes in them is dropped.
    std::array<dlg::COLORREF, platform::dialogs::kCustomColors> custom;
    custom.fill(0xFFFFFFFFu);
    Pin customPin(custom);

    platform::dialogs::CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    // Must come before mOwner is read, as in fontAction.
    applyOwnerRule();
    cc.hwndOwner = mOwner;
    cc.hInstance = platform::kernel::thisModule();
    cc.lpCustColors = customPin.as<dlg::COLORREF>();
    cc.Flags = static_cast<dlg::DWORD>(mFlags);
    cc.rgbResult = static_cast<dlg::COLORREF>(mRGBResult);

    gDlgResult = DlgLib().ChooseColorA(&cc);
    if (gDlgResult == 0) raiseError(platform::com::errInvalidProcedureCall);
    mRGBResult = static_cast<std::int32_t>(cc.rgbResult);
}

// Fills a LOGFONT from the font properties, shows the font dialog, and copies the choice back. The
// properties change only after the dialog succeeds, and the face name is settled last by creating
// the chosen font.
void CommDlg::fontAction() {
    dlg::LOGFONTA lf{};
    std::string face = platform::com::toAnsi(text(mFontName));
    // Uses >= to leave room for the closing zero, which the zeroed structure already supplies
    // after the copied bytes.
    if (face.size() >= sizeof lf.lfFaceName) raiseError(platform::com::errSubscriptOutOfRange);
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    // A size of 10 gives a height of 13; a size of 12 gives 15.6, which rounds to 16.
    lf.lfHeight = toLong(platform::com::roundHalfEven(mFontSize * 1.3));
    lf.lfItalic = mItalic ? 1 : 0;
    lf.lfUnderline = mUnderline ? 1 : 0;
    lf.lfStrikeOut = mStrikeThru ? 1 : 0;
    lf.lfWeight = mBold ? 700 : 0;
    Pin lfPin(&lf, sizeof lf);

    applyOwnerRule();
    platform::dialogs::CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = mOwner;
    // Kept in a local so that the context is released against the same window it was obtained for.
    const dlg::HWND owner = mOwner;
    const dlg::HDC dc = DlgLib().GetDC(owner);
    ScopeExit releaseDC([&] { DlgLib().ReleaseDC(owner, dc); });
    cf.hDC = dc;
    cf.lpLogFont = lfPin.as<dlg::LOGFONTA>();
    // Screen fonts with effects, from the record: whatever `flags` holds, -1 included.
    cf.Flags = kFontFlags;
    cf.rgbColors = static_cast<dlg::COLORREF>(mRGBResult);
    // The dialog counts in tenths of a point, so 12 goes in as 120 and is divided by 10 on the way
    // back.
    cf.iPointSize = toLong(static_cast<double>(mFontSize) * 10.0);
    cf.nFontType = platform::dialogs::SCREEN_FONTTYPE;

    gDlgResult = DlgLib().ChooseFontA(&cf);
    if (gDlgResult == 0) raiseError(platform::com::errInvalidProcedureCall);

    mItalic = lf.lfItalic != 0;
    mUnderline = lf.lfUnderline != 0;
    mStrikeThru = lf.lfStrikeOut != 0;
    mFontSize = cf.iPointSize / 10;
    mRGBResult = static_cast<std::int32_t>(cf.rgbColors);
    // Bold is read from the font type the dialog reports, not from lf.lfWeight.
    mBold = (cf.nFontType & platform::dialogs::BOLD_FONTTYPE) != 0;

    // The face name is the one the created font really has.
    const dlg::HFONT font = DlgLib().CreateFontIndirectA(&lf);
    // The other properties are already updated at this point; only the name keeps its old value.
    if (font == 0) return;
    const dlg::HGDIOBJ replaced = DlgLib().SelectObject(dc, font);
    // Puts the earlier font back before deleting this one, as a font must not be deleted while
    // selected. Declared after releaseDC, it runs first, while the context is still held.
    ScopeExit releaseFont([&] {
        if (replaced) DlgLib().SelectObject(dc, replaced);
        DlgLib().DeleteObject(font);
    });
    char faceName[80] = {};
    // Replaces the dialog's result in gDlgResult with the length of the face name. The limit of 79
    // is one less than the buffer.
    gDlgResult = DlgLib().GetTextFaceA(dc, 79, faceName);
    // A context that reports no face leaves the name as it was rather than emptying it.
    if (gDlgResult > 0)
        mFontName = platform::com::fromAnsi(
            std::string_view(faceName, static_cast<std::size_t>(std::min(gDlgResult, 79))));
}

}  // namespace mottlet
