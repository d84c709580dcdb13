"""The measuring half of scripts/measure.sh, run on a virtual display.

  measure.py KAVARO MINIMAL_WINDOW

Each run starts the program from a fresh folder holding a copy of the
executable, a team of 255 players and lastSession.ini naming it, and
takes the time from process start until the front page shows the team's
caption. The caption is seen through the X server's events, so the waiting
costs no CPU. Then the program idles IDLE_SECONDS (default 60) and its CPU
time and peak resident memory are read from /proc. The minimal Qt window is
started the same way, alternating with the program, and timed until its
window shows. Medians over RUNS runs (default 5); the last line printed is
one JSON object.
"""
import glob
import json
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display
from Xlib.error import XError

TEAM = "Tirsdag"
PLAYERS = 255
KAVARO_CAPTION = "Kavaro.    Aktuelt holdnavn: " + TEAM
MINIMAL_TITLE = "Kavaro minimal window"
SHOW_TIMEOUT = 30.0
SETTLE = 2.0  # after the caption: one-shot timers done, the ranking timer ticking


def team_lines():
    """20 lines a player, as the team file keeps them; counters of a season."""
    lines = []
    for r in range(1, PLAYERS + 1):
        man = r % 2 == 1
        n = lambda base, mod: str((r * base) % mod)
        lines += [("Søren Ærø %d" if man else "Åse Bøgh %d") % r, "20", "50", "30", str(r % 7), "0",
                  "1" if man else "2", n(5, 128), n(7, 40), n(3, 15), n(11, 60), n(5, 25), n(13, 50), n(2, 20),
                  n(31, 150), n(10, 60), n(17, 128), n(19, 128), n(23, 128), "0"]
    return lines


def write_1252(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


class ShowWatcher:
    """Tells when a top-level window whose title contains a text is shown."""

    def __init__(self):
        self.d = display.Display()
        # A window of an ended run may be gone before its events are read.
        self.d.set_error_handler(lambda error, request=None: None)
        self.root = self.d.screen().root
        self.net_wm_name = self.d.intern_atom("_NET_WM_NAME")
        self.utf8 = self.d.intern_atom("UTF8_STRING")
        self.net_wm_pid = self.d.intern_atom("_NET_WM_PID")
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()

    def _title(self, w):
        p = w.get_full_property(self.net_wm_name, self.utf8)
        if p is not None:
            return p.value.decode("utf-8", "replace")
        name = w.get_wm_name()
        return name if isinstance(name, str) else ""

    def _shown(self, w, text, pid):
        try:
            if w.get_attributes().map_state != X.IsViewable or text not in self._title(w):
                return False
            # Not a window of a run before that the server has yet to remove.
            owner = w.get_full_property(self.net_wm_pid, X.AnyPropertyType)
            return owner is not None and owner.value[0] == pid
        except XError:
            return False  # gone meanwhile

    def _watch(self, w):
        try:
            w.change_attributes(event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
        except XError:
            pass

    def wait(self, text, process, timeout):
        """Time (time.time()) the window was first seen shown, or None."""
        end = time.time() + timeout
        for w in self.root.query_tree().children:
            self._watch(w)
            if self._shown(w, text, process.pid):
                self.window = w
                return time.time()
        while time.time() < end and process.poll() is None:
            if not self.d.pending_events():
                select.select([self.d.fileno()], [], [], 0.05)
            while self.d.pending_events():
                e = self.d.next_event()
                seen = time.time()
                if e.type == X.CreateNotify:
                    self._watch(e.window)
                if e.type not in (X.CreateNotify, X.MapNotify, X.PropertyNotify):
                    continue
                if self._shown(e.window, text, process.pid):
                    self.window = e.window
                    return seen
        return None


def cpu_seconds(pid):
    """utime + stime: counted in clock ticks, by sampling."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_seconds(pid):
    """Time on a CPU of every thread, to the nanosecond (the scheduler's own)."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        with open(path) as f:
            total += int(f.read().split()[0])
    return total / 1e9


def peak_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmHWM")


def run(watcher, exe, title, idle, args=()):
    """One start: (ms until shown, peak MiB, idle CPU % from stat and from schedstat)."""
    with tempfile.TemporaryDirectory(prefix="kavaro-measure-") as folder:
        program = os.path.join(folder, os.path.basename(exe))
        shutil.copy2(exe, program)
        team = os.path.join(folder, TEAM + ".lsf")
        write_1252(team, team_lines())
        write_1252(os.path.join(folder, "lastSession.ini"), ["Sidste holdfil:", team])
        start = time.time()
        log = open(os.path.join(folder, "output.txt"), "w+")
        p = subprocess.Popen([program, *args], cwd=folder, stdout=log, stderr=subprocess.STDOUT)
        try:
            shown = watcher.wait(title, p, SHOW_TIMEOUT)
            if shown is None:
                log.seek(0)
                sys.exit(f"{os.path.basename(exe)}: no window \"{title}\" within {SHOW_TIMEOUT:.0f} s\n{log.read()}")
            time.sleep(SETTLE)
            g = watcher.window.get_geometry()
            watcher.shown_size = f"{g.width}x{g.height}"
            cpu = exact = None
            if idle:
                before, before_exact = cpu_seconds(p.pid), run_seconds(p.pid)
                time.sleep(idle)
                cpu = (cpu_seconds(p.pid) - before) / idle * 100
                exact = (run_seconds(p.pid) - before_exact) / idle * 100
            return (shown - start) * 1000, peak_mib(p.pid), cpu, exact
        finally:
            p.terminate()
            p.wait()
            log.close()


def main():
    kavaro, minimal = sys.argv[1], sys.argv[2]
    runs = int(os.environ.get("RUNS", "5"))
    idle = float(os.environ.get("IDLE_SECONDS", "60"))
    watcher = ShowWatcher()
    # Once each uncounted: the libraries and files in the page cache. The
    # minimal window is then shown at the size the front page opened with,
    # with a line of text: the same pixels and text drawing, nothing else.
    run(watcher, minimal, MINIMAL_TITLE, 0)
    run(watcher, kavaro, KAVARO_CAPTION, 0)
    size = watcher.shown_size
    print(f"front page: {size}", flush=True)
    k, m, b = [], [], []
    for i in range(runs):
        m.append(run(watcher, minimal, MINIMAL_TITLE, 0, [size]))
        b.append(run(watcher, minimal, MINIMAL_TITLE, 0))
        k.append(run(watcher, kavaro, KAVARO_CAPTION, idle))
        print(f"run {i + 1}: kavaro {k[-1][0]:.0f} ms, {k[-1][1]:.1f} MiB, idle {k[-1][2]:.3f} % "
              f"({k[-1][3]:.3f} %) | "
              f"minimal {m[-1][0]:.0f} ms, {m[-1][1]:.1f} MiB | "
              f"bare {b[-1][0]:.0f} ms, {b[-1][1]:.1f} MiB", flush=True)
    med = lambda rows, i: statistics.median(r[i] for r in rows)
    r = {
        "runs": runs,
        "idle_seconds": idle,
        "players": PLAYERS,
        "start_ms": round(med(k, 0), 1),
        "start_minimal_ms": round(med(m, 0), 1),
        "rss_mib": round(med(k, 1), 1),
        "rss_minimal_mib": round(med(m, 1), 1),
        "minimal_size": size,
        "start_bare_ms": round(med(b, 0), 1),
        "rss_bare_mib": round(med(b, 1), 1),
        "idle_cpu_percent": round(med(k, 2), 3),
        "idle_cpu_schedstat_percent": round(med(k, 3), 3),
    }
    r["start_over_minimal_ms"] = round(r["start_ms"] - r["start_minimal_ms"], 1)
    r["rss_ratio"] = round(r["rss_mib"] / r["rss_minimal_mib"], 2)
    timers = 210  # TiStart 10 ms, TiOpen 100 ms, tiFirstStart 100 ms
    print(f"start to the team's caption: {r['start_ms']:.0f} ms, minimal window {r['start_minimal_ms']:.0f} ms: "
          f"+{r['start_over_minimal_ms']:.0f} ms (goal: at most +{timers + 100} ms, the start-up timers' "
          f"{timers} ms included)")
    print(f"peak resident memory: {r['rss_mib']:.1f} MiB, minimal window {r['rss_minimal_mib']:.1f} MiB: "
          f"{r['rss_ratio']:.2f} x (goal: at most 1.3 x); a bare 200x100 window without text "
          f"{r['rss_bare_mib']:.1f} MiB")
    print(f"CPU over {idle:.0f} idle seconds: {r['idle_cpu_percent']:.3f} % of one core (goal: under 0.2 %); "
          f"{r['idle_cpu_schedstat_percent']:.3f} % by the scheduler's count")
    print(json.dumps(r))


if __name__ == "__main__":
    main()
