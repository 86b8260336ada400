#!/usr/bin/env python3
"""Whole-program benchmarks of Plavendo on an X display of their own (bench/run.sh starts it):
start-up, the shown shuffle, slides, clicks, idle CPU and memory, beside the sliding puzzles
Debian ships. Prints a table of medians, then one line per target starting "verdict: ", met or
missed by how much, for grep and for comparing one run with the next."""
import atexit
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1])
RUNS = int(os.environ.get("RUNS", "5"))
# The start-up ratios are the closest targets, so they get more runs unless RUNS is given.
STARTUP_RUNS = int(os.environ.get("RUNS", "9"))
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

    def __init__(self, argv, trace=None, quiet=300, scale=None):
        env = dict(os.environ)
        if scale:
            env["QT_SCALE_FACTOR"] = str(scale)
        if trace:
            env["PLAVENDO_TRACE"] = trace
        # The probe times the first window that maps; on a display other clients use too, that
        # can be theirs, and then the run says nothing of this program.
        for _ in range(3):
            if trace and os.path.exists(trace):
                os.remove(trace)
            out = subprocess.run([PROBE, "launch", str(quiet), "20000", "--"] + argv, env=env,
                                 capture_output=True, text=True)
            fields = dict(kv.split("=", 1) for kv in out.stdout.split())
            self.pid = int(fields.get("pid", "0"))
            if out.returncode != 0:
                self.stop()
                raise RuntimeError(f"{argv[0]} did not come up: {out.stderr.strip()}")
            self.window = fields["window"]
            if self.owner() in (self.pid, None):
                break
            self.stop()
        else:
            raise RuntimeError(f"{argv[0]}: another client's window mapped first, three times")
        self.t0_us = int(fields["t0_us"])
        self.map_ms = float(fields["map_ms"])
        self.first_draw_ms = float(fields["first_draw_ms"])

    def owner(self):
        """The process the window says it belongs to, None when it does not say."""
        out = subprocess.run(["xdotool", "getwindowpid", self.window], capture_output=True,
                             text=True)
        return int(out.stdout) if out.returncode == 0 and out.stdout.strip() else None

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


FILE_MENU_ITEMS = 6  # ゲーム開始 あきらめる 保存 読込み 問題コードで開始… 終了


def file_menu(run, item, scale=1):
    """Opens ファイル and presses its item-th entry (1: ゲーム開始, 4: 読込み); at a screen
    scale, the menu bar and the menu are that many times larger."""
    x, y, _, _ = run.geometry()
    click(x + 30 * scale, y + 9 * scale)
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
            if y < py < y + 40 * scale and pw < 400 * scale:
                click(px + pw // 2, py + ph * (2 * item - 1) // (2 * FILE_MENU_ITEMS))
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

def startup_series(argvs, runs=RUNS, quiet=300):
    """Medians of time to first paint and peak memory of each program. The programs start in
    turn, one of each a round, so that their ratios compare runs under the same load; each first
    gets a warm-up start that does not count: the first GTK program on a fresh server takes
    twice as long and three times the memory (fifteen: 246 ms and 81 MiB, then 115 ms and
    26 MiB)."""
    for argv in argvs.values():
        Run(argv, quiet=quiet).stop()
    times = {key: [] for key in argvs}
    hwm = {key: [] for key in argvs}
    for _ in range(runs):
        for key, argv in argvs.items():
            r = Run(argv, quiet=quiet)
            times[key].append(r.first_draw_ms)
            hwm[key].append(r.status("VmHWM") / 1024)
            r.stop()
            time.sleep(0.2)
    return {key: (median(times[key]), median(hwm[key])) for key in argvs}


def ours(**opts):
    folder = data_folder(**opts)
    return [PROGRAM, "-d=" + folder], folder


def shown_shuffle(size=2, scale=None):
    """At a screen scale (QT_SCALE_FACTOR) the board has that many times the pixels each way."""
    totals, shuffles, drawn = [], [], []
    # The clock's ticks would count as drawn moves, and keep the counter from going quiet.
    argv, folder = ours(nx=10, ny=10, numbers=True, size=size, shown=True, no_clock=True)
    for _ in range(RUNS):
        trace = os.path.join(folder, "trace")
        r = Run(argv, trace=trace, scale=scale)
        counter = subprocess.Popen([PROBE, "count", r.window, "2500", "60000"],
                                   stdout=subprocess.PIPE, text=True)
        assert counter.stdout.readline().strip() == "ready"
        file_menu(r, 1, scale or 1)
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


PAUSES = {1: 10, 2: 2, 3: 0, 4: 0, 5: 0, 6: 0, 7: 0}


def timed_slides(speeds, cells, panel, **opts):
    """Loads the saved game that opts lay out, at each speed a fresh start, and clicks the cells
    in turn, each once the slide before has landed; the figures of each speed's slides."""
    results = {}
    for speed in speeds:
        argv, folder = ours(numbers=True, speed=speed, **opts)
        trace = os.path.join(folder, "trace")
        r = Run(argv, trace=trace)
        file_menu(r, 4)
        time.sleep(0.5)
        x, y, _, _ = r.geometry()
        for i in range(RUNS):
            col, row = cells[i]
            click(x + (col - 1) * panel + panel // 2,
                  y + MENU_BAR + STRIP + (row - 1) * panel + panel // 2)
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
        results[speed] = dict(ms=median(durations), frames=n, nominal=n * PAUSES[speed],
                              longest=max(longest) if longest else float("nan"),
                              longest_median=median(longest), over=over,
                              all_frames=sum(frames))
    return results


def slides():
    """Slides round the bottom-right 2 x 2 corner of a solved 3 x 3 board of 160-pixel panels."""
    cells = [(2, 3), (2, 2), (3, 2), (3, 3)] * 3   # twelve moves would solve it again
    return timed_slides(PAUSES, cells, 160, size=1, game=True)


def line_slides():
    """Line slides of nine panels along the top row of a 10 x 10 board of 60-pixel panels, from
    a saved game whose empty cell is at the row's left end: a click at the right end, then one
    at the left end, and so on; the last column, off home, keeps the board from completing."""
    cells = [(10, 1), (1, 1)] * 6
    return timed_slides(range(1, 7), cells, 60, nx=10, ny=10, size=2, line_game=True)


def slide_rows(report, results, what="slide", whats="slides"):
    """The rows and verdicts of the slides at each speed: 1 and 2 against frames x pause, 3 to 6
    by their longest frame, 7 from click to landed."""
    row = report.row
    for speed, s in results.items():
        if speed <= 2:
            off = ratio(s["ms"], s["nominal"]) - 1
            target = "within +-3 % of nominal"
            row(f"{what} at speed {speed}: {s['frames']:.0f} frames, nominal {s['nominal']:.0f} ms",
                s["ms"], "ms", target,
                report.judge(f"{what} at speed {speed}", target, abs(off) * 100, "<=", 3, "%",
                             note=f"{off * 100:+.1f} %"))
        elif speed <= 6:
            target = "no frame > 2 ms"
            row(f"{what} at speed {speed}: {s['frames']:.0f} frames, longest frame of all "
                f"(median slide's longest {s['longest_median']:.2f} ms)", s["longest"], "ms",
                target,
                report.judge(f"{whats} at speed {speed}", target, s["over"], "==", 0, "frames",
                             note=f"{s['over']} of {s['all_frames']} over", digits=0))
            row(f"  whole {what} at speed {speed}", s["ms"], "ms")
        else:
            report.judged(f"click to landed at speed 7 ({s['frames']:.0f} frames)", s["ms"], "ms",
                          "click to landed at speed 7", "<= 5 ms", "<=", 5)


LINE = ("line slide of 9 panels on 10 x 10", "line slides of 9 panels on 10 x 10")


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


def big_photo_startup():
    """4000 x 3000 pictures on 10 x 10 beside the default picture on the same board, in one
    interleaved series: a JPEG, as a phone writes one, and a BMP, which no reader decodes at a
    smaller size, each fitted (the default) and at its own scale."""
    folder = scratch()
    photo = os.path.join(folder, "photo.jpg")
    flat = os.path.join(folder, "flat.bmp")
    for flag, path in (("--make-jpeg", photo), ("--make-bmp", flat)):
        subprocess.run([sys.executable, os.path.join(HERE, "benchdata.py"), folder,
                        flag, path, "4000", "3000"], check=True)
    return startup_series({
        "default": ours(nx=10, ny=10)[0],
        "jpeg": ours(nx=10, ny=10, picture=photo)[0],
        "bmp": ours(nx=10, ny=10, picture=flat)[0],
        "jpeg, own scale": ours(nx=10, ny=10, picture=photo, no_fit=True)[0],
        "bmp, own scale": ours(nx=10, ny=10, picture=flat, no_fit=True)[0],
    }, quiet=500)


# ---- the report ---------------------------------------------------------------------------

NAN = float("nan")


def ratio(a, b):
    return a / b if b else NAN


class Report:
    """The table of medians, and a verdict line for each target."""

    def __init__(self):
        self.rows = []
        self.verdicts = []

    def row(self, name, value, unit, target="", result=""):
        self.rows.append((name, value, unit, target, result))

    def judge(self, subject, target, value, op, limit, unit, base=None, note=None, digits=1):
        """Keeps the verdict line and returns the outcome for the table: met, or missed by how
        much in the target's unit. In brackets value / base where the target is a ratio to base,
        else the note given, else the value."""
        known = [value, limit] + ([] if base is None else [base])
        if any(math.isnan(x) for x in known) or base == 0:
            outcome = "not measured"
        else:
            met = {"<=": value <= limit, "<": value < limit, ">=": value >= limit,
                   "==": value == limit}[op]
            said = f"{value / base:.2f} x" if base else note or f"{value:.{digits}f} {unit}"
            miss = "met" if met else f"missed by {abs(value - limit):.{digits}f} {unit}"
            outcome = f"{miss} ({said})"
        self.verdicts.append(f"verdict: {subject} {target}: {outcome}")
        return outcome

    def judged(self, name, value, unit, subject, target, op, limit, in_unit=None, **how):
        """A row whose median is what its one target judges."""
        self.row(name, value, unit, target,
                 self.judge(subject, target, value, op, limit, in_unit or unit, **how))

    def print(self):
        width = max((len(r[0]) for r in self.rows), default=len("measure"))
        print(f"\n| {'measure'.ljust(width)} | median | unit | target | result |")
        print(f"|{'-' * (width + 2)}|---:|---|---|---|")
        for name, value, unit, target, result in self.rows:
            print(f"| {name.ljust(width)} | {value:.1f} | {unit} | {target} | {result} |")
        print()
        print("\n".join(self.verdicts))


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def startup_rows(report):
    """Plavendo beside the bare window and the peers, all from one series; the bare window's
    memory is returned, the floor of the memory targets."""
    programs = {"bare": [BARE]} if os.path.exists(BARE) else {}
    programs.update((name, argv) for name, argv in PEERS.items() if os.path.exists(argv[0]))
    programs.update(numbers=ours(numbers=True)[0], pictures=ours()[0])
    up = startup_series(programs, runs=STARTUP_RUNS)
    t_bare, m_bare = up.get("bare", (NAN, NAN))
    t_fifteen = up.get("fifteen", (NAN, NAN))[0]
    others = [("bare", "bare Qt 6 window with a menu bar")] + [(p, p) for p in PEERS]
    plavendo = (("numbers", "number panels"), ("pictures", "picture panels"))

    for key, label in others:
        if key in up:
            report.row(f"start-up to first paint: {label}", up[key][0], "ms")
    for key, label in plavendo:
        t = up[key][0]
        subject = f"start-up, {label}"
        targets = (f"<= 1.05 x bare ({1.05 * t_bare:.1f} ms)", f"< fifteen ({t_fifteen:.1f} ms)")
        results = (report.judge(subject, targets[0], t, "<=", 1.05 * t_bare, "ms", base=t_bare),
                   report.judge(subject, targets[1], t, "<", t_fifteen, "ms", base=t_fifteen))
        report.row(f"start-up to first paint: Plavendo, {label}", t, "ms", "; ".join(targets),
                   "; ".join(results))

    for key, label in others:
        if key in up:
            report.row(f"peak resident memory after start-up: {label}", up[key][1], "MiB")
    for key, label in plavendo:
        m = up[key][1]
        report.judged(f"peak resident memory after start-up: Plavendo, {label}", m, "MiB",
                      f"memory after start-up, {label}", f"<= bare + 4 MiB ({m_bare + 4:.1f} MiB)",
                      "<=", m_bare + 4, note=f"bare {m - m_bare:+.1f} MiB")
    return m_bare


def big_picture_rows(report, m_bare):
    big = big_photo_startup()
    t_default, m_default = big["default"]
    t_photo, m_photo = big["jpeg"]
    board = "10 x 10"
    report.row(f"start-up to first paint, {board}: default 640 x 480 picture", t_default, "ms")
    report.judged(f"start-up to first paint, {board}: 4000 x 3000 JPEG, fitted", t_photo, "ms",
                  "first paint, 4000 x 3000 JPEG fitted",
                  f"<= 1.5 x the default picture ({1.5 * t_default:.1f} ms)", "<=",
                  1.5 * t_default, base=t_default)
    for key, label in (("bmp", "BMP, fitted"), ("jpeg, own scale", "JPEG, own scale"),
                       ("bmp, own scale", "BMP, own scale")):
        report.row(f"start-up to first paint, {board}: 4000 x 3000 {label}", big[key][0], "ms")

    report.row(f"peak resident memory, {board}: default 640 x 480 picture", m_default, "MiB")
    report.judged(f"peak resident memory, {board}: 4000 x 3000 JPEG, fitted", m_photo, "MiB",
                  "memory, 4000 x 3000 JPEG fitted",
                  f"<= bare + 48 MiB ({m_bare + 48:.1f} MiB)", "<=", m_bare + 48,
                  note=f"bare {m_photo - m_bare:+.1f} MiB")
    report.row(f"peak resident memory, {board}: 4000 x 3000 BMP, fitted", big["bmp"][1], "MiB")
    for key, label in (("jpeg, own scale", "JPEG"), ("bmp, own scale", "BMP")):
        report.judged(f"peak resident memory, {board}: 4000 x 3000 {label}, own scale",
                      big[key][1], "MiB", f"memory, 4000 x 3000 {label} at own scale",
                      "<= 150 MiB", "<=", 150)


def thread_ticks(pid):
    """utime + stime of each thread of pid, by thread name (summed over threads of one name)."""
    ticks = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{tid}/stat") as f:
            stat = f.read()
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat.rsplit(")", 1)[1].split()
        ticks[name] = ticks.get(name, 0) + int(fields[11]) + int(fields[12])
    return ticks


def finished_cpu(seconds=10):
    """A game with music and effect brought to its end: two clicks undo and redo one move of a
    solved saved game. The result stays open, the clock shows the finished time; once the
    effect has played out, the game's threads should do nothing. SDL's audio thread is counted
    apart: once a sound has played it keeps the device open, feeding it silence."""
    argv, folder = ours(numbers=True, size=1, game=True, bgm=True, effect_on=True)
    trace = os.path.join(folder, "trace")
    r = Run(argv, trace=trace)
    file_menu(r, 4)
    time.sleep(0.5)
    x, y, _, _ = r.geometry()
    for i, (col, row) in enumerate([(2, 3), (3, 3)]):
        click(x + (col - 1) * 160 + 80, y + MENU_BAR + STRIP + (row - 1) * 160 + 80)
        wait_event(trace, "landed", i + 1)
    time.sleep(4)   # the fanfare is 1 s; FluidSynth's tail of the music a little more
    before = thread_ticks(r.pid)
    time.sleep(seconds)
    after = thread_ticks(r.pid)
    r.stop()
    spent = {name: ticks - before.get(name, 0) for name, ticks in after.items()}
    audio = sum(t for name, t in spent.items() if name.startswith("SDLAudio"))
    return sum(spent.values()) - audio, audio


def main():
    print(f"load average before: {load_average()}; medians of {STARTUP_RUNS} runs of each "
          f"program for start-up, of {RUNS} for the rest")
    report = Report()
    row, judged = report.row, report.judged

    m_bare = startup_rows(report)

    # Every move is painted into the board's surface; the screen shows it at most once a frame.
    total, shuffle, drawn = shown_shuffle()
    judged("shown 10 x 10 shuffle, start to playable, less the 1 s pause", total, "ms",
           "shown 10 x 10 shuffle", "<= 100 ms", "<=", 100)
    row("  of which the 10101 painted moves and the repaint", shuffle, "ms")
    row("  screen updates during it (at most one a 16 ms frame, and the last)", drawn, "")
    # At a scale of 2 the 600-pixel board of above would not fit the 1280 x 1024 screen (640 x
    # 512 logical): the 400-pixel one, 800 x 800 screen pixels, more than the 600 x 600 above.
    total, shuffle, drawn = shown_shuffle(size=0, scale=2)
    judged("shown 10 x 10 shuffle at a screen scale of 2 (40-pixel panels, 800 x 800 screen "
           "pixels), less the 1 s pause", total, "ms", "shown 10 x 10 shuffle at scale 2",
           "<= 100 ms", "<=", 100)
    row("  of which the 10101 painted moves and the repaint", shuffle, "ms")
    row("  screen updates during it", drawn, "")

    slide_rows(report, slides())
    slide_rows(report, line_slides(), *LINE)

    judged("CPU over 10 s idle, no game: Plavendo", idle_cpu(ours(numbers=True)[0]), "ticks",
           "CPU over 10 s idle, no game", "0 ticks", "==", 0, digits=0)
    for name, argv in PEERS.items():
        if os.path.exists(argv[0]):
            row(f"CPU over 10 s idle: {name}", idle_cpu(argv), "ticks")
    row("CPU over 10 s of a game with music: Plavendo", game_cpu(), f"ticks ({TICK}/s)")
    game_threads, audio_thread = finished_cpu()
    judged("CPU over 10 s of a finished game, result open: Plavendo's threads", game_threads,
           "ticks", "CPU over 10 s of a finished game, the game's threads", "0 ticks", "==", 0,
           digits=0)
    row("  SDL's audio thread meanwhile (the device stays open)", audio_thread, "ticks")

    big_picture_rows(report, m_bare)

    report.print()
    print(f"\nload average after: {load_average()}")


def shuffle_only():
    """bench/whole.py BUILD shuffle: the shown shuffle's figures alone, at each scale."""
    for size, scale in ((2, None), (0, 2)):
        total, shuffle, drawn = shown_shuffle(size=size, scale=scale)
        print(f"shown 10 x 10 shuffle, size {size}, scale {scale or 1}: {total:.1f} ms less the "
              f"pause, {shuffle:.1f} ms painting, {drawn} screen updates")


def slides_only():
    """bench/whole.py BUILD slides: the slides' figures alone, single panels and lines."""
    print(f"load average before: {load_average()}; medians of {RUNS} slides")
    report = Report()
    slide_rows(report, slides())
    slide_rows(report, line_slides(), *LINE)
    report.print()
    print(f"\nload average after: {load_average()}")


if __name__ == "__main__":
    {"shuffle": shuffle_only, "slides": slides_only}.get(" ".join(sys.argv[2:]), main)()
