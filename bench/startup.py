#!/usr/bin/env python3
"""Start-up of a headless `duel`: what it maps and what its first frame costs.

For each `duel` given (say an old build and a new one, measured alternately so that the
machine's load hits both alike):
  - the shared libraries a running headless duel has mapped once it is past its first frames
    (read from /proc/<pid>/maps), and which of them belong to the window, GL or sound stack;
  - the CPU time (user + system, from the kernel's accounting of the child) of a run that
    stops after its first frame (`--max-seconds 0.001`): exec, dynamic loading, start-up, the
    frame and the exit, so an upper bound of the CPU to the first frame. Twice: on a data
    folder that an earlier launch made (the usual launch) and on a fresh one (the first);
  - where `perf` is installed, the same run's `task-clock` (`perf stat -r`: from the exec,
    without the kernel's work of the exec itself and of most of the exit), median of 3 series;
  - with --callgrind, the instructions executed up to the end of the first frame
    (`engine::World::Step` returning), which do not depend on the machine's load.

Usage: bench/startup.py [--runs N] [--callgrind] DUEL [DUEL...]
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW_GL_SOUND = re.compile(
    r"^(libglfw|libX|libxcb|libwayland|libEGL|libGLESv2|libGLX|libGLdispatch|libgbm|libdrm|"
    r"libopenal|libasound|libsndio|libpulse|engine_(gl_es|window_glfw|audio_openal)\.so)")


def spawn(exe, args, out=None):
    null = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, out if out is not None else null, 1),
               (os.POSIX_SPAWN_DUP2, null, 2)]
    pid = os.posix_spawn(exe, [exe] + args, os.environ, file_actions=actions)
    os.close(null)
    return pid


def mapped_libraries(exe, scratch):
    """The file names of the shared objects a headless duel maps after its first frames."""
    folder = tempfile.mkdtemp(dir=scratch)
    trace = os.path.join(folder, "trace.jsonl")
    pid = spawn(exe, ["--headless", "--speed", "1", "--max-seconds", "60", "--autoplay",
                      "levels=1", "--data-dir", os.path.join(folder, "data"), "--trace", trace])
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                pid = 0
                raise RuntimeError(exe + " ended before its third frame")
            try:
                with open(trace) as f:
                    frames = [json.loads(l).get("frame", 0) for l in f if l.endswith("\n")]
            except FileNotFoundError:
                frames = []
            if frames and max(frames) >= 2:
                break
            time.sleep(0.02)
        with open("/proc/%d/maps" % pid) as f:
            names = {os.path.basename(l.split(None, 5)[5].strip())
                     for l in f if len(l.split(None, 5)) == 6 and "/" in l}
        return sorted(n for n in names if ".so" in n)
    finally:
        if pid:
            os.kill(pid, 9)
            os.waitpid(pid, 0)


def one_frame_cpu_ms(exe, data_dir):
    pid = spawn(exe, ["--headless", "--data-dir", data_dir, "--max-seconds", "0.001"])
    _, status, usage = os.wait4(pid, 0)
    if status != 0:
        raise RuntimeError("%s exited with status %d" % (exe, status))
    return (usage.ru_utime + usage.ru_stime) * 1000


def task_clock_ms(exe, data_dir, runs):
    """Median of three `perf stat -r runs` means; None without a usable perf."""
    if not shutil.which("perf"):
        return None
    means = []
    for _ in range(3):
        done = subprocess.run(["perf", "stat", "-x,", "-e", "task-clock", "-r", str(runs), exe,
                               "--headless", "--data-dir", data_dir, "--max-seconds", "0.001"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        fields = [l.split(",") for l in done.stderr.splitlines() if "task-clock" in l]
        try:
            means.append(float(fields[0][0]))
        except (IndexError, ValueError):
            return None
    return statistics.median(means)


def instructions_to_first_frame(exe, scratch):
    folder = tempfile.mkdtemp(dir=scratch)
    out = os.path.join(folder, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--dump-after=engine::World::Step(float)",
                    "--callgrind-out-file=" + out, exe, "--headless", "--data-dir",
                    os.path.join(folder, "data"), "--max-seconds", "0.001"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    # The first dump ends with the first frame.
    with open(out + ".1") as f:
        for line in f:
            if line.startswith("summary:"):
                return int(line.split()[1])
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("duel", nargs="+", help="duel executables to measure")
    parser.add_argument("--runs", type=int, default=40, help="one-frame runs per case")
    parser.add_argument("--callgrind", action="store_true", help="count instructions too")
    args = parser.parse_args()
    exes = [os.path.abspath(e) for e in args.duel]
    scratch = tempfile.mkdtemp(prefix="duel-startup-")
    try:
        homes = {}
        for exe in exes:
            libs = mapped_libraries(exe, scratch)
            heavy = [l for l in libs if WINDOW_GL_SOUND.match(l)]
            print("%s\n  maps %d shared objects; window/GL/sound: %d %s" %
                  (exe, len(libs), len(heavy), " ".join(heavy)))
            # A data folder that has seen a launch, for the usual case.
            homes[exe] = tempfile.mkdtemp(dir=scratch)
            one_frame_cpu_ms(exe, homes[exe])
        existing = {e: [] for e in exes}
        fresh = {e: [] for e in exes}
        for _ in range(args.runs):
            for exe in exes:
                existing[exe].append(one_frame_cpu_ms(exe, homes[exe]))
                fresh[exe].append(one_frame_cpu_ms(exe, tempfile.mkdtemp(dir=scratch)))
        for exe in exes:
            line = "%s\n  CPU start to first frame and exit, ms (median / p25 / min of %d):" % (
                exe, args.runs)
            for name, values in (("existing data folder", existing[exe]),
                                 ("fresh data folder", fresh[exe])):
                q = statistics.quantiles(values, n=4)
                line += "\n    %-21s %5.2f / %5.2f / %5.2f" % (
                    name, statistics.median(values), q[0], min(values))
            clock = task_clock_ms(exe, homes[exe], max(args.runs // 4, 5))
            if clock is not None:
                line += "\n    task-clock, existing data folder: %.2f ms" % clock
            if args.callgrind:
                line += "\n    instructions to the end of the first frame: {:,}".format(
                    instructions_to_first_frame(exe, scratch))
            print(line)
        print("load average: %.1f %.1f %.1f on %d cores" % (os.getloadavg() + (os.cpu_count(),)))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
