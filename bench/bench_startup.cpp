// How soon the program shows itself: launches the built program several times under a private
// Xvfb and times, from launch, when the X server maps the splash and when it maps the main menu.
// The times come from the server's MapNotify events, seen by an X client of our own that watches
// the root window; the program's own logs play no part.
//
//   bench_startup [--runs N] [program folder ...]
//
// With several folders (say, two builds to compare) their launches take turns, so each build
// meets the same load on the machine. Each program runs from a copy of its folder (it writes its
// last-introduction file there). Without Xvfb the benchmark says so and is skipped.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kSkipped = 77;  // ctest's SKIP_RETURN_CODE for this benchmark
constexpr const char* kSplashTitle = "Glimmerword";
constexpr const char* kMenuTitle = "Menu";

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<std::string> FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string all(path);
    size_t start = 0;
    while (start <= all.size()) {
        const size_t end = std::min(all.find(':', start), all.size());
        const fs::path candidate = fs::path(all.substr(start, end - start)) / name;
        if (!candidate.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const std::string& dir,
            bool quiet) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extraEnv) replaced = replaced || x.substr(0, x.find('=')) == key;
        if (!replaced) envStore.push_back(entry);
    }
    for (const std::string& x : extraEnv) envStore.push_back(x);
    std::vector<char*> envp;
    for (const std::string& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Ends a child: politely first, then for good.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // a window may be gone before we look at it

// A private X server on a free display number, from 60 up.
struct PrivateXvfb {
    pid_t pid = -1;
    std::string name;
    Display* dpy = nullptr;

    bool Start(const std::string& xvfb) {
        for (int n = 60; n < 160; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string display = ":" + std::to_string(n);
            pid = Spawn({xvfb, display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, "", true);
            if (pid <= 0) return false;
            for (int i = 0; i < 500 && !dpy; ++i) {
                if (::waitpid(pid, nullptr, WNOHANG) == pid) break;  // someone else took the number
                dpy = XOpenDisplay(display.c_str());
                if (!dpy) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (dpy) {
                name = display;
                return true;
            }
            Stop(pid);
            pid = -1;
        }
        return false;
    }
    ~PrivateXvfb() {
        if (dpy) XCloseDisplay(dpy);
        Stop(pid);
    }
};

std::string TitleOf(Display* dpy, Window w) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(dpy, w, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

long PidOf(Display* dpy, Window w) {
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

struct Run {
    double splash = -1;  // ms from launch to the splash's MapNotify
    double menu = -1;    // ms from launch to the menu's MapNotify
};

// One launch: watches the root window's children being mapped until the menu is, or 20 s pass.
Run LaunchOnce(PrivateXvfb& x, const std::string& program, const std::string& folder, const std::string& runtimeDir) {
    Display* dpy = x.dpy;
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, True);  // drop what happened before this launch

    Run run;
    const double t0 = NowMs();
    const pid_t pid = Spawn({program}, {"DISPLAY=" + x.name, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtimeDir},
                            folder, true);
    if (pid <= 0) return run;
    const int fd = ConnectionNumber(dpy);
    while (run.menu < 0 && NowMs() - t0 < 20000) {
        if (!XPending(dpy)) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 50);
            if (!XPending(dpy)) continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        const double at = NowMs() - t0;
        if (ev.type != MapNotify || ev.xmap.event != root) continue;
        const Window w = ev.xmap.window;
        if (PidOf(dpy, w) != pid) continue;
        const std::string title = TitleOf(dpy, w);
        if (title == kSplashTitle && run.splash < 0) run.splash = at;
        if (title == kMenuTitle && run.menu < 0) run.menu = at;
    }
    XSelectInput(dpy, root, NoEventMask);
    Stop(pid);
    return run;
}

struct Figures {
    double min = 0, median = 0, max = 0;
    size_t n = 0;
};

Figures Summarise(std::vector<double> v) {
    Figures f;
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    f.n = v.size();
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    f.min = v.front();
    f.max = v.back();
    f.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    return f;
}

void Print(const char* what, const std::vector<double>& values, const char* target) {
    const Figures f = Summarise(values);
    if (f.n == 0) {
        std::printf("  %-28s not seen in any run\n", what);
        return;
    }
    std::printf("  %-28s min %7.1f ms   median %7.1f ms   max %7.1f ms   (%zu runs; %s)\n", what, f.min, f.median, f.max,
                f.n, target);
}

}  // namespace

struct Program {
    std::string folder;      // as given
    std::string copy;        // the copy it runs from
    std::vector<double> splash, menu, between;
};

int main(int argc, char** argv) {
    int runs = 12;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else programs.push_back(Program{argv[i], {}, {}, {}, {}});
    }
    if (programs.empty()) programs.push_back(Program{GW_PROGRAM_FOLDER, {}, {}, {}, {}});
    const std::optional<std::string> xvfb = FindInPath("Xvfb");
    if (!xvfb) {
        std::printf("bench_startup: skipped: Xvfb is not installed (scripts/setup installs it)\n");
        return kSkipped;
    }
    for (const Program& p : programs) {
        if (!fs::exists(fs::path(p.folder) / "glimmerword")) {
            std::printf("bench_startup: skipped: no program at %s/glimmerword (build it first)\n", p.folder.c_str());
            return kSkipped;
        }
    }

    // Copies of the program folders, and an empty runtime folder (no sound server: the start is
    // over before the characters speak).
    char workTemplate[] = "/tmp/gw-startup-XXXXXX";
    if (!::mkdtemp(workTemplate)) {
        std::printf("bench_startup: cannot make a work folder: %s\n", std::strerror(errno));
        return 1;
    }
    const fs::path work(workTemplate);
    const fs::path runtimeDir = work / "runtime";
    for (size_t i = 0; i < programs.size(); ++i) {
        const fs::path copy = work / ("program" + std::to_string(i));
        fs::copy(programs[i].folder, copy, fs::copy_options::recursive);
        programs[i].copy = copy.string();
    }
    fs::create_directory(runtimeDir);
    fs::permissions(runtimeDir, fs::perms::owner_all);

    int rc = 0;
    {
        PrivateXvfb x;
        if (!x.Start(*xvfb)) {
            std::printf("bench_startup: skipped: Xvfb did not start on any display from :60 to :159\n");
            rc = kSkipped;
        } else {
            XSetErrorHandler(IgnoreXErrors);
            const auto launch = [&](const Program& p) {
                return LaunchOnce(x, (fs::path(p.copy) / "glimmerword").string(), p.copy, runtimeDir.string());
            };
            for (const Program& p : programs) launch(p);  // warm-up: file caches
            for (int i = 0; i < runs; ++i) {
                for (Program& p : programs) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    const Run r = launch(p);
                    p.splash.push_back(r.splash);
                    p.menu.push_back(r.menu);
                    p.between.push_back(r.splash >= 0 && r.menu >= 0 ? r.menu - r.splash : -1);
                }
            }
            for (const Program& p : programs) {
                std::printf("start-up of %s under Xvfb %s 1024x768x24, %d runs after one warm-up%s\n", p.folder.c_str(),
                            x.name.c_str(), runs, programs.size() > 1 ? ", launches taking turns" : "");
                Print("launch to splash mapped", p.splash, "target: median under 100 ms");
                Print("launch to menu mapped", p.menu, "the splash waits about 2 s");
                Print("splash to menu mapped", p.between, "2 s wait and the menu's map");
            }
        }
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return rc;
}
