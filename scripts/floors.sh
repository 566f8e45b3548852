#!/usr/bin/env bash
# Whole-process figures of the game beside their floors (bench/floor/), in one run, pinned to
# two cores (CPUS, default 0,1), the median of RUNS runs (default 5) each:
#   boot to the HUD headless, 60 frames   gobble --headless --frames 60     vs floor_start
#   max RSS headless                      the same runs
#   GL frame offscreen, 720 x 1280        gobble --headless with a screenshot (so drawing
#                                         offscreen through GL), (660 - 60 frames) / 600,
#                                         vs floor_gl the same way
#   max RSS offscreen GL                  the 660-frame runs
# Wall times include waiting (the settings file's fsyncs, a shared machine), so the boot is also
# given as user + sys CPU time. Figures are for reading, never for passing or failing.
set -euo pipefail
cd "$(dirname "$0")/.."
cpus=${CPUS:-0,1}
runs=${RUNS:-5}
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target gobble floor_start floor_gl >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
exec python3 - "$cpus" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

cpus, runs = sys.argv[1], int(sys.argv[2])
build = "build/default"
gobble = os.path.join(build, "gobble")
floor_start = os.path.join(build, "bench/floor/floor_start")
floor_gl = os.path.join(build, "bench/floor/floor_gl")


def run(argv):
    """Wall seconds and max RSS (MB) of one pinned run in a fresh data folder."""
    data = tempfile.mkdtemp(prefix="gobble-floors-")
    argv = [a.replace("{data}", data) for a in argv]
    start = time.perf_counter()
    p = subprocess.Popen(["taskset", "-c", cpus] + argv, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    shutil.rmtree(data, ignore_errors=True)
    if status != 0:
        sys.exit("failed (%d): %s" % (status, " ".join(argv)))
    return wall, usage.ru_maxrss / 1024.0, usage.ru_utime + usage.ru_stime


def median(argv, cpu=False):
    """Median wall seconds (or user + sys CPU seconds) and median max RSS."""
    samples = [run(argv) for _ in range(runs)]
    return (statistics.median(s[2 if cpu else 0] for s in samples),
            statistics.median(s[1] for s in samples))


def game(frames, gl):
    argv = [gobble, "--headless", "--frames", str(frames), "--data-dir", "{data}", "--seed", "7"]
    if gl:
        argv += ["--screenshot", "{data}/shot.png"]
    return argv


boot, boot_rss = median(game(60, False))
start, start_rss = median([floor_start])
boot_cpu, _ = median(game(60, False), cpu=True)
start_cpu, _ = median([floor_start], cpu=True)
gl_short, _ = median(game(60, True))
gl_long, gl_rss = median(game(660, True))
floor_short, _ = median([floor_gl, "60"])
floor_long, floor_rss = median([floor_gl, "660"])
gl_frame = (gl_long - gl_short) / 600 * 1000
floor_frame = (floor_long - floor_short) / 600 * 1000

rows = [
    ("boot to the HUD, headless, 60 frames", "%.1f ms" % (boot * 1000), "%.1f ms" % (start * 1000),
     "%.2f x" % (boot / start)),
    ("  the same, user + sys CPU", "%.1f ms" % (boot_cpu * 1000), "%.1f ms" % (start_cpu * 1000),
     "%.2f x" % (boot_cpu / start_cpu if start_cpu > 0 else float("nan"))),
    ("max RSS headless", "%.1f MB" % boot_rss, "%.1f MB" % start_rss,
     "+%.1f MB" % (boot_rss - start_rss)),
    ("GL frame offscreen, 720 x 1280", "%.2f ms" % gl_frame, "%.2f ms" % floor_frame,
     "%.2f x" % (gl_frame / floor_frame if floor_frame > 0 else float("nan"))),
    ("max RSS offscreen GL", "%.1f MB" % gl_rss, "%.1f MB" % floor_rss,
     "+%.1f MB" % (gl_rss - floor_rss)),
]
print("cores %s, median of %d runs each" % (cpus, runs))
print("%-40s %12s %12s %12s" % ("figure", "gobble", "floor", "gobble/floor"))
for r in rows:
    print("%-40s %12s %12s %12s" % r)
PY
