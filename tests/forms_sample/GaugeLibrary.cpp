// Gauge.ocx: the run time's test control as a library of its own, as any control library is
// built: its class factory behind the standard entry point.
#include "platform/com/ClassFactory.h"
#include "platform/forms/ControlFactory.h"
#include "platform/forms/testing/TestGauge.h"

using namespace platform;

extern "C" __attribute__((visibility("default"))) com::HRESULT DllGetClassObject(
    const com::CLSID& clsid, const com::IID& iid, void** out) {
    if (!out) return com::E_POINTER;
    *out = nullptr;
    if (clsid != forms::testing::CLSID_Gauge) return com::CLASS_E_CLASSNOTAVAILABLE;
    return forms::classFactory<forms::testing::Gauge>()->QueryInterface(iid, out);
}

extern "C" __attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() {
    return forms::liveUserControls() == 0 && forms::lockedFactories() == 0 ? com::S_OK
                                                                           : com::S_FALSE;
}
