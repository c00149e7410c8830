// Mottlet.ocx: the library's classes behind its four entry points, and its registration.
#include "control/typelib/MottletTypeLib.h"
#include "control/view/MottletView.h"
#include "platform/com/Server.h"

#ifdef MOTTLET_HAS_PAGE
#include "control/page/File.h"
#endif
#ifdef MOTTLET_HAS_ABOUT
#include "control/about/frmAbout.h"
#include "control/view/AboutBox.h"
#endif

namespace mottlet {

namespace {

using platform::com::ClassRegistration;
using platform::com::ComPtr;
using platform::com::IUnknown;
using platform::com::ServerClass;
using platform::com::ServerModule;
using platform::com::ServerObject;

constexpr std::uint32_t kToolboxBitmap = 30000;
// OLEMISC_RECOMPOSEONRESIZE, CANTLINKINSIDE, INSIDEOUT, ACTIVATEWHENVISIBLE, SETCLIENTSITEFIRST.
constexpr std::uint32_t kMiscStatus = 131473;

// A class of the run time's (a user control or a property page): made, counted in the module
// while it lives, and initialised from its designer as the run time makes them.
template <class T>
ServerClass runTimeClass(ClassRegistration registration) {
    return ServerClass{std::move(registration), [](ServerModule& m) -> ComPtr<IUnknown> {
                           ComPtr<ServerObject<T>> object(new ServerObject<T>(m));
                           object->initializeControl();
                           return object.template as<IUnknown>();
                       }};
}

std::vector<ServerClass> libraryClasses() {
    std::vector<ServerClass> classes;
    classes.push_back(runTimeClass<MottletView>(ClassRegistration::forControl(
        CLSID_MottletView, u"MottletView", ProgID_MottletView, kToolboxBitmap, kMiscStatus)));
#ifdef MOTTLET_HAS_PAGE
    classes.push_back(runTimeClass<File>(ClassRegistration::forClass(CLSID_File, u"File")));
#endif
    return classes;
}

}  // namespace

ServerModule& libraryModule() {
    static ServerModule module(libraryClasses());
#ifdef MOTTLET_HAS_ABOUT
    static const bool aboutSet = (SetAboutBox(&ShowAbout), true);
    (void)aboutSet;
#endif
    return module;
}

}  // namespace mottlet

PLATFORM_COM_SERVER_EXPORTS(mottlet::libraryModule())
