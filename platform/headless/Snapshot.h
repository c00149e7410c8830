#pragma once
// Headless snapshots: an element tree painted into an image in memory (the renderer's own
// code, no display), whose pixels tests read as 0x00BBGGRR colours, and which goes to and from
// PNG files.
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Types.h"
#include "platform/render/Element.h"

namespace platform::headless {

class SnapshotAccess;

class Snapshot {
public:
    // The root painted at its own size in pixels (15 twips each).
    static Snapshot of(const render::Element& root);
    // Reads a PNG file; nothing for a missing or damaged file.
    static std::optional<Snapshot> loadPng(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row after row, top row first.
    const std::vector<gdi::COLORREF>& pixels() const { return pixels_; }
    // CLR_INVALID outside the image.
    gdi::COLORREF pixel(int x, int y) const;
    // The smallest rectangle inside `area` holding every pixel that is not `background`;
    // nothing when all of them are.
    std::optional<gdi::Rect> inkBounds(const gdi::Rect& area, gdi::COLORREF background) const;

    bool savePng(const std::string& path) const;

private:
    friend class SnapshotAccess;
    int width_ = 0;
    int height_ = 0;
    std::vector<gdi::COLORREF> pixels_;
};

// Paints the root and writes it as a PNG file; false when the file cannot be written.
bool savePng(const render::Element& root, const std::string& path);

}  // namespace platform::headless
