#pragma once
// Looking at the display from outside the program: its windows by caption, its pixels, and
// screenshots kept as PNG files for people to look at.
#include <optional>
#include <string>

#include "platform/desktop/testing/GuiTest.h"
#include "platform/gdi/Types.h"

namespace velmora::testing {

using platform::desktop::testing::Screenshot;

struct WindowGeometry {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The visible top-level window whose title is exactly `caption`; nothing when there is none.
std::optional<WindowGeometry> findWindow(const std::string& caption);

Screenshot wholeScreen();
bool savePng(const Screenshot& shot, const std::string& path);

// Each of red, green and blue within `tolerance`.
bool near(platform::gdi::COLORREF a, platform::gdi::COLORREF b, int tolerance);
// The pixels of the rectangle within `tolerance` of `colour`.
int countNear(const Screenshot& shot, int x, int y, int width, int height,
              platform::gdi::COLORREF colour, int tolerance);

// A picture file's pixel, as 0x00BBGGRR.
platform::gdi::COLORREF picturePixel(const std::string& path, int x, int y);

}  // namespace velmora::testing
