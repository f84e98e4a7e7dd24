#!/usr/bin/env python3
"""Whole-process figures of uego-monitor under Xvfb, beside an empty Qt main window.

For each case: CPU time as a percentage of one core over the measured period, peak resident
set size, and the time from launch to the mapped window (median of several launches).
With --log it also counts the records logged per minute at both sample rates.

With --gauge, the monitor streaming at the fast rate in the gauge view (full screen) beside the
main window in the same run; with --gauge-minutes N also its resident memory over N minutes
in the gauge view at the fast rate (10 for the long run).

With --compare PROGRAM, the line cases (streaming at full line rate, noise on the line) are
run for that other build of uego-monitor too, in the same run, and shown side by side.

First, without a display, the lean alarm on the recorded drives of real cars in
../shared/data/real-drives beside the repository (or --drives DIR): for each drive, the alarms
begun on the overrun, at idle or cruise and under load, and the lean spells under load rung
for, with this build's rule and the one before it (bench/alarm_bench.cpp); --alarm-variants
adds other hold and quiet times, --only-alarm stops there.

    python3 bench/run_bench.py [--seconds 60] [--launches 5] [--log] [--compare PROGRAM]
                               [--gauge] [--gauge-minutes N]
                               [--drives DIR] [--alarm-variants] [--only-alarm]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import harness  # noqa: E402
from harness import Desktop, Monitor, Sim, cpu_seconds, stop, wait_until  # noqa: E402

EMPTY = os.path.join(harness.BUILD_DIR, "bench", "empty-window")
ALARM = os.path.join(harness.BUILD_DIR, "bench", "alarm-bench")
DRIVES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "shared", "data", "real-drives"))


def alarm_figures(drives, variants):
    """The lean alarm played through each recorded drive in `drives` (alarm-bench)."""
    found = sorted(f for f in os.listdir(drives) if f.endswith(".csv")) \
        if os.path.isdir(drives) else []
    if not found:
        print(f"lean alarm on real drives: skipped, no drives (*.csv) in {drives}; "
              f"give their folder with --drives DIR", flush=True)
        return
    subprocess.run([ALARM, *(["--variants"] if variants else []), drives], check=True)
    print(flush=True)


def launch_time(desktop, argv, name):
    """Seconds from starting argv to its window being mapped."""
    t0 = time.monotonic()
    proc = desktop.start(argv)
    wait_until(lambda: desktop.x(["xdotool", "search", "--onlyvisible", "--name", name],
                                 check=False).strip(), timeout=30, interval=0.005,
               what=name)
    elapsed = time.monotonic() - t0
    stop(proc)
    return elapsed


def steady_figures(pid, seconds):
    time.sleep(2)  # let start-up settle
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_seconds(pid), time.monotonic()
    with open(f"/proc/{pid}/status") as f:
        hwm = int([l for l in f if l.startswith("VmHWM")][0].split()[1])
    return 100.0 * (c1 - c0) / (t1 - t0), hwm / 1024.0


def case(desktop, label, argv, window_name, seconds, launches, setup=None):
    times = [launch_time(desktop, argv, window_name) for _ in range(launches)]
    proc = desktop.start(argv)
    wait_until(lambda: desktop.x(["xdotool", "search", "--onlyvisible", "--name", window_name],
                                 check=False).strip(), timeout=30, what=window_name)
    if setup:
        setup(proc)
    cpu, rss = steady_figures(proc.pid, seconds)
    stop(proc)
    start = statistics.median(times) * 1000
    print(f"{label:<44} {cpu:6.2f} %   {rss:7.1f} MiB   {start:7.0f} ms", flush=True)
    return cpu, rss, start


def line_cases(desktop, program, label, seconds, launches):
    """CPU of `program` while the emulator streams good frames at full line rate, and while
    it sends only noise (a controller at the wrong baud rate): every byte is read and looked
    at, none makes a frame."""
    figures = {}
    for case_label, sim_args in (("streaming", ("--scenario", "steady")),
                                 ("noise on the line", ("--scenario", "noise", "--baud",
                                                        "19200"))):
        sim = Sim(desktop, *sim_args)
        figures[case_label] = case(desktop, f"{label}, {case_label}", [program],
                                   harness.CAPTION, seconds, launches)
        sim.stop()
    return figures


def count_records(desktop, seconds, fast):
    """Records per minute logged while uego-sim streams at full line rate."""
    sim = Sim(desktop, "--scenario", "steady")
    monitor = Monitor(desktop)
    if fast:
        monitor.set_fast_rate()
    folder = tempfile.mkdtemp(dir=desktop.home)
    monitor.start_log(os.path.join(folder, "bench"))
    path = os.path.join(folder, "bench.txt")
    wait_until(lambda: os.path.exists(path), what="the log file")
    c0, t0 = monitor.cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    monitor.stop_log()
    t1, c1 = time.monotonic(), monitor.cpu_seconds()
    wait_until(lambda: open(path, "rb").read().endswith(b"\r\n"), what="the closed log")
    records = open(path, "rb").read().count(b"\r\n") - 2
    rss = monitor.peak_rss_kib() / 1024.0
    monitor.close()
    sim.stop()
    per_minute = records * 60.0 / (t1 - t0)
    cpu = 100.0 * (c1 - c0) / (t1 - t0)
    rate = "fast (50 ms)" if fast else "normal (100 ms)"
    nominal = 1200 if fast else 600
    print(f"logging at the {rate:<16} {per_minute:7.0f} records/min (nominal {nominal}), "
          f"CPU {cpu:.2f} %, peak RSS {rss:.1f} MiB", flush=True)


def fast_rate(desktop, gauge):
    """A case's set-up: the track bar to FAST as a user would, then F11 for the gauge."""
    def setup(proc):
        monitor = Monitor(desktop, proc)
        monitor.set_fast_rate()
        if gauge:
            time.sleep(0.5)
            monitor.activate()
            monitor.key("F11")
            width, height = map(int, desktop.x(["xdotool", "getdisplaygeometry"]).split())
            wait_until(lambda: monitor.geometry()[2:] == (width, height), what="full screen")
    return setup


def gauge_cases(desktop, seconds):
    """CPU streaming at the fast rate: the main window, then the gauge view, in turn."""
    # A sweep: the number, its colour and the strip change all the time.
    sim = Sim(desktop, "--scenario", "sweep", "--period", "10")
    main = case(desktop, "main window, sweep, fast rate", [harness.MONITOR], harness.CAPTION,
                seconds, 1, setup=fast_rate(desktop, False))
    gauge = case(desktop, "gauge view full screen, sweep, fast rate", [harness.MONITOR],
                 harness.CAPTION, seconds, 1, setup=fast_rate(desktop, True))
    sim.stop()
    print(f"gauge / main window CPU: {gauge[0] / main[0]:.2f}x "
          f"({gauge[0]:.2f} % vs {main[0]:.2f} %)", flush=True)


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int([l for l in f if l.startswith("VmRSS")][0].split()[1])


def gauge_memory(desktop, minutes):
    """Resident memory in the gauge view at the fast rate, once a minute for `minutes`."""
    sim = Sim(desktop, "--scenario", "sweep", "--period", "10")
    proc = desktop.start([harness.MONITOR])
    wait_until(lambda: desktop.x(["xdotool", "search", "--onlyvisible", "--name",
                                  harness.CAPTION], check=False).strip(), timeout=30,
               what="the monitor")
    fast_rate(desktop, True)(proc)
    time.sleep(10)  # start-up settles
    series = [rss_kib(proc.pid)]
    for _ in range(int(minutes)):
        time.sleep(60)
        series.append(rss_kib(proc.pid))
    stop(proc)
    sim.stop()
    mib = [v / 1024.0 for v in series]
    print(f"gauge view, fast rate, RSS each minute (MiB): "
          + " ".join(f"{v:.1f}" for v in mib), flush=True)
    print(f"  growth over {minutes:g} min: {mib[-1] - mib[0]:+.2f} MiB "
          f"(from the first minute: {mib[-1] - mib[1] if len(mib) > 1 else 0:+.2f} MiB)",
          flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--launches", type=int, default=5)
    parser.add_argument("--log", action="store_true", help="also count logged records")
    parser.add_argument("--compare", metavar="PROGRAM",
                        help="another uego-monitor build to run the line cases with too")
    parser.add_argument("--gauge", action="store_true",
                        help="also the gauge view's CPU beside the main window's")
    parser.add_argument("--gauge-minutes", type=float, metavar="N",
                        help="also the gauge view's memory over N minutes (10 for the long run)")
    parser.add_argument("--only-gauge", action="store_true",
                        help="run the gauge figures alone, not the usual cases")
    parser.add_argument("--drives", default=DRIVES, metavar="DIR",
                        help="the recorded drives for the lean alarm's figures "
                             "(default ../shared/data/real-drives beside the repository)")
    parser.add_argument("--alarm-variants", action="store_true",
                        help="also the lean alarm's figures at other hold and quiet times")
    parser.add_argument("--only-alarm", action="store_true",
                        help="run the lean alarm's figures alone")
    args = parser.parse_args()

    if not args.only_gauge:
        alarm_figures(args.drives, args.alarm_variants)
    if args.only_alarm:
        return

    desktop = Desktop("bench")
    try:
        print(f"{'case':<44} {'CPU':>8}   {'peak RSS':>11}   {'to window':>10}")
        if args.gauge or args.only_gauge:
            gauge_cases(desktop, args.seconds)
        if args.gauge_minutes:
            gauge_memory(desktop, args.gauge_minutes)
        if args.only_gauge:
            return
        empty = case(desktop, "empty Qt main window (floor)", [EMPTY], "Empty window",
                     args.seconds, args.launches)
        idle = case(desktop, "monitor, no controller", [harness.MONITOR], harness.CAPTION,
                    args.seconds, args.launches)
        sim = Sim(desktop, "--scenario", "steady")
        streaming = case(desktop, "monitor, streaming, normal rate", [harness.MONITOR],
                         harness.CAPTION, args.seconds, args.launches)

        def fast(proc):
            # The window is up: move its track bar to FAST as a user would.
            Monitor(desktop, proc).set_fast_rate()

        fast_case = case(desktop, "monitor, streaming, fast rate (graph)",
                         [harness.MONITOR], harness.CAPTION, args.seconds, 1, setup=fast)

        def lose_port(proc):
            # Streaming, then the emulator ends: its pseudo-terminal hangs up and its link goes,
            # as a USB adapter dropping off the bus. The monitor then waits for COM1 to return.
            monitor = Monitor(desktop, proc)
            time.sleep(2)
            sim.stop()
            wait_until(lambda: "lost" in monitor.status_text(), timeout=5,
                       what="the waiting text")

        waiting = case(desktop, "monitor, port lost, waiting for it", [harness.MONITOR],
                       harness.CAPTION, args.seconds, 1, setup=lose_port)
        sim.stop()
        print()
        print(f"streaming - idle CPU: {streaming[0] - idle[0]:+.2f} points "
              f"(fast rate: {fast_case[0] - idle[0]:+.2f}; "
              f"waiting for a lost port: {waiting[0] - idle[0]:+.2f})")
        print(f"start-up vs empty window: {streaming[2] / empty[2]:.2f}x; "
              f"peak RSS vs empty window: {streaming[1] / empty[1]:.2f}x "
              f"(fast rate {fast_case[1] / empty[1]:.2f}x)")
        print()
        this = line_cases(desktop, harness.MONITOR, "this build", args.seconds, 1)
        if args.compare:
            other = line_cases(desktop, args.compare, "compared build", args.seconds, 1)
            print()
            print(f"{'CPU, % of one core':<24} {'this build':>12} {'compared':>12}")
            for name in this:
                print(f"{name:<24} {this[name][0]:11.2f}  {other[name][0]:11.2f}")
        if args.log:
            print()
            count_records(desktop, args.seconds, fast=False)
            count_records(desktop, args.seconds, fast=True)
    finally:
        desktop.close()


if __name__ == "__main__":
    main()
