/*
 * Supports the control library tests. regsvr() runs the registration tool as a child process and
 * collects its output and exit code; the fixture uses it to register the library before each test
 * and drops the forms after it. TestFormData turns text and assets into a form source, and
 * checkRegistration() walks through the whole life of a registration: keys, version resource, a
 * created object, a second registration and the removal.
 */
#include "platform/outside/testing/OutsideTest.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/com/ClassCreation.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/Registry.h"
#include "platform/com/Strings.h"
#include "platform/com/TypeLib.h"
#include "platform/com/VersionInfo.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpEncoder.h"

extern char** environ;

namespace platform::outside::testing {

RegsvrRun regsvr(const std::vector<std::string>& args) {
    std::vector<std::string> all{OUTSIDE_REGSVR};
    all.insert(all.end(), args.begin(), args.end());
    int pipefd[2];
    if (::pipe(pipefd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share one pipe, so the collected text holds both in the
    // order the child wrote them.
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    // These pointers lead into the strings of all, which must therefore stay unchanged until the
    // spawn is done; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    RegsvrRun r;
    char buf[4096];
    // The loop ends at end of file, which can come only because the parent has closed its own
    // write end. Reading before waiting matters too: a child that filled the pipe would block and
    // never exit.
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;)
        r.output.append(buf, static_cast<std::size_t>(n));
    ::close(pipefd[0]);
    // When the spawn failed there is no child to wait for, so the result keeps its initial status.
    if (rc != 0) return r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and is reported as -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TestFormData& TestFormData::asset(std::string name, std::vector<std::uint8_t> bytes) {
    assets_.emplace_back(std::move(name), std::move(bytes));
    return *this;
}

const forms::FormSource& TestFormData::source() {
    // The table is rebuilt on each call, so a second call does not list the assets twice, and
    // assets added since the last call are included.
    table_.clear();
    for (auto& [name, bytes] : assets_) table_.push_back({name, bytes});
    source_ = forms::FormSource{name_, text_, table_};
    return source_;
}

std::vector<std::uint8_t> solidBmp(int width, int height, gdi::COLORREF colour) {
    gdi::Bitmap b;
    b.width = width;
    b.height = height;
    // The width is widened before the multiplication, so the product is not computed in int.
    b.pixels.assign(static_cast<std::size_t>(width) * height, colour);
    return gdi::encodeBmp(b);
}

void ControlLibraryTest::SetUp() {
    RegsvrRun r = regsvr({library_});
    // A failed registration leaves SetUp here, before h is set.
    ASSERT_EQ(r.status, 0) << r.output;
    h = &headless::install();
}

void ControlLibraryTest::TearDown() {
    // Forms go first, because the controls they hold must be released before their library can be
    // unloaded.
    forms::resetForms();
    com::CoFreeUnusedLibraries();
}

void ControlLibraryTest::checkRegistration(const ClassIds& ids) {
    char resolved[PATH_MAX];
    // The registered path is compared in its resolved form; if it cannot be resolved, the path is
    // used as given.
    const std::string path = ::realpath(library_.c_str(), resolved) ? resolved : library_;
    const std::u16string clsid = com::fromUtf8(com::formatGuid(ids.clsid));
    const std::u16string key = u"CLSID\\" + clsid;
    com::Registry reg(registry.file());

    EXPECT_EQ(reg.queryString(key + u"\\InprocServer32"), com::fromUtf8(path));
    EXPECT_EQ(reg.queryString(key + u"\\ProgID"), ids.progId);
    EXPECT_TRUE(reg.keyExists(key + u"\\Control"));
    EXPECT_EQ(reg.queryString(ids.progId + u"\\CLSID"), clsid);
    com::CLSID byProgId;
    ASSERT_EQ(com::CLSIDFromProgID(ids.progId, &byProgId), com::S_OK);
    EXPECT_EQ(byProgId, ids.clsid);
    for (const com::IID& iid : {ids.defaultInterface, ids.eventInterface})
        EXPECT_TRUE(reg.keyExists(u"Interface\\" + com::fromUtf8(com::formatGuid(iid))))
            << com::formatGuid(iid);
    auto libid = reg.queryString(key + u"\\TypeLib");
    ASSERT_TRUE(libid);
    EXPECT_FALSE(reg.subKeyNames(u"TypeLib\\" + *libid).empty());

    auto version = com::readVersionInfo(path);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->find(u"OLESelfRegister"), u"");
    EXPECT_EQ(version->find(u"OriginalFilename"), ids.fileName);

    {
        // The inner block releases the object and its type information before the library is
        // registered again and removed.
        com::ComPtr<com::IDispatch> object;
        ASSERT_EQ(com::CoCreateInstance(ids.clsid, &object), com::S_OK);
        com::TypeInfoRef coclass;
        ASSERT_EQ(object.as<com::IProvideClassInfo>()->GetClassInfo(&coclass), com::S_OK);
        EXPECT_EQ(coclass->guid, ids.clsid);
        EXPECT_EQ(com::defaultInterface(coclass)->guid, ids.defaultInterface);
        EXPECT_EQ(com::defaultSourceInterface(coclass)->guid, ids.eventInterface);
        EXPECT_TRUE(object.as<com::IDispatch>());
    }

    // The full registry text is kept, so that the second registration is checked for extra or
    // altered entries anywhere, not just under the keys looked at above.
    const std::string registered = reg.read().serialize();
    RegsvrRun again = regsvr({library_});
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(reg.read().serialize(), registered) << "registering twice changes nothing";

    RegsvrRun gone = regsvr({"/u", library_});
    EXPECT_EQ(gone.status, 0) << gone.output;
    // The registry belongs to the test alone, so removal must leave it empty; one leftover key
    // fails here.
    EXPECT_TRUE(reg.read().empty()) << reg.read().serialize();
    com::ComPtr<com::IDispatch> none;
    // Creation worked earlier in this same process, so this shows that it depends on the registry
    // entry and not on a library already loaded.
    EXPECT_EQ(com::CoCreateInstance(ids.clsid, &none), com::REGDB_E_CLASSNOTREG);
}

}  // namespace platform::outside::testing
