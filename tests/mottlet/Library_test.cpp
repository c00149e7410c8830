// The built library file as hosts and tools meet it: its type library read out of the file and
// held against the interface tables entry by entry, its version and toolbox picture, its four
// exports, and its registration by regsvr, creation by ProgID and unregistration.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/com/ClassCreation.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/LateBound.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/Registry.h"
#include "platform/com/Resources.h"
#include "platform/com/ServerExports.h"
#include "platform/com/StdOle.h"
#include "platform/com/Strings.h"
#include "platform/com/TestRegistry.h"
#include "platform/com/TypeLib.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/com/VersionInfo.h"
#include "platform/gdi/PictureFiles.h"

// The finished library is examined from outside in three ways: by reading the type library and
// resources out of the file, by calling its exports directly, and by registering it and creating
// the control through the registry. The expected tables are compared by position, so their order
// matters as much as their content. The last test depends on its sequence: register, inspect,
// create and release, free the library, unregister. This process and the regsvr it starts share a
// registry through the environment declared here.
extern char** environ;

namespace {

using namespace platform::com;

// Loading uses this path as it stands; the registry checks compare with its realPath, since
// registration writes the resolved form.
const std::string kLibrary = MOTTLET_OCX;
const std::string kRegsvr = MOTTLET_REGSVR;

// Resolves links and relative parts, so that the comparison does not depend on how the path was
// spelled. A path that cannot be resolved comes back unchanged.
std::string realPath(const std::string& p) {
    char buf[PATH_MAX];
    return ::realpath(p.c_str(), buf) ? buf : p;
}

// The text must be a well-formed GUID, because the parse result is dereferenced at once.
GUID guid(const char* text) { return *parseGuid(text); }

// A failed load is recorded without ending the test and leaves the pointer null, so the caller has
// to assert it before use.
std::shared_ptr<const TypeLib> libraryTypeLib() {
    std::shared_ptr<const TypeLib> lib;
    EXPECT_EQ(LoadTypeLib(kLibrary, &lib), S_OK);
    return lib;
}

// One row of the interface table: what the type library must say of an entry.
struct Entry {
    const char16_t* name;
    INVOKEKIND kind;
    // The get and the let of a property carry the same id and are told apart by kind alone.
    DISPID id;
    std::vector<ParamDesc> params;  // the out, retval parameter included
    std::uint16_t flags;
    const char16_t* help;
};

ParamDesc in(const char16_t* name, TypeDesc t) { return {name, std::move(t), PARAMFLAG_FIN}; }
// The new value of a property let: passed by value and without a name.
ParamDesc value(TypeDesc t) { return {u"", std::move(t), PARAMFLAG_FIN}; }
// The function's own result is an HRESULT, so the value a caller sees travels through this last,
// by-reference parameter. ret(VT_BOOL), for example, describes a pointer to a Boolean.
ParamDesc ret(TypeDesc t) { return {u"", byRef(std::move(t)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}; }
// Used for event arguments, which go by reference in both directions, so that a handler can change
// them.
ParamDesc inOut(const char16_t* name, VARTYPE t) { return {name, byRef(typeOf(t)), PARAMFLAG_FIN | PARAMFLAG_FOUT}; }

// The expected members of the control's default interface, in the order in which the type library
// has to list them.
std::vector<Entry> mottletViewEntries() {
    const auto get = [](const char16_t* n, DISPID id, TypeDesc t, const char16_t* help) {
        return Entry{n, INVOKE_PROPERTYGET, id, {ret(t)}, 0, help};
    };
    const auto let = [](const char16_t* n, DISPID id, TypeDesc t, const char16_t* help) {
        return Entry{n, INVOKE_PROPERTYPUT, id, {value(t)}, 0, help};
    };
    // One text serves both the get and the let of a property. The texts are compared character by
    // character, so their wording and spacing must stay as they are.
    const char16_t* gifFile = u"Sets gif File to display at designtime.";
    const char16_t* frames = u"Returns all frame count of Gif image.";
    const char16_t* version = u"Returns Version of gif file.";
    const char16_t* comment = u"Returns comment of gif file.";
    const char16_t* width = u"Returns Width of gif file.(Pixel)";
    const char16_t* height = u"Returns Height of gif file.(Pixel)";
    const char16_t* enabled =
        u"Returns or sets a value that determines whether a form or control can respond to user-generated events.";
    const char16_t* stretch = u"Returns/sets stretch mode.(only Autosize is False)";
    const char16_t* border = u"Returns/sets the border style for an object.";
    const char16_t* autosize =
        u"Returns or sets a value that determines whether a control is automatically resized to display its "
        u"entire contents.";
    // Refers by name to the enum that the same library declares as its last type.
    const TypeDesc borderType = userType(u"BorderStyleZd");
    // FileData, ten get and let pairs and five methods make 26 entries. Property ids fall by one
    // from 1745027082 (0x6803000A) at FileData to 1745027072 (0x68030000) at Autosize, while
    // method ids rise from 1610809377 (0x60030021). ShowAboutBox stands apart with -552, the
    // standard id of an about box.
    return {
        {u"FileData", INVOKE_PROPERTYPUT, 1745027082, {{u"", byRef(typeOf(VT_VARIANT)), PARAMFLAG_FIN | PARAMFLAG_FOUT}},
         FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE, u""},
        get(u"GifFile", 1745027081, VT_BSTR, gifFile),      let(u"GifFile", 1745027081, VT_BSTR, gifFile),
        get(u"Frames", 1745027080, VT_I4, frames),          let(u"Frames", 1745027080, VT_I4, frames),
        get(u"GifVersion", 1745027079, VT_BSTR, version),   let(u"GifVersion", 1745027079, VT_BSTR, version),
        get(u"GifComment", 1745027078, VT_BSTR, comment),   let(u"GifComment", 1745027078, VT_BSTR, comment),
        get(u"GifWidth", 1745027077, VT_I4, width),         let(u"GifWidth", 1745027077, VT_I4, width),
        get(u"GifHeight", 1745027076, VT_I4, height),       let(u"GifHeight", 1745027076, VT_I4, height),
        get(u"Enabled", 1745027075, VT_BOOL, enabled),      let(u"Enabled", 1745027075, VT_BOOL, enabled),
        get(u"Stretch", 1745027074, VT_BOOL, stretch),      let(u"Stretch", 1745027074, VT_BOOL, stretch),
        get(u"BorderStyle", 1745027073, borderType, border), let(u"BorderStyle", 1745027073, borderType, border),
        {u"ReadGifFile", INVOKE_FUNC, 1610809377, {in(u"GifFileName", VT_BSTR), ret(VT_BOOL)}, 0,
         u"Set gif file to display at runtime."},
        {u"SaveToBmp", INVOKE_FUNC, 1610809378,
         {in(u"GifFrame", VT_I4), in(u"BmpFileName", VT_BSTR), ret(VT_BOOL)}, 0,
         u"Specify one frame image save to BMP file."},
        {u"GetFrame", INVOKE_FUNC, 1610809379, {in(u"GifFrame", VT_I4), ret(userType(u"Picture"))}, 0,
         u"Returns specify a frame image."},
        {u"Clear", INVOKE_FUNC, 1610809380, {ret(VT_BOOL)}, 0, u"Clear GifFile."},
        get(u"Autosize", 1745027072, VT_BOOL, autosize),    let(u"Autosize", 1745027072, VT_BOOL, autosize),
        {u"ShowAboutBox", INVOKE_FUNC, -552, {}, 0, u"Show about dialog."},
    };
}

TEST(MottletLibrary, ItsTypeLibraryIsTheInterfaceTablesEntryByEntry) {
    const auto lib = libraryTypeLib();
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->name, u"Mottlet");
    EXPECT_EQ(lib->guid, guid("{EB8EC333-8508-11D2-BA28-0060089950F4}"));
    EXPECT_EQ(lib->majorVersion, 1);
    EXPECT_EQ(lib->minorVersion, 0);
    EXPECT_EQ(lib->lcid, 0x0409u);
    EXPECT_EQ(lib->syskind, SysKind::Win32);
    // The same flag is found again in the registry, where the FLAGS key of the library holds 2.
    EXPECT_EQ(lib->flags, LIBFLAG_FCONTROL);
    EXPECT_TRUE(lib->helpFile.empty());
    EXPECT_EQ(lib->helpContext, 0u);
    EXPECT_NE(lib->helpString.find(u"Mottletron"), std::u16string::npos);
    // The standard OLE library is the one import; the Picture type that GetFrame returns comes
    // from there.
    ASSERT_EQ(lib->imports.size(), 1u);
    EXPECT_EQ(lib->imports[0]->name, u"stdole");
    EXPECT_EQ(lib->imports[0]->majorVersion, 2);

    // Shared by the two default interfaces, _MottletView and _File. The event interface is not
    // dual and has its own, shorter set.
    const std::uint16_t dual = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                               TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
    // The order is fixed: the checks further down take the control's interface, the page's
    // interface, the events and the enum by their positions 0, 2, 4 and 5.
    const struct {
        const char16_t* name;
        TypeKind kind;
        const char* guid;
        std::uint16_t flags;
        std::vector<ImplType> impl;
    } types[] = {
        {u"_MottletView", TypeKind::Dispatch, "{EB8EC329-8508-11D2-BA28-0060089950F4}", dual, {{u"IDispatch", 0}}},
        {u"MottletView", TypeKind::CoClass, "{EB8EC32A-8508-11D2-BA28-0060089950F4}", TYPEFLAG_FCONTROL,
         {{u"_MottletView", IMPLTYPEFLAG_FDEFAULT}, {u"__MottletView", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}},
        {u"_File", TypeKind::Dispatch, "{EB8EC32D-8508-11D2-BA28-0060089950F4}", dual, {{u"IDispatch", 0}}},
        {u"File", TypeKind::CoClass, "{EB8EC32E-8508-11D2-BA28-0060089950F4}", 0, {{u"_File", IMPLTYPEFLAG_FDEFAULT}}},
        {u"__MottletView", TypeKind::Dispatch, "{EB8EC32C-8508-11D2-BA28-0060089950F4}",
         TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE, {}},
        {u"BorderStyleZd", TypeKind::Enum, "{EB8EC32B-8508-11D2-BA28-0060089950F4}", 0, {}},
    };
    // Has to be an ASSERT, because the loop and the later checks index lib->types without looking
    // at its size again.
    ASSERT_EQ(lib->types.size(), std::size(types));
    for (std::size_t i = 0; i < std::size(types); ++i) {
        const TypeInfo& t = lib->types[i];
        SCOPED_TRACE(toUtf8(t.name));
        EXPECT_EQ(t.name, types[i].name);
        EXPECT_EQ(t.kind, types[i].kind);
        EXPECT_EQ(t.guid, guid(types[i].guid));
        EXPECT_EQ(t.flags, types[i].flags);
        EXPECT_EQ(t.implTypes, types[i].impl);
        EXPECT_EQ(t.majorVersion, 1);
        EXPECT_EQ(t.minorVersion, 0);
        EXPECT_TRUE(t.helpString.empty());
    }

    const auto entries = mottletViewEntries();
    const TypeInfo& view = lib->types[0];
    // Keeps the loop below within view.funcs, since it runs over the expected entries, also 26. A
    // member added to the table needs this number raised as well.
    ASSERT_EQ(view.funcs.size(), 26u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FuncDesc& f = view.funcs[i];
        const Entry& e = entries[i];
        SCOPED_TRACE(std::to_string(i + 1) + " " + toUtf8(e.name));
        EXPECT_EQ(f.name, e.name);
        EXPECT_EQ(f.invkind, e.kind);
        EXPECT_EQ(f.memid, e.id);
        EXPECT_EQ(f.params, e.params);
        EXPECT_EQ(f.result, typeOf(VT_HRESULT));
        EXPECT_EQ(f.flags, e.flags);
        EXPECT_EQ(f.helpString, e.help);
        EXPECT_EQ(f.helpContext, 0u);
        // DISPID_VALUE marks a default member, and this interface has none.
        EXPECT_NE(f.memid, DISPID_VALUE);
    }

    const TypeInfo& events = lib->types[4];
    // The three mouse events have the same four arguments, so they share one list, as KeyDown and
    // KeyUp share the next.
    const std::vector<ParamDesc> mouse{inOut(u"Button", VT_I2), inOut(u"Shift", VT_I2), inOut(u"x", VT_R4),
                                       inOut(u"y", VT_R4)};
    const std::vector<ParamDesc> key{inOut(u"KeyCode", VT_I2), inOut(u"Shift", VT_I2)};
    const struct {
        const char16_t* name;
        std::vector<ParamDesc> params;
    } wantEvents[] = {
        {u"Step", {in(u"GifFrame", VT_I4)}}, {u"Click", {}}, {u"DblClick", {}}, {u"MouseDown", mouse},
        {u"MouseMove", mouse},               {u"MouseUp", mouse}, {u"KeyDown", key}, {u"KeyUp", key},
        {u"KeyPress", {inOut(u"KeyAscii", VT_I2)}},
    };
    // The loop runs over the library's events but indexes the expected ones, so a tenth event
    // would read past the end of the table without this stop.
    ASSERT_EQ(events.funcs.size(), 9u);
    for (std::size_t i = 0; i < events.funcs.size(); ++i) {
        SCOPED_TRACE(toUtf8(wantEvents[i].name));
        EXPECT_EQ(events.funcs[i].name, wantEvents[i].name);
        // Event ids are the positions counted from 1: Step is 1 and KeyPress is 9.
        EXPECT_EQ(events.funcs[i].memid, static_cast<DISPID>(i + 1));
        EXPECT_EQ(events.funcs[i].params, wantEvents[i].params);
        // Unlike the control's methods, events give back no HRESULT.
        EXPECT_EQ(events.funcs[i].result, typeOf(VT_VOID));
        EXPECT_TRUE(events.funcs[i].helpString.empty());
    }

    // The property page's interface adds no members of its own.
    EXPECT_TRUE(lib->types[2].funcs.empty());
    const TypeInfo& border = lib->types[5];
    ASSERT_EQ(border.vars.size(), 2u);
    EXPECT_EQ(border.vars[0].name, u"None");
    EXPECT_EQ(border.vars[0].value, 0);
    EXPECT_EQ(border.vars[1].name, u"FixedSingle");
    EXPECT_EQ(border.vars[1].value, 1);
    EXPECT_EQ(border.vars[1].type, typeOf(VT_I4));
}

TEST(MottletLibrary, ItsVersionMarksItSelfRegistering) {
    const auto v = readVersionInfo(kLibrary);
    ASSERT_TRUE(v);
    // The numeric form of the version. Its last part, 503, appears in the text form below with a
    // leading zero, as 0503.
    EXPECT_EQ(v->fileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 503}));
    EXPECT_EQ(v->productVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 503}));
    EXPECT_EQ(v->language, 0x0409);
    EXPECT_EQ(v->codePage, 1200);
    EXPECT_EQ(v->find(u"FileVersion"), u"1.00.0503");
    EXPECT_EQ(v->find(u"ProductVersion"), u"1.00.0503");
    EXPECT_EQ(v->find(u"ProductName"), u"Mottletron");
    EXPECT_EQ(v->find(u"InternalName"), u"Mottlet");
    EXPECT_EQ(v->find(u"OriginalFilename"), u"Mottlet.ocx");
    EXPECT_EQ(v->find(u"OLESelfRegister"), u"");
}

TEST(MottletLibrary, ItsToolboxPictureIsSixteenByFifteen) {
    // The id is the one that registration writes after the file name under ToolboxBitmap32, so the
    // two have to change together.
    const auto bmp = findResource(kLibrary, ResourceType::Bitmap, 30000);
    ASSERT_TRUE(bmp);
    const auto picture = platform::gdi::loadPictureFromBytes(*bmp);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 16);
    EXPECT_EQ(picture->pixelHeight(), 15);
}

TEST(MottletLibrary, ItServesTheControlAndThePropertyPage) {
    // RTLD_NOW brings an unresolved symbol to light here and not at a later call, and RTLD_LOCAL
    // keeps the library's symbols out of the test program's own.
    void* lib = ::dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib) << ::dlerror();
    auto get = reinterpret_cast<DllGetClassObjectFn>(::dlsym(lib, kDllGetClassObject));
    auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(::dlsym(lib, kDllCanUnloadNow));
    ASSERT_TRUE(get && canUnload && ::dlsym(lib, kDllRegisterServer) && ::dlsym(lib, kDllUnregisterServer));
    const GUID view = guid("{EB8EC32A-8508-11D2-BA28-0060089950F4}");
    const GUID page = guid("{EB8EC32E-8508-11D2-BA28-0060089950F4}");
    {
        // The inner scope releases the pointers before the library is asked again whether it can
        // be unloaded.
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(get(&view, &IClassFactory::iid, factory.putVoid()), S_OK);
        // A factory alone is enough to keep the library loaded.
        EXPECT_EQ(canUnload(), S_FALSE);
        ComPtr<IDispatch> control;
        ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::iid, control.putVoid()), S_OK);
        EXPECT_EQ(getProperty(control.get(), u"GifFile").toString(), u"");
        // With the factory gone, the control is the only object left that can hold the library.
        factory.reset();
        EXPECT_EQ(canUnload(), S_FALSE);  // the control is alive
    }
    EXPECT_EQ(canUnload(), S_OK);
    {
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(get(&page, &IClassFactory::iid, factory.putVoid()), S_OK);
        ComPtr<IUnknown> object;
        EXPECT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, object.putVoid()), S_OK);
    }
    // Nothing may be alive at this point: releasing an object after dlclose would call into code
    // that is no longer mapped.
    EXPECT_EQ(canUnload(), S_OK);
    ComPtr<IClassFactory> none;
    // The id of the standard OLE type library is a valid GUID but no class of this library, so it
    // has to be turned down.
    EXPECT_EQ(get(&LIBID_stdole, &IClassFactory::iid, none.putVoid()), CLASS_E_CLASSNOTAVAILABLE);
    ::dlclose(lib);
}

// Runs regsvr with the process's environment (and so its registry).
int regsvr(std::vector<std::string> args) {
    // By convention the first argument is the program's own path. The vector was passed by value,
    // so the caller's list is not touched.
    args.insert(args.begin(), kRegsvr);
    std::vector<char*> argv;
    // The pointers are taken after the insertion, which may move the strings, and stay valid
    // because args outlives the child's start.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno. The -1 cannot be mistaken for
    // an exit status, which lies between 0 and 255.
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and also counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MottletLibrary, RegsvrRegistersItHostsCreateItByProgIdAndUnregistrationLeavesNoKey) {
    // Must be in place before regsvr starts, because the child finds the registry through the
    // environment it is given, and must last to the end of the test.
    platform::com::testing::TestRegistry registry;
    ASSERT_EQ(regsvr({kLibrary}), 0);
    const std::u16string file = fromUtf8(realPath(kLibrary));
    // Everything before the last slash: /a/b/Mottlet.ocx gives /a/b.
    const std::u16string folder = fromUtf8(realPath(kLibrary).substr(0, realPath(kLibrary).rfind('/')));
    const std::u16string lib = u"TypeLib\\{EB8EC333-8508-11D2-BA28-0060089950F4}\\1.0";
    const std::u16string cls = u"CLSID\\{EB8EC32A-8508-11D2-BA28-0060089950F4}";
    Registry r = Registry::classesRoot();
    const struct {
        std::u16string key;
        std::u16string name;
        std::u16string value;
    } values[] = {
        {lib + u"\\409\\win32", u"", file},
        {lib + u"\\FLAGS", u"", u"2"},
        {lib + u"\\HELPDIR", u"", folder},
        {cls, u"", u"MottletView"},
        {cls + u"\\InprocServer32", u"", file},
        {cls + u"\\ProgID", u"", u"Mottlet.MottletView"},
        {cls + u"\\ToolboxBitmap32", u"", file + u", 30000"},
        {cls + u"\\MiscStatus", u"", u"0"},
        {cls + u"\\MiscStatus\\1", u"", u"131473"},
        {cls + u"\\TypeLib", u"", u"{EB8EC333-8508-11D2-BA28-0060089950F4}"},
        {cls + u"\\Version", u"", u"1.0"},
        {u"Mottlet.MottletView\\CLSID", u"", u"{EB8EC32A-8508-11D2-BA28-0060089950F4}"},
        {u"Interface\\{EB8EC329-8508-11D2-BA28-0060089950F4}", u"", u"_MottletView"},
        {u"Interface\\{EB8EC329-8508-11D2-BA28-0060089950F4}\\TypeLib", u"",
         u"{EB8EC333-8508-11D2-BA28-0060089950F4}"},
        {u"Interface\\{EB8EC32C-8508-11D2-BA28-0060089950F4}", u"", u"__MottletView"},
        {u"Interface\\{EB8EC32C-8508-11D2-BA28-0060089950F4}\\TypeLib", u"",
         u"{EB8EC333-8508-11D2-BA28-0060089950F4}"},
    };
    // The checks do not stop at the first difference, so one run names all the keys that are
    // wrong.
    for (const auto& v : values) {
        SCOPED_TRACE(toUtf8(v.key));
        EXPECT_EQ(r.queryString(v.key, v.name), v.value);
    }
    // This key marks the class as a control, so its presence is what counts. The property page
    // must not have it.
    EXPECT_TRUE(r.keyExists(cls + u"\\Control"));
    // The property page: a class of the library, without MiscStatus.
    const std::u16string page = u"CLSID\\{EB8EC32E-8508-11D2-BA28-0060089950F4}";
    EXPECT_EQ(r.queryString(page, u""), u"File");
    EXPECT_EQ(r.queryString(page + u"\\InprocServer32", u""), file);
    EXPECT_EQ(r.queryString(page + u"\\TypeLib", u""), u"{EB8EC333-8508-11D2-BA28-0060089950F4}");
    EXPECT_EQ(r.queryString(page + u"\\Version", u""), u"1.0");
    EXPECT_FALSE(r.keyExists(page + u"\\MiscStatus"));
    EXPECT_FALSE(r.keyExists(page + u"\\Control"));

    std::uint32_t misc = 0;
    // Asks for aspect 1, which has a key of its own, so the answer is 131473 and not the 0 stored
    // under MiscStatus itself.
    EXPECT_EQ(OleRegGetMiscStatus(guid("{EB8EC32A-8508-11D2-BA28-0060089950F4}"), 1, &misc), S_OK);
    EXPECT_EQ(misc, 131473u);

    {
        // The control and the pointers taken from it have to be gone before the library can be
        // freed below, hence the inner scope.
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"Mottlet.MottletView", &clsid), S_OK);
        ComPtr<IDispatch> control;
        ASSERT_EQ(CoCreateInstance(clsid, &control), S_OK);
        // Its events are found through its class information.
        TypeInfoRef coclass;
        ASSERT_EQ(control.as<IProvideClassInfo>()->GetClassInfo(&coclass), S_OK);
        // The coclass lists two default interfaces; the one also flagged as source is the event
        // interface, and the control must offer a connection point for that same GUID.
        EXPECT_EQ(defaultSourceInterface(coclass)->guid, guid("{EB8EC32C-8508-11D2-BA28-0060089950F4}"));
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(control.as<IConnectionPointContainer>()->FindConnectionPoint(
                      guid("{EB8EC32C-8508-11D2-BA28-0060089950F4}"), point.put()),
                  S_OK);
        // Equals 1610809377, the id in the interface table, so a lookup by name and the type
        // library agree.
        EXPECT_EQ(dispIdOf(control.get(), u"ReadGifFile"), 0x60030021);
    }
    // Unloads the library now that no object of it is alive, before its registration is taken
    // away.
    CoFreeUnusedLibraries();

    ASSERT_EQ(regsvr({"/u", kLibrary}), 0);
    // Looks at the whole classes root and not just at the keys listed above, so a leftover that
    // the table does not name is noticed too.
    EXPECT_TRUE(r.read().empty());
}

}  // namespace
