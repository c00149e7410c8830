#pragma once
// A record's 0x00BBGGRR colour and GTK's GdkRGBA, both ways (the colour and font dialogs).
#include <gtk/gtk.h>

#include <cstdint>

#include "platform/dialogs/DialogRequests.h"

namespace platform::dialogs::native {

inline GdkRGBA rgbaOf(COLORREF c) {
    return GdkRGBA{(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, 1.0};
}

inline COLORREF colorOf(const GdkRGBA& c) {
    const auto channel = [](double v) {
        return static_cast<std::uint32_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0 + 0.5);
    };
    return channel(c.red) | (channel(c.green) << 8) | (channel(c.blue) << 16);
}

}  // namespace platform::dialogs::native
