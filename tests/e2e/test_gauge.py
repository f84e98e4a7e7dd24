"""The gauge view and the lean alarm: the reading full screen, NO SIGNAL when the controller
goes away, and the alarm's bell and red reading on a sweep into the lean, heard from outside
the program as XKB bell events; recorded drives played by the emulator: a lift-off to a fuel
cut rings nothing and reads FUEL CUT, a lean spell under load after a rich phase rings; a low
supply reads LOW VOLTS, a muted alarm reads MUTED and stops flashing; by night the screen is
dark to its top row."""

import os
import subprocess
import threading
import time
import unittest

from harness import BUILD_DIR, DesktopTest, Monitor, Sim, wait_until

BELL_PROBE = os.path.join(BUILD_DIR, "tests/e2e/bell-probe")
READOUT = (240, 272, 160, 72)  # the main window's big digits, below the menu bar


def red(rgb):
    """The gauge's red by day (200, 0, 0): the alarm, its flash, a low supply."""
    return rgb[0] > 150 and rgb[1] < 60 and rgb[2] < 60


def drive_samples(*stretches, rpm=2500):
    """A drive sampled 15 times a second, as an engine's datalog keeps it: each stretch is
    (seconds, throttle %, air/fuel ratios it goes through in turn, over and over)."""
    samples, t = [], 0.0
    for seconds, tps, ratios in stretches:
        end = t + seconds
        i = 0
        while t < end - 1e-9:
            samples.append((t, ratios[i % len(ratios)], rpm, tps))
            t += 1 / 15
            i += 1
    return samples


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

    def side_box(self, monitor):
        """The row under the number, right of the units: the supply voltage, MUTED."""
        _, _, width, height = monitor.geometry()
        left = int(width * 0.38)
        return left, int(height * 0.62), width - left, int(height * 0.12)

    def read_side(self, monitor, name):
        return monitor.screenshot(name).ocr(self.side_box(monitor))

    def flash_band(self, monitor):
        """A band across the top of the number's area, above the digits: red only while the
        alarm's flash is lit."""
        width = monitor.geometry()[2]
        return 0, 50, width, 10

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

    def test_gauge_reads_the_fuel_given_at_start(self):
        # A stoichiometric mixture, 14.7 on the petrol scale, is 9.8 for E85 (9.765), under
        # the caption "AFR E85", with the strip's scale in E85's ratio, 7 to 12.
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = self.gauge("--fuel", "e85")
        words = []

        def shown():
            words[:] = [w[0] for w in monitor.screenshot("gauge-e85").words(scale=1)]
            return "9.8" in words and "E85" in words

        wait_until(shown, timeout=20, what="9.8 and AFR E85 full screen")
        self.assertIn("AFR", words)
        for label in ("7", "8", "9", "10", "11", "12"):
            self.assertIn(label, words)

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

    def play_drive(self, name, samples):
        """uego-sim playing a recorded drive over and over (t_seconds,afr_petrol,rpm,tps)."""
        path = os.path.join(self.desktop.home, name)
        with open(path, "w") as f:
            f.write("t_seconds,afr_petrol,rpm,tps\n")
            for t, afr, rpm, tps in samples:
                f.write(f"{t:.3f},{afr:.1f},{rpm},{tps}\n")
        return Sim(self.desktop, "--scenario", "drive", "--file", path, "--loop", "--volts",
                   "200")

    def test_lift_off_to_a_fuel_cut_rings_nothing_and_reads_fuel_cut(self):
        bells = BellProbe(self.desktop)
        # Cruise, then the throttle closed: the fuel cut takes the reading past the top of the
        # range within a fraction of a second and holds it there for 5 s; the fuel comes back
        # through the lean side. Leaner than 15.5 for more than 5 s of every 12.
        self.play_drive("lift-off.csv", drive_samples(
            (3.0, 15, [14.6, 14.8]), (0.3, 0, [15.8, 17.9, 19.6, 19.6]),
            (5.0, 0, [20.6, 21.4, 22.0, 21.7]), (0.5, 0, [18.4, 16.9, 15.6, 14.9]),
            (3.2, 12, [14.7])))
        monitor = self.gauge("--lean-alarm", "15.5")
        box = self.reading_box(monitor)

        def cut():
            text = self.read(monitor, "fuel-cut")
            return "FUEL" in text and "CUT" in text

        # Two lift-offs, each seen as FUEL CUT and left again, not a red number.
        for lift in range(2):
            wait_until(cut, timeout=20, interval=0.1, what=f"FUEL CUT, lift-off {lift + 1}")
            self.assertEqual(monitor.screenshot("fuel-cut-red").count(box, red), 0)
            wait_until(lambda: self.read(monitor, "cruise") in ("14.6", "14.7", "14.8"),
                       timeout=15, interval=0.1, what=f"cruise after lift-off {lift + 1}")
        self.assertEqual(bells.rings, [])

    def test_lean_spell_under_load_after_a_rich_phase_rings(self):
        bells = BellProbe(self.desktop)
        # Full throttle, rich as it should be, then lean under load for 3.5 s of every 9.
        self.play_drive("lean-spell.csv", drive_samples(
            (3.0, 80, [12.0, 12.2, 12.4]), (3.5, 80, [16.0, 16.3, 16.6]), (2.5, 15, [14.7])))
        monitor = self.gauge("--lean-alarm", "15.5")
        # A second into each spell it rings, then once a second while the spell lasts.
        wait_until(lambda: len(bells.rings) >= 3, timeout=25, what="three bells")
        gaps = [b - a for a, b in zip(bells.rings, bells.rings[1:])]
        self.assertTrue(any(0.6 < gap < 1.6 for gap in gaps), gaps)
        wait_until(lambda: monitor.screenshot("lean-spell").count(self.reading_box(monitor),
                                                                   red) > 50,
                   timeout=15, interval=0.1, what="the reading red")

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


    def supply(self, volts_byte, volts_text):
        """The gauge fed a steady 14.7 at the supply of volts_byte (0.0627 V a count); the
        text read beside the units once the voltage shows, and the screenshot it was read
        from."""
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", str(volts_byte))
        monitor = self.gauge()
        seen = {}

        def shown():
            shot = monitor.screenshot("supply")
            text = shot.ocr(self.side_box(monitor))
            seen.update(text=text, shot=shot)
            return volts_text in text

        wait_until(shown, timeout=15, interval=0.2, what=f"{volts_text} on the gauge")
        return seen["text"], seen["shot"], monitor

    def test_a_low_supply_reads_low_volts(self):
        # 180 counts: 11.3 V, below the LOW VOLTS lamp's 12.0 V.
        text, shot, monitor = self.supply(180, "11.3 V")
        self.assertIn("LOW VOLTS", text)
        self.assertGreater(shot.count(self.side_box(monitor), red), 200,
                           "in the warning colour")

    def test_a_good_supply_reads_no_warning(self):
        # 220 counts: 13.8 V.
        text, shot, monitor = self.supply(220, "13.8 V")
        self.assertNotIn("LOW", text)
        self.assertEqual(shot.count(self.side_box(monitor), red), 0)

    def test_a_muted_alarm_reads_muted_and_stops_flashing(self):
        bells = BellProbe(self.desktop)
        Sim(self.desktop, "--scenario", "steady", "--afr", "170", "--volts", "200")
        monitor = self.gauge("--lean-alarm", "15.5")
        band = self.flash_band(monitor)
        wait_until(lambda: monitor.screenshot("flash").count(band, red) > 1000,
                   timeout=15, interval=0.1, what="the alarm's flash")
        wait_until(lambda: bells.rings, timeout=5, what="the bell")

        monitor.key("alt+v", "m")  # View > Mute Alarm
        wait_until(lambda: "MUTED" in self.read_side(monitor, "muted"), timeout=10,
                   interval=0.2, what="MUTED on the gauge")
        rung = len(bells.rings)
        # Two seconds, two beep periods: the number stays red and never flashes, and nothing
        # rings.
        end = time.monotonic() + 2.0
        while time.monotonic() < end:
            shot = monitor.screenshot("muted-steady")
            self.assertEqual(shot.count(band, red), 0, "no flash while muted")
            self.assertGreater(shot.count(self.reading_box(monitor), red), 1000,
                               "red digits")
            time.sleep(0.1)
        self.assertEqual(len(bells.rings), rung)

        monitor.key("alt+v", "m")  # unmuted
        wait_until(lambda: monitor.screenshot("unmuted").count(band, red) > 1000,
                   timeout=5, interval=0.1, what="the flash again")
        wait_until(lambda: len(bells.rings) > rung, timeout=5, what="the bell again")
        self.assertNotIn("MUTED", self.read_side(monitor, "unmuted-side"))

    def test_night_is_dark_to_the_top_row(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "220")
        monitor = self.gauge("--night")
        box = self.reading_box(monitor)
        # Light digits on black: a reading shows.
        wait_until(lambda: monitor.screenshot("night").count(box, lambda p: min(p) > 120) > 20000,
                   timeout=15, interval=0.2, what="the reading by night")
        shot = self.desktop.screenshot("root", "night-screen")
        width = shot.width
        top = sum(sum(shot.pixel(x, y)) / 3 for y in range(40) for x in range(width))
        self.assertLess(top / (40 * width), 0.20 * 255, "the top 40 rows (the menu bar)")
        # The digits are the brightest thing on the screen, and short of white.
        brightest = max(max(shot.pixel(x, y)) for y in range(0, shot.height, 2)
                        for x in range(0, width, 2))
        self.assertLess(brightest, 230)


if __name__ == "__main__":
    unittest.main()
