// The sound call over a sound server of the test's own, whose one sink plays into nothing at
// a device's pace. Skipped where no server program is installed.
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/media/Sound.h"
#include "platform/media/testing/TestMedia.h"

extern char** environ;

namespace platform::media {
namespace {

using testing::silentWave;
using testing::waitUntil;
using testing::WaveSpec;
using testing::windowsStyle;
using testing::writeFile;

// Runs a sound server as a child process for one test and points this process at it through
// PULSE_SERVER. pid_ drives the class: it is positive only while there is a child still to be
// reaped.
class PrivateServer {
  public:
    explicit PrivateServer(const std::string& folder) : socket_(folder + "/native") {
        const std::string sink = "module-null-sink sink_name=quiet norewinds=1";  // 50 ms, not 2 s
        const std::string protocol =
            "module-native-protocol-unix auth-anonymous=1 socket=" + socket_;
        // -n skips the default startup script, so the two -L modules are all that gets loaded. An
        // idle time of -1 keeps the server up between the test's sounds.
        std::vector<std::string> args = {"pulseaudio",
                                         "-n",
                                         "--daemonize=no",
                                         "--exit-idle-time=-1",
                                         "--use-pid-file=no",
                                         "--log-level=0",
                                         "-L",
                                         sink,
                                         "-L",
                                         protocol};
        // Nothing of the user's: configuration, cookie and state all in the test's folder.
        std::vector<std::string> env = {"HOME=" + folder, "XDG_CONFIG_HOME=" + folder,
                                        "XDG_RUNTIME_DIR=" + folder, "PULSE_RUNTIME_PATH=" + folder,
                                        "PULSE_STATE_PATH=" + folder};
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        // These arrays only point into the strings of args and env, so neither vector may change
        // between here and the spawn. Both lists must end in a null pointer.
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        // A failed start leaves pid_ at -1, so the destructor has nothing to signal, and ready_
        // stays false, which makes the fixture skip the test.
        if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
            return;
        }
        // The wait ends either way, on a connection or on the child's death, so a server that
        // gives up at once does not cost the whole timeout. The second running() tells the two
        // apart.
        ready_ = waitUntil([&] { return !running() || answers(); }) && running();
        // Set only once the server answers. The pactl that streams() starts inherits the variable
        // too, so it asks this server and not the user's.
        if (ready_) setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
    }
    ~PrivateServer() { stop(); }

    bool ready() const { return ready_; }
    // May be called twice: the test of a vanishing server calls it, then the destructor. Since it
    // waits for the child, the server is gone when it returns.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // The server's own account of the streams that play on it.
    static std::string streams() {
        // Empty text means no streams, but also a pactl that could not run or connect, as its
        // error output is dropped.
        std::string out;
        if (FILE* p = popen("pactl list sink-inputs 2>/dev/null", "r")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
            pclose(p);
        }
        return out;
    }

  private:
    // The socket file can exist before the server listens on it, so only a connection that
    // succeeds counts as an answer.
    bool answers() const {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // Copying one byte less than the field holds keeps the last zero of the cleared struct as
        // the terminator.
        std::strncpy(addr.sun_path, socket_.c_str(), sizeof addr.sun_path - 1);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        close(fd);
        return ok;
    }
    // waitpid with WNOHANG gives 0 while the child lives and its pid once it has exited. That call
    // also reaps it, so pid_ is cleared; otherwise stop() could signal a number the system has
    // since given to another process.
    bool running() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }

    std::string socket_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

class SoundServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!server.ready()) GTEST_SKIP() << "no sound server program to start";
    }
    // Runs before the members are destroyed, so the sound stops while its server is still there.
    void TearDown() override { sndPlaySoundA(nullptr, 0); }

    // Must stay above server: the socket and the server's state lie in this folder, which
    // therefore has to be made first and removed last.
    testing::TempFolder folder;
    PrivateServer server{folder.path()};
};

TEST_F(SoundServerTest, PlainWavesReachTheServerInTheirOwnCoding) {
    // Fields left out of a spec keep their defaults, which the expected texts show to be one
    // channel, 8000 Hz and 16 bits.
    const struct {
        const char* name;
        WaveSpec spec;
        const char* served;  // as the server describes the stream
    } cases[] = {
        {"u8", {.sampleBytes = 1, .bitsPerSample = 8}, "u8 1ch 8000Hz"},
        {"s16", {.channels = 2, .rate = 44100}, "s16le 2ch 44100Hz"},
        {"s24", {.sampleBytes = 3, .bitsPerSample = 24}, "s24le 1ch 8000Hz"},
        {"s32", {.sampleBytes = 4, .bitsPerSample = 32}, "s32le 1ch 8000Hz"},
        {"float", {.formatTag = 3, .sampleBytes = 4, .bitsPerSample = 32}, "float32le 1ch 8000Hz"},
        {"a-law", {.formatTag = 6, .sampleBytes = 1, .bitsPerSample = 8}, "aLaw 1ch 8000Hz"},
        {"mu-law", {.formatTag = 7, .sampleBytes = 1, .bitsPerSample = 8}, "uLaw 1ch 8000Hz"},
    };
    // Taken by value because the table is const and each spec still gets its length. Twenty
    // seconds keep the stream listed while pactl is being asked.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.spec.seconds = 20;
        const std::string path = folder.file(std::string(c.name) + ".wav");
        ASSERT_TRUE(writeFile(path, silentWave(c.spec)));
        const SoundStatus before = soundStatus();
        ASSERT_TRUE(sndPlaySoundA(windowsStyle(path).c_str(), SND_ASYNC));
        // The label in front and the line end behind make the match cover the whole specification,
        // not a part of it.
        const std::string spec = std::string("Sample Specification: ") + c.served + "\n";
        EXPECT_TRUE(waitUntil([&] {
            return soundStatus().started > before.started && soundStatus().buffers > 0 &&
                   PrivateServer::streams().find(spec) != std::string::npos;
        })) << PrivateServer::streams();
        sndPlaySoundA(nullptr, 0);
        // Without this wait the next case could still see the stream of this one.
        EXPECT_TRUE(waitUntil([] { return PrivateServer::streams().empty(); }));
    }
    EXPECT_FALSE(gst_is_initialized());
}

TEST_F(SoundServerTest, ASynchronousCallLastsAsLongAsTheSound) {
    const std::string path = folder.file("half a second.wav");
    ASSERT_TRUE(writeFile(path, silentWave({.seconds = 0.5})));
    const SoundStatus before = soundStatus();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(sndPlaySoundA(windowsStyle(path).c_str(), SND_SYNC));
    // 50 ms less than the half second of sound, as slack for the buffering at the end.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(450));
    EXPECT_EQ(soundStatus().completed, before.completed + 1);
    // No wait here: the stream has to be gone from the server by the time the call returns.
    EXPECT_TRUE(PrivateServer::streams().empty());
    EXPECT_FALSE(gst_is_initialized());
}

TEST_F(SoundServerTest, WhenTheServerGoesAwayTheDefaultSoundStandsIn) {
    const std::string path = folder.file("long.wav");
    ASSERT_TRUE(writeFile(path, silentWave({.seconds = 20})));
    const SoundStatus before = soundStatus();
    ASSERT_TRUE(sndPlaySoundA(windowsStyle(path).c_str(), SND_ASYNC));
    ASSERT_TRUE(waitUntil([&] {
        return soundStatus().started > before.started && soundStatus().buffers > 0 &&
               !PrivateServer::streams().empty();
    }));
    server.stop();
    // The default sound, through the devices' path now, plays to its end.
    EXPECT_TRUE(waitUntil([&] {
        const SoundStatus s = soundStatus();
        // Two starts, the file and the default sound after it, but one completion, since the file
        // was cut off long before its twenty seconds were over.
        return s.started == before.started + 2 && s.completed == before.completed + 1;
    }));
}

}  // namespace
}  // namespace platform::media
