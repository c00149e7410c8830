#include "control/view/modGIFbas.h"

namespace mottlet {

bool gAllowGifFile = false;

}  // namespace mottlet
