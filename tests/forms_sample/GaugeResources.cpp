/*
 * Puts the gauge's type library into the library's resources as number 1.
 */
#include "platform/com/ResourceScript.h"
#include "platform/forms/testing/GaugeTypeLib.h"

void describeResources(platform::com::ResourceScript& script) {
    script.typeLib(1, *platform::forms::testing::gaugeTypeLib());
}
