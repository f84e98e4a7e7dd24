#!/usr/bin/env python3
"""Makes docs/window.png, the README's picture of the window: the monitor under Xvfb with
uego-sim streaming a steady reading. Run after a build: python3 scripts/screenshot.py"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Desktop, Monitor, Sim, wait_until  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "docs", "window.png")


def main():
    desktop = Desktop("screenshot")
    try:
        Sim(desktop, "--scenario", "sweep")
        monitor = Monitor(desktop)
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().pixel(560, top + 330) == (0, 128, 0),
                   what="the online lamp")
        time.sleep(9)  # most of a sweep across the graph
        shot = monitor.screenshot("window")
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        shutil.copyfile(shot.path, OUT)
        print(f"wrote {os.path.normpath(OUT)}")
    finally:
        desktop.close()


if __name__ == "__main__":
    main()
