// Fifty processes registering and unregistering libraries at once, each through regsvr, leave a
// registry that loads and holds exactly the keys of the libraries left registered.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/com/ClassCreation.h"
#include "platform/com/Registry.h"
#include "platform/com/Strings.h"
#include "tests/hardening/RollcallNames.h"
#include "tests/hardening/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::com::Registry;
using platform::com::RegistryKey;

constexpr int kProcesses = 50;

// The environment of this process with PLATFORM_REGISTRY = file.
std::vector<std::string> environmentFor(const std::string& registry) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("PLATFORM_REGISTRY=")) env.emplace_back(*e);
    env.push_back("PLATFORM_REGISTRY=" + registry);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// One regsvr run, prepared before any fork so that a child only spawns and waits.
struct RegsvrRun {
    std::vector<std::string> args;
    std::vector<char*> argv;
};

int spawnAndWait(RegsvrRun& run, char** envp) {
    // What regsvr says on success is of no interest here; its errors still show.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, run.argv[0], &quiet, nullptr, run.argv.data(), envp);
    ::posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every key path and every value, as text, so that two registries compare whatever order
// their keys were made in.
void flatten(const RegistryKey& key, const std::u16string& path, std::map<std::u16string, std::u16string>& out) {
    out[u"key " + path] = u"";
    for (const auto& [name, value] : key.values) {
        const auto* s = std::get_if<std::u16string>(&value);
        out[u"value " + path + u" / " + name] =
            s ? *s : platform::com::fromUtf8(std::to_string(std::get<std::uint32_t>(value)));
    }
    for (const auto& sub : key.subKeys) flatten(*sub, path + u"\\" + sub->name, out);
}

std::map<std::u16string, std::u16string> contents(const platform::com::RegistryTree& tree) {
    std::map<std::u16string, std::u16string> out;
    for (const auto& name : tree.subKeyNames(u"")) flatten(*tree.find(name), name, out);
    return out;
}

bool keptRegistered(int k) { return k % 2 == 0; }

// What process k does: it ends with its library registered when k is even, unregistered when
// odd; some go back and forth once more.
std::vector<bool> stepsOf(int k) {  // true: register, false: unregister
    std::vector<bool> steps = {true, false};
    if (k % 5 == 0) steps.insert(steps.end(), {true, false});
    if (keptRegistered(k)) steps.push_back(true);
    return steps;
}

TEST(RegistryRace, FiftyProcessesAtOnceLeaveExactlyTheKeysOfTheLibrariesLeftRegistered) {
    hardening::ScratchFolder dir;
    std::vector<std::string> libraries;
    for (int k = 0; k < kProcesses; ++k) {
        const std::string name = std::string("lib") + (k < 10 ? "0" : "") + std::to_string(k) + ".ocx";
        libraries.push_back(dir.file(name));
        fs::copy_file(HARDENING_ROLLCALL_LIBRARY, libraries.back());
    }
    const std::string registry = dir.file("registry");
    auto env = environmentFor(registry);
    auto envp = pointers(env);

    std::vector<std::vector<RegsvrRun>> plans(kProcesses);
    for (int k = 0; k < kProcesses; ++k)
        for (bool reg : stepsOf(k)) {
            RegsvrRun r;
            r.args = {HARDENING_REGSVR};
            if (!reg) r.args.push_back("/u");
            r.args.push_back(libraries[k]);
            plans[k].push_back(std::move(r));
        }
    for (auto& plan : plans)
        for (auto& r : plan) r.argv = pointers(r.args);

    // Every process waits at the gate until all are made, then they all go at once.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int k = 0; k < kProcesses; ++k) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) < 0) {
            }
            for (auto& r : plans[k])
                if (spawnAndWait(r, envp.data()) != 0) ::_exit(1);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (std::size_t k = 0; k < children.size(); ++k) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[k], &status, 0), children[k]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "process " << k << " failed";
    }

    // The same libraries registered one after another, into a registry of their own.
    const std::string expectedFile = dir.file("expected");
    auto expectedEnv = environmentFor(expectedFile);
    auto expectedEnvp = pointers(expectedEnv);
    for (int k = 0; k < kProcesses; ++k)
        if (keptRegistered(k)) {
            RegsvrRun r;
            r.args = {HARDENING_REGSVR, libraries[k]};
            r.argv = pointers(r.args);
            ASSERT_EQ(spawnAndWait(r, expectedEnvp.data()), 0);
        }

    platform::com::RegistryTree tree;
    ASSERT_NO_THROW(tree = Registry(registry).read()) << "the registry loads";
    const auto got = contents(tree);
    const auto want = contents(Registry(expectedFile).read());
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the registry holds exactly the keys of the libraries left registered";
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string n = e.path().filename().string();
        EXPECT_EQ(n.find(".damaged-"), std::string::npos) << n;
        EXPECT_EQ(n.find(".tmp."), std::string::npos) << n;
    }

    // Through the class creation calls too: the kept classes are found by ProgID and made.
    ::setenv("PLATFORM_REGISTRY", registry.c_str(), 1);
    for (int k = 0; k < kProcesses; ++k) {
        const std::string name = fs::path(libraries[k]).filename().string();
        platform::com::CLSID clsid{};
        const auto h = platform::com::CLSIDFromProgID(hardening::rollcallProgId(name), &clsid);
        if (keptRegistered(k)) {
            EXPECT_EQ(h, platform::com::S_OK) << name;
            EXPECT_EQ(clsid, hardening::rollcallClassId(name)) << name;
        } else {
            EXPECT_EQ(h, platform::com::CO_E_CLASSSTRING) << name;
        }
    }
    platform::com::ComPtr<platform::com::IUnknown> object;
    EXPECT_EQ(platform::com::CoCreateInstance(hardening::rollcallClassId("lib48.ocx"), &object), platform::com::S_OK);
}

}  // namespace
