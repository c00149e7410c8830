// The whole COM road: regsvr registers a library file, a host creates its class by ProgID, calls
// it by name and by dispatch id, receives its event, keeps and restores its stored properties,
// releases it, sees DllCanUnloadNow honoured, and regsvr unregisters it, leaving no key behind.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/com/ClassCreation.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/GenericDispatch.h"
#include "platform/com/LateBound.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/PropertyBag.h"
#include "platform/com/Registry.h"
#include "platform/com/Resources.h"
#include "platform/com/Strings.h"
#include "platform/com/TestRegistry.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/com/VersionInfo.h"
#include "tests/com_road/WidgetTypeLib.h"

// Handed to posix_spawn, so a child sees the environment as it stands at the call, including a
// variable set by setenv just before.
extern char** environ;

using namespace platform::com;
using namespace comroad;

namespace {

// The build supplies these paths as macros. The last library loads but lacks the entry points that
// the failure cases look for.
const std::string kRegsvr = COM_ROAD_REGSVR;
const std::string kWidget = COM_ROAD_WIDGET;
const std::string kNotExporting = COM_ROAD_NOT_EXPORTING;

// A status of -1 means there is no exit code: the pipe or the spawn failed, or the program was
// ended by a signal.
struct Spawned {
    int status = -1;
    std::string output;
};

// Runs a program with the process's environment and collects what it prints.
Spawned run(std::vector<std::string> args) {
    int pipefd[2];
    if (::pipe(pipefd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share one pipe, so messages are found whichever of them
    // the program writes to.
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which is a copy of the caller's list and outlives
    // the spawn. posix_spawn does not search PATH, so the first argument must be a path.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    Spawned r;
    char buf[4096];
    // Reading ends only when no write end is open, which is why the parent closes its own first.
    // It also comes before waitpid, since a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<std::size_t>(n));
    ::close(pipefd[0]);
    // Without a child there is no pid to wait for; both pipe ends are closed by now.
    if (rc != 0) return r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Registration stores the resolved path, so comparisons need it too. A path that cannot be
// resolved comes back unchanged.
std::string realPath(const std::string& p) {
    char buf[PATH_MAX];
    return ::realpath(p.c_str(), buf) ? buf : p;
}

bool loaded(const std::string& path) {
    // RTLD_NOLOAD only asks whether the library is already in this process. A hit still adds a
    // reference, which must be given back, or this check itself would keep the library loaded.
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return false;
    ::dlclose(h);
    return true;
}

struct IWidgetEvents : IDispatch {
    static constexpr IID iid = DIID___Widget;
    using Base = IDispatch;
};

// The host's sink, bound through the event interface of the type library the host loaded.
class PingSink : public ComObject<DispatchImpl<PingSink, IWidgetEvents>> {
public:
    // Must be set before the first call of dispatchTable, which builds its table from it once.
    static inline TypeInfoRef events;
    // Every value received through Ping, in order; reply is what the handler writes back into the
    // caller's variable.
    std::vector<std::int32_t> values;
    std::int16_t reply = 0;

    static const DispatchTable& dispatchTable() {
        static const DispatchTable t(events, {
            method(u"Ping", [](PingSink& s, std::int32_t value, std::int16_t& answer) {
                s.values.push_back(value);
                answer = s.reply;
            }),
        });
        return t;
    }
};

}  // namespace

TEST(ComRoad, RegisterCreateCallListenReleaseUnregister) {
    platform::com::testing::TestRegistry registry;
    Registry reg(registry.file());
    // An unrelated class is entered before the snapshot, so the comparison at the end shows both
    // that the widget's keys are gone and that other keys are untouched.
    reg.setValue(u"CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32", u"", std::u16string(u"/other.ocx"));
    const std::string before = reg.read().serialize();
    const std::string lib = realPath(kWidget);

    // The library carries what the host needs before it runs any of its code.
    auto version = readVersionInfo(lib);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->find(u"OLESelfRegister"), u"");
    EXPECT_TRUE(findResource(lib, ResourceType::Bitmap, kToolboxBitmap));

    // regsvr registers it.
    Spawned r = run({kRegsvr, kWidget});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("registered " + lib), std::string::npos) << r.output;

    const std::u16string key = u"CLSID\\{3C1D2E40-5F60-4A7B-8C9D-0E1F20304004}";
    EXPECT_EQ(reg.queryString(key), u"Widget");
    EXPECT_EQ(reg.queryString(key + u"\\InprocServer32"), fromUtf8(lib));
    EXPECT_EQ(reg.queryString(key + u"\\InprocServer32", u"ThreadingModel"), u"Apartment");
    EXPECT_EQ(reg.queryString(key + u"\\ProgID"), u"ComRoad.Widget");
    EXPECT_TRUE(reg.keyExists(key + u"\\Control"));
    EXPECT_EQ(reg.queryString(key + u"\\ToolboxBitmap32"), fromUtf8(lib) + u", 30000");
    EXPECT_EQ(reg.queryString(key + u"\\TypeLib"), u"{3C1D2E40-5F60-4A7B-8C9D-0E1F20304001}");
    EXPECT_EQ(reg.queryString(key + u"\\Version"), u"1.0");
    EXPECT_EQ(reg.queryString(u"ComRoad.Widget\\CLSID"), u"{3C1D2E40-5F60-4A7B-8C9D-0E1F20304004}");
    EXPECT_EQ(reg.queryString(u"Interface\\{3C1D2E40-5F60-4A7B-8C9D-0E1F20304002}"), u"_Widget");
    EXPECT_EQ(reg.queryString(u"Interface\\{3C1D2E40-5F60-4A7B-8C9D-0E1F20304003}"), u"__Widget");
    EXPECT_EQ(reg.queryString(u"TypeLib\\{3C1D2E40-5F60-4A7B-8C9D-0E1F20304001}\\1.0\\409\\win32"), fromUtf8(lib));
    std::uint32_t misc = 0;
    EXPECT_EQ(OleRegGetMiscStatus(CLSID_Widget, 1, &misc), S_OK);
    EXPECT_EQ(misc, kMiscStatus);
    // Also the starting point for the load checks below: the library is not yet in this process.
    EXPECT_FALSE(loaded(lib)) << "registration ran in regsvr, not here";

    {
        // Created by ProgID.
        CLSID clsid;
        // The lower-case spelling shows that the lookup ignores case; the way back yields the
        // spelling that was registered.
        ASSERT_EQ(CLSIDFromProgID(u"comroad.widget", &clsid), S_OK);
        EXPECT_EQ(clsid, CLSID_Widget);
        std::u16string progId;
        EXPECT_EQ(ProgIDFromCLSID(clsid, &progId), S_OK);
        EXPECT_EQ(progId, u"ComRoad.Widget");
        ComPtr<IDispatch> widget;
        ASSERT_EQ(CoCreateInstance(clsid, &widget), S_OK);
        EXPECT_TRUE(loaded(lib));

        // Called by name and by dispatch id, errors included.
        EXPECT_EQ(getProperty(widget.get(), u"caption").toString(), u"Widget");
        putProperty(widget.get(), u"Caption", Variant(u"开  始"));
        EXPECT_EQ(getProperty(widget.get(), DISPID_Caption).toString(), u"开  始");
        // The text "3" is converted to a number on the way in, so 2 and "3" add up to 5.
        EXPECT_EQ(callMethod(widget.get(), DISPID_Add, {Variant(2), Variant(u"3")}).toI4(), 5);
        try {
            // A failing call surfaces as a RuntimeError carrying the object's number and source.
            // The line after the call is reached only if nothing was thrown.
            callMethod(widget.get(), u"Fail", {Variant(9)});
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 9);
            EXPECT_EQ(e.source(), u"ComRoad");
        }
        try {
            getProperty(widget.get(), u"Frames");
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errMemberNotFound);
        }

        // The host finds the events through the class's type information, and the type library
        // registered for the class says the same.
        TypeInfoRef coclass;
        ASSERT_EQ(widget.as<IProvideClassInfo>()->GetClassInfo(&coclass), S_OK);
        TypeInfoRef events = defaultSourceInterface(coclass);
        ASSERT_TRUE(events);
        EXPECT_EQ(events->guid, DIID___Widget);
        std::shared_ptr<const TypeLib> registered;
        ASSERT_EQ(LoadRegTypeLib(LIBID_ComRoad, 1, 0, LOCALE_USER_DEFAULT, &registered), S_OK);
        // The name Fire, looked up in the library found through the registry, must give the same
        // dispatch id as the constant the test was compiled with.
        EXPECT_EQ(memberId(defaultInterface(findType(registered, CLSID_Widget)), u"Fire"), DISPID_Fire);

        // Its event reaches the host's sink; the sink's answer goes back by reference.
        PingSink::events = events;
        auto sink = makeCom<PingSink>();
        sink->reply = 42;
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(widget.as<IConnectionPointContainer>()->FindConnectionPoint(DIID___Widget, point.put()), S_OK);
        std::uint32_t cookie = 0;
        ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
        // Fire(7) raises Ping with 7; the sink stores 7 and sets the answer to 42, which Fire
        // returns. This happens within the call, so the sink can be checked straight away.
        EXPECT_EQ(callMethod(widget.get(), u"Fire", {Variant(7)}).toI2(), 42);
        EXPECT_EQ(sink->values, std::vector<std::int32_t>{7});
        EXPECT_EQ(point->Unadvise(cookie), S_OK);
        // With the sink disconnected nobody sets the answer, so it is 0, and the sink still holds
        // just the one value.
        EXPECT_EQ(callMethod(widget.get(), u"Fire", {Variant(8)}).toI2(), 0);
        EXPECT_EQ(sink->values.size(), 1u);

        // Its stored properties go into the host's bag and come back in a new instance.
        auto bag = makeCom<PropertyBag>();
        ASSERT_EQ(widget.as<IPersistPropertyBag>()->Save(bag.get(), true, false), S_OK);
        // Goes through bytes rather than reusing the bag, so the stored form itself is tested,
        // with the caption's wide characters and its run of spaces.
        auto restoredBag = PropertyBag::fromBytes(bag->toBytes());
        ComPtr<IPersistPropertyBag> second;
        ASSERT_EQ(CoCreateInstance(CLSID_Widget, &second), S_OK);
        ASSERT_EQ(second->Load(restoredBag.get()), S_OK);
        // A new widget starts with the caption "Widget", so this text can only have come from the
        // bag.
        EXPECT_EQ(getProperty(second.as<IDispatch>().get(), u"Caption").toString(), u"开  始");

        // While anything of the library lives, it stays.
        CoFreeUnusedLibraries();
        EXPECT_TRUE(loaded(lib));
        // These pointers refer to objects the library serves; one left over would make
        // DllCanUnloadNow refuse and the check after the block fail.
        point.reset();
        second.reset();
        widget.reset();
    }
    // Released: DllCanUnloadNow says S_OK, and the library goes.
    CoFreeUnusedLibraries();
    EXPECT_FALSE(loaded(lib));

    {
        // A locked factory keeps it; unlocking lets it go.
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(CoGetClassObject(CLSID_Widget, IClassFactory::iid, factory.putVoid()), S_OK);
        factory->LockServer(true);
        // With the pointer gone, only the lock holds the library.
        factory.reset();
        CoFreeUnusedLibraries();
        EXPECT_TRUE(loaded(lib));
        // The lock belongs to the library, not to one factory pointer, so a factory fetched anew
        // can undo it. Each LockServer(true) needs its LockServer(false).
        ASSERT_EQ(CoGetClassObject(CLSID_Widget, IClassFactory::iid, factory.putVoid()), S_OK);
        factory->LockServer(false);
        factory.reset();
        CoFreeUnusedLibraries();
        EXPECT_FALSE(loaded(lib));
    }

    // regsvr unregisters it, leaving no key behind.
    r = run({kRegsvr, "/u", kWidget});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("unregistered " + lib), std::string::npos) << r.output;
    // Compares the whole registry as text, so a single key left behind or removed in excess shows
    // up.
    EXPECT_EQ(reg.read().serialize(), before);

    ComPtr<IDispatch> gone;
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, &gone), REGDB_E_CLASSNOTREG);
    CLSID none;
    EXPECT_EQ(CLSIDFromProgID(u"ComRoad.Widget", &none), CO_E_CLASSSTRING);
}

TEST(ComRoad, ClassCreationReportsTheStandardResults) {
    platform::com::testing::TestRegistry registry;
    Registry reg(registry.file());
    // Differs from the widget's identifier in its last byte only, and no library here serves it.
    const CLSID other = makeGuid("{3C1D2E40-5F60-4A7B-8C9D-0E1F203040FF}");
    const std::string otherKey = "CLSID\\" + formatGuid(other) + "\\InprocServer32";
    // Rewrites the same key each time, so the cases differ only in the file the class points at.
    auto pointAt = [&](const std::string& file) { reg.setValue(fromUtf8(otherKey), u"", fromUtf8(file)); };
    ComPtr<IUnknown> obj;

    EXPECT_EQ(CoCreateInstance(other, &obj), REGDB_E_CLASSNOTREG);
    pointAt((registry.dir() / "missing.ocx").string());
    EXPECT_EQ(CoCreateInstance(other, &obj), CO_E_DLLNOTFOUND);
    std::ofstream(registry.dir() / "text.ocx") << "not a library";
    pointAt((registry.dir() / "text.ocx").string());
    // The file exists, but the loader rejects it; the result is the same as for a missing file.
    EXPECT_EQ(CoCreateInstance(other, &obj), CO_E_DLLNOTFOUND);
    pointAt(kNotExporting);
    EXPECT_EQ(CoCreateInstance(other, &obj), CO_E_ERRORINDLL);
    pointAt(kWidget);
    EXPECT_EQ(CoCreateInstance(other, &obj), CLASS_E_CLASSNOTAVAILABLE) << "the library does not serve it";
    // The class is still one the library does not serve, yet the result changes: a non-null outer
    // object is refused before that matters. The property bag merely stands in as an outer object.
    EXPECT_EQ(CoCreateInstance(other, makeCom<PropertyBag>().get(), IUnknown::iid, obj.putVoid()), CLASS_E_NOAGGREGATION);
    // The refused creation still loaded the library, and no object holds it.
    CoFreeUnusedLibraries();
    EXPECT_FALSE(loaded(realPath(kWidget)));

    CLSID id;
    EXPECT_EQ(CLSIDFromProgID(u"No.Such.Class", &id), CO_E_CLASSSTRING);
    // Text in braces is read as an identifier directly, without a ProgID in the registry; a
    // cut-off one is an error.
    EXPECT_EQ(CLSIDFromProgID(u"{3C1D2E40-5F60-4A7B-8C9D-0E1F203040FF}", &id), S_OK);
    EXPECT_EQ(id, other);
    EXPECT_EQ(CLSIDFromProgID(u"{3C1D2E40}", &id), CO_E_CLASSSTRING);
}

TEST(ComRoad, RegsvrSaysWhyItFails) {
    platform::com::testing::TestRegistry registry;
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // regsvr opens the file.
    std::ofstream(registry.dir() / "text.ocx") << "not a library";
    // status is regsvr's exit code, a different one for each kind of failure; says needs to be
    // only part of the output.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {"no file named", {kRegsvr}, 1, "usage: regsvr [/u] <file>"},
        {"too many", {kRegsvr, "a", "b"}, 1, "usage"},
        {"no such file", {kRegsvr, (registry.dir() / "missing.ocx").string()}, 2, "no such file"},
        {"a folder", {kRegsvr, registry.dir().string()}, 3, "not a library"},
        {"not a library", {kRegsvr, (registry.dir() / "text.ocx").string()}, 3, "not a library"},
        {"export missing", {kRegsvr, kNotExporting}, 4, "export missing: DllRegisterServer"},
        {"export missing on /u", {kRegsvr, "/u", kNotExporting}, 4, "export missing: DllUnregisterServer"},
    };
    for (const auto& c : cases) {
        Spawned r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << ": " << r.output;
    }

    // The entry point's own failure: a registry that cannot be written.
    ::setenv("PLATFORM_REGISTRY", "/dev/null/registry", 1);
    // Nothing can be created beneath /dev/null, since it is not a directory, so writing fails
    // whatever rights the user has. The library loads and its entry point runs, hence exit code 5
    // instead of 3 or 4.
    Spawned r = run({kRegsvr, kWidget});
    EXPECT_EQ(r.status, 5) << r.output;
    EXPECT_NE(r.output.find("HRESULT 0x80040151 (the registry could not be written)"), std::string::npos) << r.output;
}
