#pragma once
// What the dialog calls hand to the run time's backend when no native dialog runs (headless):
// one request per call, holding the live record and a copy of everything the record carried as
// it was passed. A test's dialog script looks at `passed` and answers as the user would, through
// the answer operations, which write into the record exactly what the native dialogs write.
//
//   h.onDialog([&](forms::DialogRequest& r) {
//       auto& d = dynamic_cast<dialogs::FileDialogRequest&>(r);
//       seen = d.passed;
//       return d.choose("/tmp/gifs/spin.gif");   // false: the dialog was cancelled
//   });
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/ChooseColor.h"
#include "platform/dialogs/ChooseFont.h"
#include "platform/dialogs/OpenFileName.h"
#include "platform/dialogs/PrintDlg.h"
#include "platform/forms/Backend.h"

namespace platform::dialogs {

// Open and save: "GetOpenFileName", "GetSaveFileName".
class FileDialogRequest final : public forms::DialogRequest {
  public:
    struct Passed {
        OPENFILENAMEA record;
        // Every byte of each area the record pointed to; nullopt for a null address.
        std::optional<std::string> filter, customFilter, file, fileTitle, initialDir, title, defExt;
    };

    FileDialogRequest(OPENFILENAMEA& record, bool save);
    std::string_view kind() const override { return save ? "GetSaveFileName" : "GetOpenFileName"; }

    // The user confirms `path` (a typed name without an extension gets the default one). False
    // when the path does not fit the record's buffer, as the dialog then fails.
    bool choose(std::string_view path);
    // Several files of one folder (OFN_ALLOWMULTISELECT).
    bool chooseSeveral(std::string_view folder, const std::vector<std::string>& names);

    OPENFILENAMEA& record;
    const bool save;
    const Passed passed;
};

// "ChooseColor".
class ColorDialogRequest final : public forms::DialogRequest {
  public:
    struct Passed {
        CHOOSECOLORA record;
        std::vector<COLORREF> customColors;  // as many as the record's area held
    };

    explicit ColorDialogRequest(CHOOSECOLORA& record);
    std::string_view kind() const override { return "ChooseColor"; }

    bool choose(COLORREF color);
    // The custom colours as the dialog leaves them (the user may edit them).
    void setCustomColor(int index, COLORREF color);

    CHOOSECOLORA& record;
    const Passed passed;
};

// What the user picks in the font dialog.
struct FontChoice {
    std::string faceName;  // "ANSI" (UTF-8); cut to 31 bytes in the record
    std::int32_t pointTenths = 100;
    std::int32_t weight = 400;  // 700 bold
    bool italic = false;
    bool underline = false;  // the effects: with CF_EFFECTS only
    bool strikeOut = false;
    COLORREF color = 0;
};

// "ChooseFont".
class FontDialogRequest final : public forms::DialogRequest {
  public:
    struct Passed {
        CHOOSEFONTA record;
        std::optional<LOGFONTA> logFont;  // nullopt when the record named none
    };

    explicit FontDialogRequest(CHOOSEFONTA& record);
    std::string_view kind() const override { return "ChooseFont"; }

    bool choose(const FontChoice& font);

    CHOOSEFONTA& record;
    const Passed passed;
};

// What the user picks in the print dialog.
struct PrintChoice {
    std::u16string deviceName;
    std::int16_t orientation = 1;
    std::int16_t duplex = 1;
    std::int16_t copies = 1;
};

// "PrintDlg".
class PrintDialogRequest final : public forms::DialogRequest {
  public:
    struct Passed {
        PRINTDLGA record;
        // The two blocks' bytes when the dialog opened; nullopt for a handle naming no block.
        std::optional<std::string> devMode, devNames;
    };

    explicit PrintDialogRequest(PRINTDLGA& record);
    std::string_view kind() const override { return "PrintDlg"; }

    // Writes the choice into the record's blocks, replacing a block that is missing or too
    // small (and freeing the one it replaces). The driver and port come from the installed
    // printer of that name, when there is one.
    bool choose(const PrintChoice& choice);

    PRINTDLGA& record;
    const Passed passed;
};

// "WinHelp": a test may play the help engine; the result is the call's.
class HelpRequest final : public forms::DialogRequest {
  public:
    HelpRequest(HWND hwnd, const char* file, UINT command, std::uint32_t data);
    std::string_view kind() const override { return "WinHelp"; }

    HWND hwnd = 0;
    std::optional<std::string> file;
    UINT command = 0;
    std::uint32_t data = 0;
};

// The answers, shared by the native dialogs and the scripted ones.
bool writeChosenFile(OPENFILENAMEA& record, std::string_view path);
bool writeChosenFiles(OPENFILENAMEA& record, std::string_view folder,
                      const std::vector<std::string>& names);
bool writeChosenFont(CHOOSEFONTA& record, const FontChoice& font);
bool writeChosenPrinter(PRINTDLGA& record, const PrintChoice& choice);

// The pairs of a filter list (description, pattern), in order.
std::vector<std::pair<std::string, std::string>> filterPairs(const OPENFILENAMEA& record);
// The printer the record's blocks name (DEVNAMES first, else DEVMODE) and its settings.
PrintChoice printerOfRecord(const PRINTDLGA& record);

}  // namespace platform::dialogs
