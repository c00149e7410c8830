/*
 * Draws the title strip from left to right on one canvas: band, name, dot, subject. Each text is
 * drawn twice, a translucent black copy one pixel right and down and then the coloured copy over
 * it.
 */
#include "control/art/Canvas.h"
#include "control/art/TextLayout.h"
#include "courseware/media/pictures/PanelLayout.h"
#include "courseware/media/pictures/StripBand.h"
#include "courseware/media/pictures/VelmoraArt.h"

using namespace mottlet::art;

namespace velmora::media {

Raster titleStrip() {
    Canvas canvas(kTitleStrip.w, kTitleStrip.h);
    cairo_t* cr = canvas.cr();
    // The same rows as the panel's bottom strip behind it, so the two meet without a seam.
    paintStripBand(cr, 0, kTitleStrip.w);

    TextLayout name(cr, "Velmora", Font{kSansFace, 15, true});
    const double nameTop = name.inkCentreTop(kTitleStrip.h / 2.0);
    setColour(cr, 0x000000, 0.55);
    name.show(7, nameTop + 1);
    setColour(cr, 0xF4F8FF);
    name.show(6, nameTop);

    // Positions follow the measured name: if it is 60 wide, the dot's centre is at 6 + 60 + 7 = 73
    // and the subject starts at 79.
    const double after = 6 + name.logical().width + 7;
    setColour(cr, 0xE8B84A);
    // 6.3 is just over a full turn, so the circle closes.
    cairo_arc(cr, after, kTitleStrip.h / 2.0, 1.6, 0, 6.3);
    cairo_fill(cr);

    TextLayout subject(cr, "物理演示", Font{kKaiFace, 15, true});
    const double subjectTop = subject.inkCentreTop(kTitleStrip.h / 2.0);
    setColour(cr, 0x000000, 0.55);
    subject.show(after + 7, subjectTop + 1);
    setColour(cr, 0xF2D48A);
    subject.show(after + 6, subjectTop);
    return canvas.raster();
}

}  // namespace velmora::media
