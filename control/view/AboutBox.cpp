/*
 * Keeps one procedure pointer for the module, null until SetAboutBox stores one.
 */
#include "control/view/AboutBox.h"

namespace mottlet {

namespace {
AboutBoxProcedure gAboutBox = nullptr;
}

void SetAboutBox(AboutBoxProcedure show) { gAboutBox = show; }
AboutBoxProcedure AboutBox() { return gAboutBox; }

}  // namespace mottlet
