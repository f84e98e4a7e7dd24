"""The gauge view and the lean alarm: the reading full screen, NO SIGNAL when the controller
goes away, and the alarm's bell and red reading on a sweep into the lean, heard from outside
the program as XKB bell events."""

import os
import subprocess
import threading
import time
import unittest

from harness import BUILD_DIR, DesktopTest, Monitor, Sim, wait_until

BELL_PROBE = os.path.join(BUILD_DIR, "tests/e2e/bell-probe")
READOUT = (240, 272, 160, 72)  # the main window's big digits, below the menu bar


def red(rgb):
    return rgb[0] > 200 and rgb[1] < 60 and rgb[2] < 60


class BellProbe:
    """The X bell rung on a desktop, as the times of its XKB bell events."""

    def __init__(self, desktop):
        self.rings = []
        self.proc = subprocess.Popen([BELL_PROBE], env=desktop.env, stdout=subprocess.PIPE,
                                     start_new_session=True)
        desktop._procs.append(self.proc)  # stopped with the desktop
        self._ready = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()
        if not self._ready.wait(10):
            raise RuntimeError("bell-probe did not start")

    def _read(self):
        for line in self.proc.stdout:
            text = line.decode().strip()
            if text == "ready":
                self._ready.set()
            elif text.startswith("bell "):
                # One ring is an event for each keyboard device the server has.
                now = time.monotonic()
                if not self.rings or now - self.rings[-1] > 0.05:
                    self.rings.append(now)


class GaugeTest(DesktopTest):
    def gauge(self, *args):
        proc = self.desktop.start([os.path.join(BUILD_DIR, "src/uego-monitor"), "--gauge",
                                   *args])
        monitor = Monitor(self.desktop, proc)
        width, height = map(int, self.desktop.x(["xdotool", "getdisplaygeometry"]).split())
        wait_until(lambda: monitor.geometry()[2:] == (width, height), what="full screen")
        monitor.activate()  # the port opens when the window is first activated
        return monitor

    def reading_box(self, monitor):
        """The gauge's number: above the units row, below the menu bar."""
        _, _, width, height = monitor.geometry()
        return 0, 40, width, int(height * 0.6)

    def read(self, monitor, name):
        return monitor.screenshot(name).ocr(self.reading_box(monitor), scale=0.3)

    def test_gauge_shows_the_reading_full_screen(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = self.gauge()
        wait_until(lambda: self.read(monitor, "gauge") == "14.7", timeout=15,
                   what="14.7 full screen")
        # The digits are big: at least 40 % of the screen's height in dark pixels' rows.
        shot = monitor.screenshot("gauge-size")
        x, y, w, h = self.reading_box(monitor)
        rows = [r for r in range(y, y + h) if shot.count((x, r, w, 1), lambda p: max(p) < 80)]
        self.assertGreater(rows[-1] - rows[0], 0.4 * monitor.geometry()[3])

    def test_switch_off_reads_no_signal_and_back(self):
        Sim(self.desktop, "--scenario", "switchoff", "--every", "5", "--gap", "6")
        monitor = self.gauge()
        last_number = [None]
        slowest_read = [0.0]

        def no_signal():
            t0 = time.monotonic()
            text = self.read(monitor, "off")
            slowest_read[0] = max(slowest_read[0], time.monotonic() - t0)
            if text == "14.7":
                last_number[0] = t0
            return "SIGNAL" in text and last_number[0] is not None and time.monotonic()

        # Switched off after 5 s for 6 s: NO SIGNAL within the watchdog's 1.25 s of the last
        # frame, give or take the screenshots and their readings (slow on a busy machine).
        seen = wait_until(no_signal, timeout=20, interval=0.05, what="NO SIGNAL")
        self.assertLess(seen - last_number[0], 1.25 + 2 * slowest_read[0] + 0.5)
        wait_until(lambda: self.read(monitor, "back") == "14.7", timeout=10, what="14.7 again")

    def test_lean_sweep_rings_the_bell_and_turns_the_reading_red(self):
        bells = BellProbe(self.desktop)
        # 14.0 up to 18.0 over 4 s and back: past 15.5 for about 5 s of every 8.
        Sim(self.desktop, "--scenario", "sweep", "--min", "140", "--max", "180", "--period", "8")
        monitor = Monitor(self.desktop, self.desktop.start(
            [os.path.join(BUILD_DIR, "src/uego-monitor"), "--lean-alarm", "15.5"]))
        top = monitor.menu_bar_height()
        x, y, w, h = READOUT
        wait_until(lambda: monitor.screenshot("lean").count((x, top + y, w, h), red) > 50,
                   timeout=15, interval=0.1, what="the reading red")
        wait_until(lambda: len(bells.rings) >= 3, timeout=10, what="three bells")
        # About once a second while it lasts.
        gaps = [b - a for a, b in zip(bells.rings, bells.rings[1:])]
        self.assertTrue(all(0.6 < gap < 1.6 for gap in gaps[:2]), gaps)
        # Back on the rich side the alarm ends: the reading is no longer red.
        wait_until(lambda: monitor.screenshot("rich").count((x, top + y, w, h), red) == 0,
                   timeout=10, interval=0.1, what="the reading no longer red")

    def test_warm_up_rings_nothing(self):
        bells = BellProbe(self.desktop)
        Sim(self.desktop, "--scenario", "warmup", "--warmup", "60", "--afr", "190")
        monitor = self.gauge("--lean-alarm", "15.5")
        wait_until(lambda: "WARMING" in self.read(monitor, "warmup"), timeout=15,
                   what="WARMING UP")
        time.sleep(4)
        self.assertEqual(bells.rings, [])
        self.assertEqual(monitor.screenshot("warmup-red").count(self.reading_box(monitor), red),
                         0)


if __name__ == "__main__":
    unittest.main()
