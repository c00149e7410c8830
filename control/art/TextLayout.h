#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <string_view>

namespace mottlet::art {

// The faces the pictures use; all installed with the project's fonts.
inline constexpr const char* kSongFace = "AR PL UMing CN";
inline constexpr const char* kKaiFace = "AR PL UKai CN";
inline constexpr const char* kSansFace = "Liberation Sans";
inline constexpr const char* kSerifFace = "Liberation Serif";

struct Font {
    std::string family = kSansFace;
    double pixels = 12;  // em size in pixels
    bool bold = false;
    bool italic = false;
};

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Text laid out by pango for a cairo context, on one line unless wrapped. Hinting and antialiasing
// are fixed here, not taken from the desktop, so that a picture comes out the same on every run.
class TextLayout {
  public:
    TextLayout(cairo_t* cr, std::string_view utf8, const Font& font);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Extents relative to the layout's top-left corner.
    Box ink() const;
    Box logical() const;
    double baseline() const;

    // Wraps the text at the given width in pixels, between words or, for Chinese, characters.
    void wrapAt(double width);

    // Adds the glyph outlines to the current path with the layout's top-left at (x, y).
    void path(double x, double y) const;
    // Draws the text in the current source with the layout's top-left at (x, y).
    void show(double x, double y) const;

    // Top-left position that centres the ink box on (cx, cy).
    double inkCentreLeft(double cx) const;
    double inkCentreTop(double cy) const;

  private:
    cairo_t* mCr = nullptr;
    PangoLayout* mLayout = nullptr;
};

}  // namespace mottlet::art
