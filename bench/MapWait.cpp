// Starts a program and reports how long it took until its first window was mapped, and its peak RSS until then.
// usage: mapwait PROGRAM [ARGS...]   (prints "<milliseconds> <peak RSS in KiB>")
// With MAPWAIT_LINGER_MS set, the program runs on that long after the map before it is killed,
// and a third number is printed: the moment of the map, in CLOCK_REALTIME nanoseconds.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// VmHWM of a process, in KiB (0 if it cannot be read).
long peakRssKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mapwait PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "mapwait: no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            break;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto mappedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
    // The peak up to the map, read while the program is held still: what it does after its
    // window is up (a first paint, a close) is not start-up, and programs differ in it.
    kill(child, SIGSTOP);
    const long peak = peakRssKiB(child);
    const char* linger = std::getenv("MAPWAIT_LINGER_MS");
    if (linger != nullptr) {
        kill(child, SIGCONT);
        usleep(static_cast<useconds_t>(std::atoi(linger)) * 1000);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (linger != nullptr)
        std::printf("%.1f %ld %lld\n", ms, peak, static_cast<long long>(mappedAt));
    else
        std::printf("%.1f %ld\n", ms, peak);
    XCloseDisplay(display);
    return 0;
}
