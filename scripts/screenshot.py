#!/usr/bin/env python3
"""Makes the README's pictures, under Xvfb, after a build:

    python3 scripts/screenshot.py            # docs/window.png: the monitor, uego-sim streaming
    python3 scripts/screenshot.py --review   # docs/review.png: the review of a made-up run
    python3 scripts/screenshot.py --compare  # docs/compare.png: two made-up drives compared
    python3 scripts/screenshot.py --gauge    # docs/gauge-day.png, docs/gauge-night.png
"""

import math
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import harness  # noqa: E402
from harness import Desktop, Monitor, Sim, wait_until  # noqa: E402

DOCS = os.path.join(os.path.dirname(__file__), "..", "docs")


def window_picture():
    desktop = Desktop("screenshot")
    try:
        Sim(desktop, "--scenario", "sweep")
        monitor = Monitor(desktop)
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().pixel(560, top + 330) == (0, 128, 0),
                   what="the online lamp")
        time.sleep(9)  # most of a sweep across the graph
        save(monitor.screenshot("window").path, "window.png")
    finally:
        desktop.close()


def made_up_run(path):
    """Twelve minutes of a drive at ten records a second from 2:55:40 PM: cruising near 14.7,
    rich under load, lean on the overrun, the link lost for 20 s; the last three minutes
    displayed as lambda."""
    rng = random.Random(3)
    lines = ["Brolin UEGO datalog", "Time,AFR/LAMBDA"]
    start = 14 * 3600 + 55 * 60 + 40
    for second in range(12 * 60):
        if 300 <= second < 320:
            continue  # the link was lost
        t = start + second
        hour = t // 3600 % 12 or 12
        stamp = f"{hour}:{t // 60 % 60:02d}:{t % 60:02d} {'PM' if t >= 12 * 3600 else 'AM'}"
        for k in range(10):
            x = second + k / 10
            afr = 14.7 + 0.25 * math.sin(x / 7) + rng.uniform(-0.12, 0.12)
            if (x // 45) % 4 == 1:
                afr -= 2.1 * math.sin((x % 45) / 45 * math.pi)  # full throttle
            if (x // 45) % 4 == 3 and x % 45 < 6:
                afr += 2.4  # overrun
            reading = f"{afr / 14.7:.2f}" if second >= 9 * 60 else f"{afr:.1f}"
            lines.append(f"{stamp},{reading}")
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode())


def review_picture():
    desktop = Desktop("screenshot-review")
    folder = tempfile.mkdtemp()
    try:
        log = os.path.join(folder, "run1.txt")
        made_up_run(log)
        proc = desktop.start([harness.MONITOR, "--review", log])
        window = wait_until(lambda: desktop.x(["xdotool", "search", "--onlyvisible", "--name",
                                               "run1.txt - Log Review"], check=False).split(),
                            timeout=20, what="the review window")[0]
        time.sleep(2)
        # The cursor over the plot, to show its readout.
        desktop.x(["xdotool", "mousemove", "--window", window, "420", "180"])
        time.sleep(1)
        save(desktop.screenshot(window, "review").path, "review.png")
        harness.stop(proc)
    finally:
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)


def made_up_drive(path, start, seed, lean):
    """Four minutes of a test drive in the extended form, ten records a second from `start`
    (seconds of the day): cruising, a pull up a hill from 1:00 (Mark 1) to 1:40, the overrun
    after it (Mark 2 at 2:30); `lean` added to the pull's mixture (a change of tune)."""
    rng = random.Random(seed)
    lines = ["Brolin UEGO datalog", "Time,AFR/LAMBDA,Elapsed,Mark"]
    for i in range(4 * 60 * 10):
        x = i / 10
        t = start + int(x)
        afr = 14.7 + 0.2 * math.sin(x / 6) + rng.uniform(-0.1, 0.1)
        if 60 <= x < 100:
            afr += -2.0 * math.sin((x - 60) / 40 * math.pi) + lean
        if 150 <= x < 156:
            afr += 2.6
        mark = "Mark 1" if i == 600 else "Mark 2" if i == 1500 else ""
        lines.append(f"{t // 3600}:{t // 60 % 60:02d}:{t % 60:02d},{afr:.1f},"
                     f"{i // 10}.{i % 10}00,{mark}")
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode())


def compare_picture():
    desktop = Desktop("screenshot-compare", 1280, 800)
    folder = tempfile.mkdtemp()
    try:
        before = os.path.join(folder, "hill-before.csv")
        after = os.path.join(folder, "hill-after.csv")
        made_up_drive(before, 10 * 3600 + 5 * 60, 4, 0.0)
        made_up_drive(after, 11 * 3600 + 40 * 60 + 12, 5, 0.9)
        proc = desktop.start([harness.MONITOR, "--review", before, "--compare", after])
        window = wait_until(lambda: desktop.x(["xdotool", "search", "--onlyvisible", "--name",
                                               "hill-before.csv and hill-after.csv"],
                                              check=False).split(),
                            timeout=20, what="the comparison's window")[0]
        desktop.x(["xdotool", "windowsize", window, "1200", "600"])
        time.sleep(2)
        desktop.x(["xdotool", "mousemove", "--window", window, "380", "200"])
        time.sleep(1)
        save(desktop.screenshot(window, "compare").path, "compare.png")
        harness.stop(proc)
    finally:
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)


def gauge_pictures():
    """The gauge on an 800 x 480 screen (a small car display), by day and by night, a minute
    into a sweep with the lean alarm on."""
    for name, extra in (("gauge-day.png", []), ("gauge-night.png", ["--night"])):
        desktop = Desktop("screenshot-gauge", 800, 480)
        try:
            Sim(desktop, "--scenario", "sweep", "--min", "125", "--max", "165",
                "--period", "30")
            proc = desktop.start([harness.MONITOR, "--gauge", "--lean-alarm", "15.5", *extra])
            monitor = Monitor(desktop, proc)
            wait_until(lambda: monitor.geometry()[2:] == (800, 480), what="full screen")
            time.sleep(62)  # a full strip: rich, on target and into the lean
            save(desktop.screenshot("root", name[:-4]).path, name)
        finally:
            desktop.close()


def save(path, name):
    os.makedirs(DOCS, exist_ok=True)
    out = os.path.join(DOCS, name)
    shutil.copyfile(path, out)
    print(f"wrote {os.path.normpath(out)}")


if __name__ == "__main__":
    if "--review" in sys.argv[1:]:
        review_picture()
    elif "--compare" in sys.argv[1:]:
        compare_picture()
    elif "--gauge" in sys.argv[1:]:
        gauge_pictures()
    else:
        window_picture()
