#pragma once
// A user control as a class of a control library's server module: each object is counted in
// the module while it lives and is handed out initialised (its designer built, its Initialize
// run), ready for the host's InitNew or Load.
#include <cstdint>

#include "platform/com/Server.h"

namespace platform::outside {

// What a control's registration says it wants of its container: recompose on resize, inside
// out, active when visible, its site before it loads.
inline constexpr std::uint32_t kControlMiscStatus = 131473;

template <class T>
com::ServerClass serverControl(const com::CLSID& clsid, std::u16string name,
                               std::u16string progId) {
    return com::ServerClass{
        com::ClassRegistration::forControl(clsid, std::move(name), std::move(progId), std::nullopt,
                                           kControlMiscStatus),
        [](com::ServerModule& module) -> com::ComPtr<com::IUnknown> {
            com::ComPtr<T> c(new com::ServerObject<T>(module));
            c->initializeControl();
            return c.template as<com::IUnknown>();
        }};
}

}  // namespace platform::outside
