// Watches the X server for bench/run.sh: when a started program's window maps and when its
// drawing settles (XDamage), and every drawing that reaches a given window.
//
//   xprobe launch QUIET_MS TIMEOUT_MS -- PROGRAM ARGS...
//       starts PROGRAM, prints "t0_us= pid= window= map_ms= first_draw_ms= settled_ms= draws="
//       and exits once the first top-level window that maps has drawn nothing for QUIET_MS, or
//       2 x QUIET_MS after its first drawing (settled_ms is its last drawing seen, times from
//       the exec); the program keeps running.
//   xprobe count WINDOW QUIET_MS TIMEOUT_MS
//       prints "ready", then the monotonic microseconds of every drawing request that damages
//       WINDOW (one line each), until QUIET_MS pass with none after the first.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

namespace {

long long NowUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Windows come and go while the probe watches, and some take no damage object (input-only
// ones): such errors concern windows the probe does not time, so they are ignored.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

int Usage() {
    std::fprintf(stderr,
                 "usage: xprobe launch QUIET_MS TIMEOUT_MS -- PROGRAM ARGS...\n"
                 "       xprobe count WINDOW QUIET_MS TIMEOUT_MS\n");
    return 2;
}

// Waits for the next event or until the deadline; false when the deadline passed.
bool NextEvent(Display* dpy, XEvent& ev, long long deadlineUs) {
    while (!XPending(dpy)) {
        const long long left = deadlineUs - NowUs();
        if (left <= 0) return false;
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, static_cast<int>((left + 999) / 1000));
    }
    XNextEvent(dpy, &ev);
    return true;
}

int Launch(Display* dpy, int damageEvent, long quietMs, long timeoutMs, char** argv) {
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const long long t0 = NowUs();
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        // The program outlives the probe: it must not hold the probe's output open.
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            close(devNull);
        }
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }

    std::map<Window, Damage> damages;
    Window target = 0;
    long long mapUs = 0, firstDrawUs = 0, lastDrawUs = 0;
    long draws = 0;
    const long long end = t0 + timeoutMs * 1000LL;
    for (;;) {
        long long deadline = end;
        // Some programs never stop drawing (an animation): then the watch ends QUIET_MS after
        // the first drawing all the same.
        if (lastDrawUs && lastDrawUs + quietMs * 1000LL < deadline)
            deadline = lastDrawUs + quietMs * 1000LL;
        if (firstDrawUs && firstDrawUs + 2 * quietMs * 1000LL < deadline)
            deadline = firstDrawUs + 2 * quietMs * 1000LL;
        XEvent ev;
        if (!NextEvent(dpy, ev, deadline)) break;
        const long long at = NowUs();
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root &&
            !ev.xcreatewindow.override_redirect) {
            damages[ev.xcreatewindow.window] =
                XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (ev.type == MapNotify && target == 0 && !ev.xmap.override_redirect &&
                   damages.count(ev.xmap.window)) {
            target = ev.xmap.window;
            mapUs = at;
        } else if (ev.type == damageEvent) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            XDamageSubtract(dpy, d.damage, None, None);
            if (target != 0 && d.drawable == target) {
                if (!firstDrawUs) firstDrawUs = at;
                lastDrawUs = at;
                ++draws;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "xprobe: %s ended before its window settled\n", argv[0]);
            return 1;
        }
    }
    const auto ms = [t0](long long us) {
        return us ? static_cast<double>(us - t0) / 1000.0 : -1.0;
    };
    std::printf(
        "t0_us=%lld pid=%d window=0x%lx map_ms=%.1f first_draw_ms=%.1f settled_ms=%.1f "
        "draws=%ld\n",
        t0, static_cast<int>(pid), target, ms(mapUs), ms(firstDrawUs), ms(lastDrawUs), draws);
    return target && firstDrawUs ? 0 : 1;
}

int Count(Display* dpy, int damageEvent, Window window, long quietMs, long timeoutMs) {
    const Damage damage = XDamageCreate(dpy, window, XDamageReportRawRectangles);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);
    const long long end = NowUs() + timeoutMs * 1000LL;
    long long last = 0;
    for (;;) {
        long long deadline = end;
        if (last && last + quietMs * 1000LL < deadline) deadline = last + quietMs * 1000LL;
        XEvent ev;
        if (!NextEvent(dpy, ev, deadline)) break;
        if (ev.type != damageEvent) continue;
        last = NowUs();
        std::printf("%lld\n", last);
    }
    XDamageDestroy(dpy, damage);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "xprobe: the X server has no DAMAGE extension\n");
        return 1;
    }
    damageEvent += XDamageNotify;
    XSetErrorHandler(IgnoreError);
    if (std::strcmp(argv[1], "launch") == 0 && argc >= 6 && std::strcmp(argv[4], "--") == 0)
        return Launch(dpy, damageEvent, std::atol(argv[2]), std::atol(argv[3]), argv + 5);
    if (std::strcmp(argv[1], "count") == 0 && argc == 5)
        return Count(dpy, damageEvent, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)),
                     std::atol(argv[3]), std::atol(argv[4]));
    return Usage();
}
