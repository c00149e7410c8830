// Velmora's start-up, memory and idle cost, measured from outside on the X display it runs on
// (run it under platform/desktop/testing/run-on-xvfb; scripts/bench does):
//   (a) the time from exec to the first painted intro frame, against a minimal GTK 3 window's
//       (minimal_window, painting the same colour at the same place);
//   (b) the peak memory (VmHWM) of each, and the bytes of the pictures Velmora holds;
//   (c) the CPU Velmora uses on the demonstration screen over an idle stretch (emblem and clock
//       running), with the display server's beside it.
// A frame counts as painted when the display shows the expected colour at the probe point.
//
//   startup_bench --velmora <bin/Velmora> --minimal <bin/minimal_window> --art <art/velmora>
//                 [--runs 10] [--idle-seconds 30]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

std::optional<Picture> loadPicture(const std::string& path) {
    GError* error = nullptr;
    GdkPixbuf* p = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (!p) {
        if (error) g_error_free(error);
        return std::nullopt;
    }
    Picture pic;
    pic.width = gdk_pixbuf_get_width(p);
    pic.height = gdk_pixbuf_get_height(p);
    const int n = gdk_pixbuf_get_n_channels(p), stride = gdk_pixbuf_get_rowstride(p);
    const guchar* d = gdk_pixbuf_read_pixels(p);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const guchar* q = d + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * n;
            pic.pixels.push_back({q[0], q[1], q[2]});
        }
    g_object_unref(p);
    return pic;
}

class ScreenReader {
public:
    ScreenReader() : display_(XOpenDisplay(nullptr)) {}
    ~ScreenReader() {
        if (display_) XCloseDisplay(display_);
    }
    bool open() const { return display_ != nullptr; }
    Rgb pixel(int x, int y) {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return {-1, -1, -1};
        const unsigned long v = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
    }

private:
    Display* display_;
};

struct Probe {
    int x = 0, y = 0;
    Rgb colour;
};

class Program {
public:
    explicit Program(std::vector<std::string> args) : args_(std::move(args)) {}
    ~Program() { stop(); }
    bool start() {
        std::vector<char*> argv;
        for (auto& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        started_ = Clock::now();
        return ::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
    }
    Clock::time_point started() const { return started_; }
    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
    Clock::time_point started_;
};

// Kilobytes of a "VmHWM:"-style line of /proc/<pid>/status.
long statusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// User + system CPU of a process (all its threads), in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    const auto close = s.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(s.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> f; ++i) {
        if (i == 14) utime = std::stoull(f);
        if (i == 15) stime = std::stoull(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The process of that name that shares our parent: the display server run-on-xvfb started
// beside us.
std::optional<pid_t> siblingNamed(const std::string& name) {
    for (const auto& e : fs::directory_iterator("/proc")) {
        const std::string n = e.path().filename().string();
        if (n.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream comm(e.path() / "comm");
        std::string c;
        if (!std::getline(comm, c) || c != name) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(n));
        if (statusKb(pid, "PPid:") == ::getppid()) return pid;
    }
    return std::nullopt;
}

bool waitFor(ScreenReader& screen, const Probe& p, int tolerance, Clock::time_point* at = nullptr, double timeoutSeconds = 30) {
    const auto limit = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < limit) {
        if (near(screen.pixel(p.x, p.y), p.colour, tolerance)) {
            if (at) *at = Clock::now();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return false;
}

// The most colourful pixel of the intro picture outside the go-on button's place: the frame
// is painted when the display shows it.
Probe introProbe(const Picture& intro) {
    Probe best;
    int score = -1;
    for (int y = 8; y < intro.height - 8; ++y)
        for (int x = 8; x < intro.width - 8; ++x) {
            if (x >= 70 && x < 210 && y >= 255 && y < 300) continue;  // the go-on button
            const Rgb c = intro.at(x, y);
            const int s = std::abs(c.r - c.g) + std::abs(c.g - c.b) + std::abs(c.b - c.r);
            if (s > score) {
                score = s;
                best = {x, y, c};
            }
        }
    // Form1's picture box lies at -15, 2280 twips: (-1, 152) on the screen.
    best.x += -1;
    best.y += 152;
    return best;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string hex(Rgb c) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X%02X%02X", c.r, c.g, c.b);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    std::string velmora, minimal, art;
    int runs = 10;
    double idleSeconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--velmora") velmora = v;
        else if (k == "--minimal") minimal = v;
        else if (k == "--art") art = v;
        else if (k == "--runs") runs = std::atoi(v.c_str());
        else if (k == "--idle-seconds") idleSeconds = std::atof(v.c_str());
    }
    if (velmora.empty() || minimal.empty() || art.empty()) {
        std::fprintf(stderr, "usage: startup_bench --velmora <file> --minimal <file> --art <folder> [--runs n] [--idle-seconds s]\n");
        return 2;
    }
    ScreenReader screen;
    if (!screen.open()) {
        std::fprintf(stderr, "startup_bench: no display\n");
        return 1;
    }
    const auto intro = loadPicture(art + "/intro/intro.bmp");
    const auto ball = loadPicture(art + "/demo/ball.jpg");
    const auto goOn = loadPicture(art + "/intro/go_on_normal.bmp");
    if (!intro || !ball || !goOn) {
        std::fprintf(stderr, "startup_bench: the pictures are not in %s\n", art.c_str());
        return 1;
    }
    // The pictures Velmora holds decoded: every picture of its two forms, at 4 bytes a pixel.
    long pictureBytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(art)) {
        const auto ext = e.path().extension();
        if (ext != ".bmp" && ext != ".jpg" && ext != ".ico") continue;
        if (auto p = loadPicture(e.path().string())) pictureBytes += 4L * p->width * p->height;
    }
    const Probe probe = introProbe(*intro);
    std::printf("probe: intro pixel %s at screen (%d, %d)\n", hex(probe.colour).c_str(), probe.x, probe.y);

    // (a) and (b), interleaved runs of the two programs, after one of each that is not counted:
    // the first GTK program on a display leaves its choice of visuals there for every later one,
    // and the first run fills the system's file caches.
    std::vector<double> velmoraMs, minimalMs;
    std::vector<double> velmoraKb, minimalKb;
    for (int r = -1; r < runs; ++r) {
        for (int which = 0; which < 2; ++which) {
            const bool isVelmora = which == 1;
            Program p(isVelmora ? std::vector<std::string>{velmora}
                                : std::vector<std::string>{minimal, std::to_string(probe.x), std::to_string(probe.y),
                                                           hex(probe.colour)});
            // Nothing of the run before on the screen.
            const auto clearBy = Clock::now() + std::chrono::seconds(5);
            while (near(screen.pixel(probe.x, probe.y), probe.colour, 8) && Clock::now() < clearBy)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!p.start()) {
                std::fprintf(stderr, "startup_bench: cannot start %s\n", isVelmora ? velmora.c_str() : minimal.c_str());
                return 1;
            }
            Clock::time_point painted;
            if (!waitFor(screen, probe, 8, &painted)) {
                std::fprintf(stderr, "startup_bench: %s painted nothing within 30 s\n", isVelmora ? "Velmora" : "the minimal window");
                return 1;
            }
            const double ms = std::chrono::duration<double, std::milli>(painted - p.started()).count();
            std::this_thread::sleep_for(std::chrono::seconds(1));  // what start-up does just after
            const double kb = static_cast<double>(statusKb(p.pid(), "VmHWM:"));
            if (r < 0) continue;
            (isVelmora ? velmoraMs : minimalMs).push_back(ms);
            (isVelmora ? velmoraKb : minimalKb).push_back(kb);
            std::printf("run %d %-8s first frame %7.1f ms, VmHWM %6.0f kB\n", r + 1, isVelmora ? "Velmora" : "minimal", ms, kb);
            std::fflush(stdout);
        }
    }

    // (c) the demonstration screen, idle.
    Program p({velmora});
    p.start();
    if (!waitFor(screen, probe, 8)) return 1;
    // The go-on button: the picture box at (-1, 152), the button at (80, 264) in it.
    const int goX = -1 + 80 + 60, goY = 152 + 264 + 13;
    waitFor(screen, {goX - 56, goY, goOn->at(4, 13)}, 8);
    const std::string click = "xdotool mousemove " + std::to_string(goX) + " " + std::to_string(goY) + " click 1";
    // Form2's panel at (80, 60), the ball at 885, 750 twips in it.
    const Probe ballProbe{80 + 885 / 15 + 12, 60 + 750 / 15 + 12, ball->at(12, 12)};
    // A click that comes while the window manager is still placing the window can be lost: click
    // again while the intro still shows.
    bool shown = false;
    for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
        if (attempt > 0 && !near(screen.pixel(probe.x, probe.y), probe.colour, 8)) attempt = 4;
        else if (std::system(click.c_str()) != 0) std::fprintf(stderr, "startup_bench: xdotool failed\n");
        shown = waitFor(screen, ballProbe, 24, nullptr, attempt == 4 ? 20 : 3);
    }
    if (!shown) {
        std::fprintf(stderr, "startup_bench: the demonstration screen did not show\n");
        return 1;
    }
    std::system("xdotool mousemove 1020 760");  // the pointer off every button
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto server = siblingNamed("Xvfb");
    const double cpu0 = cpuSeconds(p.pid()), server0 = server ? cpuSeconds(*server) : 0;
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    const double cpu1 = cpuSeconds(p.pid()), server1 = server ? cpuSeconds(*server) : 0;
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    const double peakKb = static_cast<double>(statusKb(p.pid(), "VmHWM:"));
    const double nowKb = static_cast<double>(statusKb(p.pid(), "VmRSS:"));

    const double a = median(velmoraMs) / median(minimalMs);
    const double pictureKb = pictureBytes / 1024.0;
    const double bLimit = 1.3 * median(minimalKb) + pictureKb;
    const double idle = 100.0 * (cpu1 - cpu0) / elapsed;
    std::printf("\n(a) first frame, median of %d: Velmora %.1f ms, minimal window %.1f ms: %.2fx (goal at most 1.5x)\n",
                runs, median(velmoraMs), median(minimalMs), a);
    std::printf("(b) peak memory: Velmora %.0f kB at start-up, %.0f kB after the idle demonstration (now %.0f kB);"
                " minimal window %.0f kB; pictures %.0f kB; goal at most 1.3 x %.0f + %.0f = %.0f kB\n",
                median(velmoraKb), peakKb, nowKb, median(minimalKb), pictureKb, median(minimalKb), pictureKb, bLimit);
    std::printf("(c) idle on the demonstration screen: %.3f s of CPU in %.1f s = %.2f%% of one core (goal at most 1%%);"
                " the display server %.2f%%\n",
                cpu1 - cpu0, elapsed, idle, server ? 100.0 * (server1 - server0) / elapsed : -1.0);
    return 0;
}
