/*
 * Carries dialog calls as request objects and writes the answers back into the callers' records.
 * The file, colour, font and print requests keep a reference to the live record and, in `passed`,
 * a copy taken at construction, so answering never changes what a test sees there. The file, font
 * and print answers go through free functions that need only the record, while colour answers are
 * written directly. Printer settings travel in two global memory blocks, which are copied out,
 * changed and written back, and printerOfRecord reads the same layout again.
 */
#include "platform/dialogs/DialogRequests.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/com/Strings.h"
#include "platform/dialogs/Printers.h"
#include "platform/kernel/FileExists.h"
#include "platform/kernel/GlobalMemory.h"

namespace platform::dialogs {

namespace {

// The longest start of `text` of at most `bytes` bytes that ends on a whole character.
std::string_view cutUtf8(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // text[n] is the first byte left out. If it continues a character, the cut would split that
    // character, so n moves back to its lead byte: "aé" (3 bytes) cut to 2 gives "a".
    std::size_t n = bytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

// Both kinds of slash end a folder; a path without one is all name and gives 0.
std::size_t nameStart(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Copies the block so that it is locked only during the copy. A size of zero and a failed lock
// both give nullopt.
std::optional<std::string> blockBytes(HGLOBAL block) {
    std::size_t size = kernel::GlobalSize(block);
    void* p = size ? kernel::GlobalLock(block) : nullptr;
    if (!p) return std::nullopt;
    std::string bytes(static_cast<const char*>(p), size);
    kernel::GlobalUnlock(block);
    return bytes;
}

// Writes `bytes` into the block at `handle`, or into a new block when that one is missing or
// smaller (the old block is freed then). False when no block can be had.
bool writeBlock(HGLOBAL& handle, std::string_view bytes, bool keepRest) {
    HGLOBAL target = handle;
    if (kernel::GlobalSize(target) < bytes.size()) {
        target = kernel::GlobalAlloc(kernel::GHND, bytes.size());
        if (!target) return false;
        // A new block holds nothing of the old one worth keeping, so it is cleared as a whole.
        keepRest = false;
    }
    auto* p = static_cast<char*>(kernel::GlobalLock(target));
    if (!p) {
        // Only a block allocated here is freed; the caller's own block stays with its handle.
        if (target != handle) kernel::GlobalFree(target);
        return false;
    }
    // The block may be larger than `bytes`, so its full size is cleared, not just the part copied
    // over.
    if (!keepRest) std::memset(p, 0, kernel::GlobalSize(target));
    std::memcpy(p, bytes.data(), bytes.size());
    kernel::GlobalUnlock(target);
    // The old block goes only once the new one is filled, so a failure above leaves the caller's
    // handle and block as they were.
    if (target != handle) {
        if (handle) kernel::GlobalFree(handle);
        handle = target;
    }
    return true;
}

// An exact match wins wherever it stands in the list; otherwise the first name equal but for case
// is taken, and nullptr means neither was found.
const Printer* installedPrinter(std::u16string_view name) {
    const Printer* caseBlind = nullptr;
    for (const Printer& p : Printers()) {
        if (p.DeviceName() == name) return &p;
        if (!caseBlind && com::equalsNoCase(p.DeviceName(), name)) caseBlind = &p;
    }
    return caseBlind;
}

}  // namespace

// --- open and save ---

FileDialogRequest::FileDialogRequest(OPENFILENAMEA& r, bool s)
    : record(r),
      save(s),
      passed{r,
             pinnedArea(r.lpstrFilter),
             pinnedArea(r.lpstrCustomFilter),
             pinnedArea(r.lpstrFile),
             pinnedArea(r.lpstrFileTitle),
             pinnedArea(r.lpstrInitialDir),
             pinnedArea(r.lpstrTitle),
             pinnedArea(r.lpstrDefExt)} {}

bool FileDialogRequest::choose(std::string_view path) {
    return writeChosenFile(record, path);
}

bool FileDialogRequest::chooseSeveral(std::string_view folder,
                                      const std::vector<std::string>& names) {
    return writeChosenFiles(record, folder, names);
}

bool writeChosenFile(OPENFILENAMEA& record, std::string_view chosen) {
    std::string path(chosen);
    std::size_t start = nameStart(path);
    // The search for a dot starts at the name, so one in a folder does not count: "/tmp/v1.2/spin"
    // with default "gif" becomes "/tmp/v1.2/spin.gif". A file that exists without an extension
    // keeps its name.
    if (path.find('.', start) == std::string::npos && !kernel::fileExists(std::string_view(path))) {
        std::string ext = pinnedText(record.lpstrDefExt).value_or("");
        // The default extension may be given as "gif" or ".gif"; both add a single dot.
        if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
        if (!ext.empty()) path += "." + ext;
    }
    // Returns before the title and the offsets are touched, so they change only when the path was
    // written.
    if (!writePinnedText(record.lpstrFile.address, record.nMaxFile, path)) return false;
    std::string_view title = std::string_view(path).substr(start);
    if (record.lpstrFileTitle && record.nMaxFileTitle > 0) {
        // The title may use no more than both the stated size and the bytes really there. Unlike
        // the path, a long title is cut, with one byte kept for the closing zero.
        std::size_t room = std::min<std::size_t>(record.nMaxFileTitle,
                                                 pinnedBytes(record.lpstrFileTitle.address).size());
        if (room > 0)
            writePinnedText(record.lpstrFileTitle.address, room, cutUtf8(title, room - 1));
    }
    // A dot before the name belongs to a folder and is ignored. For "/tmp/v1.2/spin.gif" the name
    // starts at 10 and the extension at 15; without an extension the offset is the path's length,
    // where the zero byte stands. Both fields have 16 bits, hence the limit.
    auto dot = path.rfind('.');
    record.nFileOffset = static_cast<WORD>(std::min<std::size_t>(start, 0xFFFF));
    record.nFileExtension = static_cast<WORD>(std::min<std::size_t>(
        dot != std::string::npos && dot >= start ? dot + 1 : path.size(), 0xFFFF));
    return true;
}

bool writeChosenFiles(OPENFILENAMEA& record, std::string_view folder,
                      const std::vector<std::string>& names) {
    if (names.empty()) return false;
    // A single name is written as one full path, not as a list, and so also gets the default
    // extension and the title.
    if (names.size() == 1) {
        std::string path(folder);
        if (!path.empty() && path.back() != '/') path += '/';
        return writeChosenFile(record, path + names[0]);
    }
    // Folder "/tmp" with a.gif and b.gif gives "/tmp", "a.gif" and "b.gif", each followed by a
    // zero byte, and nFileOffset 5, the start of the first name.
    std::string list(folder);
    list += '\0';
    for (const auto& n : names) {
        list += n;
        list += '\0';
    }
    // The list ends in one more zero byte, which writePinnedText adds.
    if (!writePinnedText(record.lpstrFile.address, record.nMaxFile, list)) return false;
    record.nFileOffset = static_cast<WORD>(std::min<std::size_t>(folder.size() + 1, 0xFFFF));
    record.nFileExtension = 0;
    return true;
}

std::vector<std::pair<std::string, std::string>> filterPairs(const OPENFILENAMEA& record) {
    std::vector<std::pair<std::string, std::string>> pairs;
    auto area = pinnedArea(record.lpstrFilter);
    if (!area) return pairs;
    std::vector<std::string> texts;
    std::size_t pos = 0;
    // A text ends at a zero byte or at the end of the area, so a list without its closing zero is
    // still read within bounds.
    while (pos < area->size()) {
        std::size_t end = area->find('\0', pos);
        if (end == std::string::npos) end = area->size();
        if (end == pos) break;  // the empty text that ends the list
        texts.push_back(area->substr(pos, end - pos));
        pos = end + 1;
    }
    // A last description without a pattern is dropped: three texts give one pair.
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        pairs.emplace_back(texts[i], texts[i + 1]);
    return pairs;
}

// --- colour ---

ColorDialogRequest::ColorDialogRequest(CHOOSECOLORA& r)
    : record(r), passed{r, [&] {
                            auto c = pinned(r.lpCustColors);
                            return std::vector<COLORREF>(c.begin(), c.end());
                        }()} {}

bool ColorDialogRequest::choose(COLORREF color) {
    // Keeps the three colour bytes and clears the top one: 0xFF102030 is stored as 0x00102030.
    record.rgbResult = color & 0x00FFFFFFu;
    return true;
}

void ColorDialogRequest::setCustomColor(int index, COLORREF color) {
    // Writes into the caller's own array; an index outside it is ignored, and `passed` keeps the
    // earlier colours.
    auto c = pinned(record.lpCustColors);
    if (index >= 0 && static_cast<std::size_t>(index) < c.size())
        c[static_cast<std::size_t>(index)] = color;
}

// --- font ---

FontDialogRequest::FontDialogRequest(CHOOSEFONTA& r)
    : record(r), passed{r, [&]() -> std::optional<LOGFONTA> {
                            auto lf = pinned(r.lpLogFont);
                            if (lf.empty()) return std::nullopt;
                            return lf[0];
                        }()} {}

bool FontDialogRequest::choose(const FontChoice& font) {
    return writeChosenFont(record, font);
}

bool writeChosenFont(CHOOSEFONTA& record, const FontChoice& font) {
    auto lfs = pinned(record.lpLogFont);
    // Checked before anything is written, so a refusal leaves both the record and its LOGFONT
    // unchanged.
    if (lfs.empty() || font.pointTenths <= 0) return false;
    LOGFONTA& lf = lfs[0];
    // Saved because the reset below clears the whole LOGFONT, while FontChoice has no character
    // set to put back. The reset also supplies the zero byte after the face name. As for the
    // height, 120 tenths of a point become 120 * 96 / 720 = 16 pixels, stored as -16; the minus
    // sign marks a character height rather than a cell height.
    std::uint8_t charset = lf.lfCharSet;
    lf = LOGFONTA{};
    // The character height in pixels, 96 to the inch.
    lf.lfHeight = -static_cast<std::int32_t>(std::lround(font.pointTenths * 96.0 / 720.0));
    lf.lfWeight = font.weight;
    lf.lfItalic = font.italic ? 1 : 0;
    // Without CF_EFFECTS underline and strikeout are written as off, and the record's colour stays
    // as the caller set it.
    bool effects = (record.Flags & CF_EFFECTS) != 0;
    lf.lfUnderline = effects && font.underline ? 1 : 0;
    lf.lfStrikeOut = effects && font.strikeOut ? 1 : 0;
    lf.lfCharSet = charset;
    auto face = cutUtf8(font.faceName, sizeof lf.lfFaceName - 1);
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    record.iPointSize = font.pointTenths;
    if (effects) record.rgbColors = font.color & 0x00FFFFFFu;
    WORD type = SCREEN_FONTTYPE;
    // Any weight from 600 up is reported as bold, not just 700.
    type |= font.weight >= 600 ? BOLD_FONTTYPE : REGULAR_FONTTYPE;
    if (font.italic) type |= ITALIC_FONTTYPE;
    record.nFontType = type;
    return true;
}

// --- print ---

PrintDialogRequest::PrintDialogRequest(PRINTDLGA& r)
    : record(r), passed{r, blockBytes(r.hDevMode), blockBytes(r.hDevNames)} {}

bool PrintDialogRequest::choose(const PrintChoice& choice) {
    return writeChosenPrinter(record, choice);
}

bool writeChosenPrinter(PRINTDLGA& record, const PrintChoice& choice) {
    std::string device = com::toAnsi(choice.deviceName);
    std::string driver, port;
    // A name that matches no installed printer is still accepted; driver and port are then empty
    // texts.
    if (const Printer* p = installedPrinter(choice.deviceName)) {
        driver = com::toAnsi(p->DriverName());
        port = com::toAnsi(p->Port());
    }

    DEVMODEA dm;
    // Starting from the old settings keeps those the choice does not cover, such as the paper
    // size. A block too small for a whole DEVMODEA is not read, and the defaults apply.
    if (auto old = blockBytes(record.hDevMode); old && old->size() >= sizeof dm)
        std::memcpy(&dm, old->data(), sizeof dm);
    // Cleared first so that no tail of a longer old name remains and a zero byte always follows
    // the new one.
    std::memset(dm.dmDeviceName, 0, sizeof dm.dmDeviceName);
    auto name = cutUtf8(device, sizeof dm.dmDeviceName - 1);
    std::memcpy(dm.dmDeviceName, name.data(), name.size());
    dm.dmSize = sizeof dm;
    // Added to the bits already there, so old settings stay marked as present.
    dm.dmFields |= DM_ORIENTATION | DM_COPIES | DM_DUPLEX;
    dm.dmOrientation = choice.orientation;
    dm.dmCopies = choice.copies;
    dm.dmDuplex = choice.duplex;
    // Keeping the rest preserves whatever follows the 122 bytes in a larger block, in step with
    // the dmDriverExtra carried over in dm.
    if (!writeBlock(record.hDevMode,
                    std::string_view(reinterpret_cast<const char*>(&dm), sizeof dm), true))
        return false;

    std::string names = driver + '\0' + device + '\0' + port + '\0';
    // The 8 bytes are the four 16-bit fields ahead of the names. Offsets have 16 bits too, so a
    // larger total is refused.
    std::size_t total = 8 + names.size();
    if (total > 0xFFFF) return false;
    std::string dn(std::max(total, sizeof(DEVNAMES)), '\0');
    // Stores a 16-bit value low byte first, the order printerOfRecord reads.
    auto put16 = [&](std::size_t at, std::size_t v) {
        dn[at] = static_cast<char>(v & 0xFF);
        dn[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    // With driver "PS", device "Lab" and port "lpd" the offsets are 8, 11 and 15: each adds the
    // text before it and its zero byte.
    put16(0, 8);
    put16(2, 8 + driver.size() + 1);
    put16(4, 8 + driver.size() + 1 + device.size() + 1);
    put16(6, 0);
    std::memcpy(dn.data() + 8, names.data(), names.size());
    if (!writeBlock(record.hDevNames, dn, false)) return false;

    // nCopies is unsigned, so a negative count becomes 0 instead of a huge number.
    record.nCopies = static_cast<WORD>(std::max<std::int16_t>(choice.copies, 0));
    return true;
}

PrintChoice printerOfRecord(const PRINTDLGA& record) {
    PrintChoice c;
    // DEVNAMES goes first because it holds the full device name, while DEVMODE has room for only
    // 32 bytes. An offset beyond the block leaves the name empty, and the DEVMODE name is used
    // instead.
    if (auto dn = blockBytes(record.hDevNames); dn && dn->size() >= 8) {
        std::size_t at =
            static_cast<unsigned char>((*dn)[2]) | (static_cast<unsigned char>((*dn)[3]) << 8);
        if (at < dn->size()) {
            std::size_t end = dn->find('\0', at);
            c.deviceName = com::fromAnsi(
                dn->substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
    }
    // Read even when the name is already known, since orientation, duplex and copies are found
    // only here.
    if (auto bytes = blockBytes(record.hDevMode); bytes && bytes->size() >= sizeof(DEVMODEA)) {
        DEVMODEA dm;
        std::memcpy(&dm, bytes->data(), sizeof dm);
        if (c.deviceName.empty()) {
            // strnlen stops at the field's end, as a name filling all 32 bytes has no zero byte.
            std::string name(dm.dmDeviceName, strnlen(dm.dmDeviceName, sizeof dm.dmDeviceName));
            while (!name.empty() && name.back() == ' ') name.pop_back();
            c.deviceName = com::fromAnsi(name);
        }
        // Values outside the known ranges, such as the 0 of an unset field, leave PrintChoice's
        // default of 1.
        if (dm.dmOrientation == 1 || dm.dmOrientation == 2) c.orientation = dm.dmOrientation;
        if (dm.dmDuplex >= 1 && dm.dmDuplex <= 3) c.duplex = dm.dmDuplex;
        if (dm.dmCopies > 0) c.copies = dm.dmCopies;
    }
    return c;
}

// --- help ---

HelpRequest::HelpRequest(HWND h, const char* f, UINT c, std::uint32_t d)
    : hwnd(h), file(f ? std::optional<std::string>(f) : std::nullopt), command(c), data(d) {}

}  // namespace platform::dialogs
