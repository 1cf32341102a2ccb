#!/usr/bin/env python3
"""Start-up and shutdown time of Marlin, headless, against the launcher's stand-in modules.

Measures, over several runs, the time from starting the process to the engine's first
runFrame, and from the end of the frame loop (launcherPhase 2) to the process's exit, and
prints the median of each. The stand-ins take no time of their own, so the figures are the
launcher's (and the window layer's) share of the start-up budget.

Usage: bench/launcher/startup_shutdown.py [build directory] [runs]

On a busy machine the wall times mostly measure waiting for a processor; run it as
`chrt -f 10 bench/launcher/startup_shutdown.py build` (real-time priority, inherited by Marlin)
to see the launcher's own times. Nearly all of the processor time is the dynamic loader
mapping SDL2 and the libraries it links.
"""
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGET_MS = 50.0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    bin_dir = os.path.join(build, "bin")
    with tempfile.TemporaryDirectory(prefix="marlin-bench-") as sandbox:
        for name in ("Marlin", "libPlatform.so", "libKernel32.so", "libUser32.so"):
            shutil.copy2(os.path.join(bin_dir, name), sandbox)
        for source, target in (("MarlinTestEngine.so", "engine.so"), ("MarlinTestGui.so", "gui.so"),
                               ("MarlinTestPictor.so", "Pictor.so")):
            shutil.copy2(os.path.join(bin_dir, source), os.path.join(sandbox, target))
        for folder in ("config", "runtime"):
            os.mkdir(os.path.join(sandbox, folder))
        log = os.path.join(sandbox, "calls.log")
        environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(sandbox, "config"),
                           XDG_RUNTIME_DIR=os.path.join(sandbox, "runtime"), SDL_VIDEODRIVER="offscreen",
                           SDL_AUDIODRIVER="dummy", MARLIN_TEST_LOG=log, MARLIN_TEST_TIMESTAMPS="1", MARLIN_TEST_QUIET="1",
                           MARLIN_TEST_FRAMES="1")
        startup, shutdown, cpu = [], [], []
        for _ in range(runs):
            if os.path.exists(log):
                os.remove(log)
            usage = resource.getrusage(resource.RUSAGE_CHILDREN)
            started = time.monotonic_ns()
            result = subprocess.run([os.path.join(sandbox, "Marlin"), "-safe"], cwd=sandbox, env=environment,
                                    stderr=subprocess.DEVNULL)
            ended = time.monotonic_ns()
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu.append((after.ru_utime + after.ru_stime - usage.ru_utime - usage.ru_stime) * 1000.0)
            if result.returncode != 0:
                sys.exit("Marlin exited with %d" % result.returncode)
            stamps = {}
            with open(log) as calls:
                for line in calls:
                    if line.startswith("engine.time "):
                        _, name, value = line.split()
                        stamps[name] = int(value)
            startup.append((stamps["firstFrame"] - started) / 1e6)
            shutdown.append((ended - stamps["loopEnd"]) / 1e6)
    for name, values in (("start to first runFrame", startup), ("loop end to exit", shutdown)):
        median = statistics.median(values)
        print("%-24s median %6.2f ms  (min %6.2f, max %6.2f, %d runs; target < %.0f ms)%s" % (
            name, median, min(values), max(values), len(values), TARGET_MS,
            "" if median < TARGET_MS else "  OVER TARGET"))
    # Wall times include waiting for a busy machine; the processor time of a whole run is the
    # figure that does not depend on the load.
    print("%-24s median %6.2f ms  (whole run, user + system; load average %.1f)" % (
        "processor time", statistics.median(cpu), os.getloadavg()[0]))


if __name__ == "__main__":
    main()
