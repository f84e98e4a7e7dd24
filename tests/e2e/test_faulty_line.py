"""A faulty line end to end: noise, frames cut short, a controller switched off mid-frame.
Whatever arrives, the readout and the data log show only readings the controller sent."""

import os
import time
import unittest

from harness import (DesktopTest, Monitor, Sim, closed_log, log_lines, seconds_of,
                     wait_until)

GREEN = (0, 128, 0)
ONLINE = (542 + 18, 322 + 8)
READOUT = (240, 272, 160, 72)


def black(rgb):
    return max(rgb) < 50


class Observer:
    """Screenshots of the monitor: the online lamp, and the readout's text while it is live
    (drawn in black; a greyed readout has no black pixel)."""

    def __init__(self, monitor):
        self.monitor = monitor
        self.top = monitor.menu_bar_height()

    def look(self, name="look"):
        shot = self.monitor.screenshot(name)
        box = (READOUT[0], self.top + READOUT[1], READOUT[2], READOUT[3])
        online = shot.pixel(ONLINE[0], self.top + ONLINE[1]) == GREEN
        live = shot.count(box, black) > 0
        return online, (shot.ocr(box) if live else None)


class FaultyLineTest(DesktopTest):
    def start_log(self, monitor, name):
        path = os.path.join(self.desktop.home, name + ".txt")
        monitor.start_log(os.path.join(self.desktop.home, name))
        wait_until(lambda: os.path.exists(path), what="the log file")
        return path

    def stop_log(self, monitor, path):
        monitor.stop_log()
        header, records = log_lines(closed_log(path))
        self.assertEqual(header, [b"Brolin UEGO datalog", b"Time,AFR/LAMBDA"])
        return records

    def test_noise_at_the_wrong_rate_is_no_live_controller(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        Sim(self.desktop, "--scenario", "noise", "--baud", "19200", port=2)
        monitor = Monitor(self.desktop)
        eyes = Observer(monitor)
        wait_until(lambda: eyes.look() == (True, "14.7"), what="live 14.7 on COM1")

        monitor.choose("Select", 2)
        moved = time.monotonic()
        # When each look's screenshot was taken, and whether it still showed a live link. A
        # look that finds the readout live reads it (OCR), which takes a second or more on a
        # busy machine: the time the link was last seen live is that of its screenshot.
        seen_live = [moved]

        def lost():
            shot_at = time.monotonic()
            if eyes.look("noise") == (False, None):
                return True
            seen_live.append(shot_at)
            return False

        wait_until(lost, timeout=3, interval=0.02,
                   what="lamp off and readout greyed on the noisy line")
        elapsed = seen_live[-1] - moved
        self.assertLess(elapsed, 1.5, f"noise counted as a live link for {elapsed:.2f} s")
        self.assertEqual(monitor.status_text(), "Com2 Port Open")
        # And so it stays, however long the noise goes on.
        for i in range(6):
            time.sleep(0.5)
            self.assertEqual(eyes.look(f"noise-{i}"), (False, None))

    def test_frames_cut_short_never_show_or_log_a_reading(self):
        # Every second a frame cut short that would read 15.9 if the silence after it were
        # taken for bytes; the rest are 14.7.
        Sim(self.desktop, "--scenario", "cutshort", "--afr", "147", "--volts", "200",
            "--every", "0.5")
        monitor = Monitor(self.desktop)
        eyes = Observer(monitor)
        wait_until(lambda: eyes.look() == (True, "14.7"), what="live 14.7")
        path = self.start_log(monitor, "cut")
        end = time.monotonic() + 4
        seen = set()
        while time.monotonic() < end:
            seen.add(eyes.look("cut"))
        records = self.stop_log(monitor, path)

        self.assertEqual(seen, {(True, "14.7")}, "the link stays live and shows 14.7 only")
        self.assertGreater(len(records), 20)
        for record in records:
            self.assertRegex(record, r"^\d\d:\d\d:\d\d,14\.7$")

    def test_controller_switched_off_mid_frame_and_on_again(self):
        # Off mid-frame 5 s after it starts, silent for 4 s, then streaming again.
        Sim(self.desktop, "--scenario", "switchoff", "--afr", "147", "--volts", "200",
            "--every", "5", "--gap", "4")
        monitor = Monitor(self.desktop)
        eyes = Observer(monitor)
        wait_until(lambda: eyes.look() == (True, "14.7"), what="live 14.7")
        path = self.start_log(monitor, "switchoff")

        seen = []
        def until(state, timeout):
            def check():
                look = eyes.look("switchoff")
                seen.append(look)
                return look == state
            wait_until(check, timeout=timeout, interval=0.1, what=f"the monitor at {state}")
        until((False, None), 10)   # switched off: lamp dark, readout greyed
        until((True, "14.7"), 8)   # on again: live by itself
        time.sleep(1)
        records = self.stop_log(monitor, path)

        live_texts = {text for online, text in seen if text is not None}
        self.assertEqual(live_texts, {"14.7"}, "no reading that was not sent")
        self.assertTrue(records)
        for record in records:
            self.assertRegex(record, r"^\d\d:\d\d:\d\d,14\.7$")
        # Records stop while the controller is off: a gap of at least two seconds in their
        # times (4 s off, less the watchdog's grace of at most 1.25 s).
        times = [seconds_of(r) for r in records]
        gaps = [b - a for a, b in zip(times, times[1:])]
        self.assertGreaterEqual(max(gaps), 2, f"no outage in the log's times: {times}")


if __name__ == "__main__":
    unittest.main()
