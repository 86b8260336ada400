#!/usr/bin/env python3
"""Whole-program benchmarks of Plavendo on an X display of their own (bench/run.sh starts it):
start-up, the shown shuffle, slides, clicks, idle CPU and memory, beside the sliding puzzles
Debian ships. Prints a table of medians."""
import atexit
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1])
RUNS = int(os.environ.get("RUNS", "5"))
HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = os.path.join(BUILD, "plavendo")
PROBE = os.path.join(BUILD, "bench", "xprobe")
BARE = os.path.join(BUILD, "bench", "bare_window")
MEDIA = os.path.join(BUILD, "media")
PEERS = {"fifteen": ["/usr/games/sgt-fifteen"], "gnome-taquin": ["/usr/games/gnome-taquin"]}
TICK = os.sysconf("SC_CLK_TCK")
MENU_BAR = 18   # measured below as window height minus board and strip, kept for clicks
STRIP = 25


FOLDERS = []
atexit.register(lambda: [shutil.rmtree(f, ignore_errors=True) for f in FOLDERS])


def scratch():
    FOLDERS.append(tempfile.mkdtemp(prefix="plavendo-bench-"))
    return FOLDERS[-1]


def data_folder(**opts):
    folder = scratch()
    os.makedirs(os.path.join(folder, "images"))
    shutil.copy(os.path.join(MEDIA, "花.bmp"), os.path.join(folder, "images", "花.bmp"))
    picture = opts.pop("picture", os.path.join(folder, "images", "花.bmp"))
    args = ["--picture", picture, "--music", os.path.join(MEDIA, "bgm.mid"),
            "--effect", os.path.join(MEDIA, "fanfare.wav")]
    for key, value in opts.items():
        flag = "--" + key.replace("_", "-")
        args += [flag] if value is True else ([] if value is False else [flag, str(value)])
    subprocess.run([sys.executable, os.path.join(HERE, "benchdata.py"), folder] + args, check=True)
    return folder


class Run:
    """One started program, timed by the probe from its exec to its first drawing."""

    def __init__(self, argv, trace=None, quiet=300):
        env = dict(os.environ)
        if trace:
            env["PLAVENDO_TRACE"] = trace
        out = subprocess.run([PROBE, "launch", str(quiet), "20000", "--"] + argv, env=env,
                             capture_output=True, text=True)
        fields = dict(kv.split("=", 1) for kv in out.stdout.split())
        self.pid = int(fields.get("pid", "0"))
        if out.returncode != 0:
            self.stop()
            raise RuntimeError(f"{argv[0]} did not come up: {out.stderr.strip()}")
        self.t0_us = int(fields["t0_us"])
        self.window = fields["window"]
        self.map_ms = float(fields["map_ms"])
        self.first_draw_ms = float(fields["first_draw_ms"])

    def status(self, key):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
        raise KeyError(key)

    def cpu_ticks(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])   # utime + stime

    def geometry(self):
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                             capture_output=True, text=True, check=True).stdout
        g = dict(line.split("=") for line in out.split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def stop(self):
        if self.pid:
            try:
                os.kill(self.pid, 15)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
            self.pid = 0


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def file_menu(run, item):
    """Opens ファイル and presses its item-th entry (1: ゲーム開始, 4: 読込み) of five."""
    x, y, _, _ = run.geometry()
    click(x + 30, y + 9)
    end = time.time() + 5
    while time.time() < end:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""],
                             capture_output=True, text=True).stdout.split()
        for w in out:
            if hex(int(w)) == run.window:
                continue
            g = subprocess.run(["xdotool", "getwindowgeometry", "--shell", w],
                               capture_output=True, text=True).stdout
            g = dict(line.split("=") for line in g.split())
            px, py, pw, ph = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
            if y < py < y + 40 and pw < 400:
                click(px + pw // 2, py + ph * (2 * item - 1) // 10)
                return
        time.sleep(0.01)
    raise RuntimeError("the ファイル menu did not open")


def read_trace(path):
    events = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                us, name = line.split()
                events.append((int(us), name))
    return events


def wait_event(path, name, count=1, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        events = [e for e in read_trace(path) if e[1] == name]
        if len(events) >= count:
            return events
        time.sleep(0.005)
    raise RuntimeError(f"no '{name}' in the trace")


def median(xs):
    return statistics.median(xs) if xs else float("nan")


# ---- measurements -------------------------------------------------------------------------

def startup(argv, runs=RUNS):
    """Medians of runs after one warm-up: the first GTK program on a fresh server takes twice
    as long and three times the memory (fifteen: 246 ms and 81 MiB, then 115 ms and 26 MiB)."""
    Run(argv).stop()
    times, hwm = [], []
    for _ in range(runs):
        r = Run(argv)
        times.append(r.first_draw_ms)
        hwm.append(r.status("VmHWM") / 1024)
        r.stop()
        time.sleep(0.2)
    return median(times), median(hwm)


def ours(**opts):
    folder = data_folder(**opts)
    return [PROGRAM, "-d=" + folder], folder


def shown_shuffle():
    totals, shuffles, drawn = [], [], []
    argv, folder = ours(nx=10, ny=10, numbers=True, size=2, shown=True)
    for _ in range(RUNS):
        trace = os.path.join(folder, "trace")
        if os.path.exists(trace):
            os.remove(trace)
        r = Run(argv, trace=trace)
        counter = subprocess.Popen([PROBE, "count", r.window, "2500", "60000"],
                                   stdout=subprocess.PIPE, text=True)
        assert counter.stdout.readline().strip() == "ready"
        file_menu(r, 1)
        wait_event(trace, "ready")
        # The counter reads the server's reports later than they were made: it is left to
        # drain them (it ends 2.5 s after the last, longer than the pause), and everything it saw from the
        # end of the pause on counts; the one full repaint at the end adds one.
        stamps = [int(line) for line in counter.stdout.read().split()]
        counter.wait()
        ev = dict((name, us) for us, name in read_trace(trace))
        totals.append((ev["ready"] - ev["start"]) / 1000 - 1000)
        shuffles.append((ev["ready"] - ev["shuffle"]) / 1000)
        drawn.append(sum(1 for s in stamps if s >= ev["shuffle"]))
        r.stop()
    return median(totals), median(shuffles), median(drawn)


def slides():
    """Slides round the bottom-right 2 x 2 corner of a solved 3 x 3 board of 160-pixel panels."""
    pauses = {1: 10, 2: 2, 3: 0, 4: 0, 5: 0, 6: 0, 7: 0}
    cells = [(2, 3), (2, 2), (3, 2), (3, 3)] * 3   # twelve moves would solve it again
    results = {}
    for speed, pause in pauses.items():
        argv, folder = ours(numbers=True, size=1, speed=speed, game=True)
        trace = os.path.join(folder, "trace")
        r = Run(argv, trace=trace)
        file_menu(r, 4)
        time.sleep(0.5)
        x, y, _, _ = r.geometry()
        for i in range(RUNS):
            col, row = cells[i]
            click(x + (col - 1) * 160 + 80, y + MENU_BAR + STRIP + (row - 1) * 160 + 80)
            wait_event(trace, "landed", i + 1)
        r.stop()
        events = read_trace(trace)
        durations, frames, longest, over = [], [], [], 0
        slide = None
        for us, name in events:
            if name == "click":
                slide = {"start": us, "last": us, "frames": 0, "longest": 0}
            elif slide and name == "frame":
                slide["frames"] += 1
                slide["longest"] = max(slide["longest"], us - slide["last"])
                over += us - slide["last"] > 2000
            elif slide and name == "wake":
                slide["last"] = us
            elif slide and name == "landed":
                durations.append((us - slide["start"]) / 1000)
                frames.append(slide["frames"])
                longest.append(slide["longest"] / 1000)
                slide = None
        n = median(frames)
        results[speed] = dict(ms=median(durations), frames=n, nominal=n * pause,
                              longest=max(longest) if longest else float("nan"),
                              longest_median=median(longest), over=over,
                              all_frames=sum(frames))
    return results


def idle_cpu(argv, seconds=10):
    r = Run(argv)
    time.sleep(1)
    before = r.cpu_ticks()
    time.sleep(seconds)
    ticks = r.cpu_ticks() - before
    r.stop()
    return ticks


def game_cpu(seconds=10):
    argv, folder = ours(numbers=True, bgm=True)
    trace = os.path.join(folder, "trace")
    r = Run(argv, trace=trace)
    file_menu(r, 1)
    wait_event(trace, "ready")
    before = r.cpu_ticks()
    time.sleep(seconds)
    ticks = r.cpu_ticks() - before
    r.stop()
    return ticks


def big_picture_memory():
    folder = scratch()
    big = os.path.join(folder, "big.bmp")
    subprocess.run([sys.executable, os.path.join(HERE, "benchdata.py"), folder,
                    "--make-bmp", big, "4000", "3000"], check=True)
    argv, _ = ours(nx=10, ny=10, picture=big)
    values = []
    for _ in range(RUNS):
        r = Run(argv, quiet=500)
        values.append(r.status("VmHWM") / 1024)
        r.stop()
    return median(values)


def big_photo_startup():
    """A 4000 x 3000 JPEG on 10 x 10 with the fit on (the default) beside the default picture on
    the same board: time to first paint and peak memory, in one interleaved series."""
    folder = scratch()
    photo = os.path.join(folder, "photo.jpg")
    subprocess.run([sys.executable, os.path.join(HERE, "benchdata.py"), folder,
                    "--make-jpeg", photo, "4000", "3000"], check=True)
    argvs = {"default": ours(nx=10, ny=10)[0], "photo": ours(nx=10, ny=10, picture=photo)[0]}
    times = {k: [] for k in argvs}
    hwm = {k: [] for k in argvs}
    for argv in argvs.values():
        Run(argv).stop()
    for _ in range(RUNS):
        for key, argv in argvs.items():
            r = Run(argv, quiet=500)
            times[key].append(r.first_draw_ms)
            hwm[key].append(r.status("VmHWM") / 1024)
            r.stop()
            time.sleep(0.2)
    return {k: (median(times[k]), median(hwm[k])) for k in argvs}


# ---- the table ----------------------------------------------------------------------------

def main():
    with open("/proc/loadavg") as f:
        load = f.read().split()[:3]
    print(f"load average before: {' '.join(load)}; {RUNS} runs each; medians")
    rows = []

    def row(name, value, unit, target="", verdict=""):
        rows.append((name, value, unit, target, verdict))

    peers = {}
    for name, argv in PEERS.items():
        if os.path.exists(argv[0]):
            peers[name] = startup(argv)
    bare = startup([BARE]) if os.path.exists(BARE) else None
    numbers_argv, _ = ours(numbers=True)
    picture_argv, _ = ours()
    t_num, m_num = startup(numbers_argv)
    t_pic, m_pic = startup(picture_argv)

    fastest = min((t for t, _ in peers.values()), default=float("nan"))
    for name, (t, m) in peers.items():
        row(f"start-up to first paint: {name}", t, "ms")
    if bare:
        row("start-up to first paint: bare Qt 6 window with a menu bar", bare[0], "ms")
    for label, t in (("number panels", t_num), ("picture panels", t_pic)):
        ratio = t / fastest
        row(f"start-up to first paint: Plavendo, {label}", t, "ms",
            f"<= 0.8 x fastest peer ({0.8 * fastest:.0f} ms)",
            f"{ratio:.2f} x: {'met' if ratio <= 0.8 else 'missed'}")

    total, shuffle, drawn = shown_shuffle()
    row("shown 10 x 10 shuffle, start to playable, less the 1 s pause", total, "ms", "< 500 ms",
        "met" if total < 500 else "missed")
    row("  of which the 10101 drawn moves and the repaint", shuffle, "ms")
    row("  image requests reaching the X server during it", drawn, "",
        ">= 10101 (every move)", "met" if drawn >= 10101 else "missed")

    for speed, s in slides().items():
        if speed <= 2:
            off = s["ms"] / s["nominal"] - 1
            verdict = f"{off * 100:+.1f} %: {'met' if abs(off) <= 0.10 else 'missed'}"
            row(f"slide at speed {speed}: {s['frames']:.0f} frames, nominal {s['nominal']:.0f} ms",
                s["ms"], "ms", "within 10 % of nominal", verdict)
        elif speed <= 6:
            row(f"slide at speed {speed}: {s['frames']:.0f} frames, longest frame of all "
                f"(median slide's longest {s['longest_median']:.2f} ms)", s["longest"], "ms",
                "no frame > 2 ms", f"{s['over']} of {s['all_frames']} over: "
                + ("met" if s["over"] == 0 else "missed"))
            row(f"  whole slide at speed {speed}", s["ms"], "ms")
        else:
            row(f"click to landed at speed 7 ({s['frames']:.0f} frames)", s["ms"], "ms", "<= 5 ms",
                "met" if s["ms"] <= 5 else "missed")

    idle = idle_cpu(numbers_argv)
    row("CPU over 10 s idle, no game: Plavendo", idle, "ticks", "0", "met" if idle == 0 else "missed")
    for name, argv in PEERS.items():
        if name in peers:
            row(f"CPU over 10 s idle: {name}", idle_cpu(argv), "ticks")
    row("CPU over 10 s of a game with music: Plavendo", game_cpu(), f"ticks ({TICK}/s)")

    fifteen = peers.get("fifteen", (0, float("nan")))[1]
    taquin = peers.get("gnome-taquin", (0, float("nan")))[1]
    for name, (t, m) in peers.items():
        row(f"peak resident memory after start-up: {name}", m, "MiB")
    if bare:
        row("peak resident memory after start-up: bare Qt 6 window", bare[1], "MiB")
    for label, m in (("number panels", m_num), ("picture panels", m_pic)):
        row(f"peak resident memory after start-up: Plavendo, {label}", m, "MiB",
            f"<= 1.25 x fifteen ({1.25 * fifteen:.1f} MiB)",
            f"{m / fifteen:.2f} x: {'met' if m <= 1.25 * fifteen else 'missed'}")
    big = big_picture_memory()
    row("peak resident memory, 10 x 10 picture panels from a 4000 x 3000 BMP, fitted", big, "MiB",
        f"< 0.5 x gnome-taquin ({0.5 * taquin:.1f} MiB)",
        f"{big / taquin:.2f} x: {'met' if big < 0.5 * taquin else 'missed'}")

    photo = big_photo_startup()
    t_default, m_default = photo["default"]
    t_photo, m_photo = photo["photo"]
    row("start-up to first paint, 10 x 10: default 640 x 480 picture", t_default, "ms")
    row("start-up to first paint, 10 x 10: 4000 x 3000 JPEG, fitted", t_photo, "ms",
        f"<= 1.5 x the default picture ({1.5 * t_default:.0f} ms)",
        f"{t_photo / t_default:.2f} x: {'met' if t_photo <= 1.5 * t_default else 'missed'}")
    row("peak resident memory, 10 x 10: default 640 x 480 picture", m_default, "MiB")
    if bare:
        cap = bare[1] + 48
        row("peak resident memory, 10 x 10: 4000 x 3000 JPEG, fitted", m_photo, "MiB",
            f"<= bare window + 48 MiB ({cap:.1f} MiB)",
            f"{m_photo - bare[1]:+.1f} MiB: {'met' if m_photo <= cap else 'missed'}")
    else:
        row("peak resident memory, 10 x 10: 4000 x 3000 JPEG, fitted", m_photo, "MiB")

    with open("/proc/loadavg") as f:
        load = f.read().split()[:3]
    width = max(len(r[0]) for r in rows)
    print(f"\n| {'measure'.ljust(width)} | median | unit | target | result |")
    print(f"|{'-' * (width + 2)}|---:|---|---|---|")
    for name, value, unit, target, verdict in rows:
        print(f"| {name.ljust(width)} | {value:.1f} | {unit} | {target} | {verdict} |")
    print(f"\nload average after: {' '.join(load)}")


if __name__ == "__main__":
    main()
