#pragma once
// Pictures on file: the run time's picture save (a Windows BMP of 24 bits per pixel) and
// picture loading (BMP, JPEG, GIF's first frame, PNG, ICO) from a file or from bytes, such as
// the pictures that form data carries.
//
// Failures are the run time's numbered errors (com::RuntimeError): 91 for no picture, 481
// "Invalid picture" for an empty picture or data that is no picture, 53 for a missing file,
// 76 for a missing folder, 75 for a file that cannot be read or written.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/Unknown.h"
#include "platform/gdi/Picture.h"

namespace platform::gdi {

inline constexpr int errInvalidPicture = 481;

// Writes the picture under a Windows-style path. The file appears whole or not at all: the
// bytes go to a temporary file in the same folder, renamed over the target once complete.
void savePicture(IPicture* picture, std::u16string_view fileName);

com::ComPtr<IPicture> loadPicture(std::u16string_view fileName);
com::ComPtr<IPicture> loadPictureFromBytes(std::span<const std::uint8_t> bytes);

}  // namespace platform::gdi
