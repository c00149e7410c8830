#pragma once

#include <array>

#include "control/art/IndexedImage.h"
#include "control/art/Raster.h"
#include "courseware/media/pictures/Glass.h"

namespace velmora::media {

using mottlet::art::IndexedImage;
using mottlet::art::Raster;

// The intro screen's picture, 800 x 310, and the three faces of its go-on button (119 x 27,
// normal, under the pointer, pressed), which carry the button's text and are cut from the
// intro picture where the button sits.
Raster introPicture();
std::array<Raster, 3> goOnButtonFaces(const Raster& intro);

// The demonstration panel's background, 640 x 480.
Raster panelBackground();
// The ball, 24 x 24, on the colour of the lane it falls in.
Raster ballPicture();
// The title strip beside the emblem, 179 x 24.
Raster titleStrip();
// Faces of the panel buttons, 97 x 20, without text: the button draws its caption over them.
std::array<Raster, 3> panelButtonFaces();
// Faces of the two small buttons, 19 x 17: a speaker for the sound button, a cross for exit.
std::array<Raster, 3> soundButtonFaces();
std::array<Raster, 3> exitButtonFaces();
// The demonstration form's icon, 32 x 32 in 16 colours.
IndexedImage formIcon();

inline constexpr FaceState kFaceStates[] = {FaceState::Normal, FaceState::Hover,
                                            FaceState::Pressed};
inline constexpr const char* kFaceNames[] = {"normal", "hover", "pressed"};

}  // namespace velmora::media
