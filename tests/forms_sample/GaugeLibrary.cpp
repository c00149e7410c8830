// Gauge.ocx: the run time's test control as a library of its own, served through the platform's
// kit, self-registering, with its type library among its resources.
#include "platform/com/Server.h"
#include "platform/forms/testing/TestGauge.h"

namespace {
using platform::com::ClassRegistration;
platform::com::ServerModule gModule({
    platform::com::serverClass<platform::forms::testing::Gauge>(ClassRegistration::forControl(
        platform::forms::testing::CLSID_Gauge, u"Gauge", u"GaugeLib.Gauge", std::nullopt, 0x20191)),
});
}  // namespace

PLATFORM_COM_SERVER_EXPORTS(gModule)
