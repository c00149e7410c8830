#pragma once
// A stand-in for a hosted control whose library is not at hand: it keeps every property put by
// dispatch id and gives it back on get, takes its caption from the stored entry "text", and
// records what the courseware handed it.
#include <map>
#include <string>
#include <vector>

#include "platform/com/Guid.h"
#include "platform/com/Variant.h"
#include "platform/forms/OleControl.h"

namespace velmora::testing {

struct HandedOver {
    platform::com::CLSID clsid;
    platform::com::DISPID member = 0;
    platform::com::Variant value;
};

// Every put on any stand-in, in order.
std::vector<HandedOver>& handedOver();

// The creator to install with platform::forms::setObjectCreator.
platform::com::HRESULT createStandIn(const platform::com::CLSID& clsid,
                                     const platform::com::IID& iid, void** out);

}  // namespace velmora::testing
