"""The serial link end to end: the monitor opens COM1 where uego-sim streams frames."""

import re
import time
import unittest

from harness import DesktopTest, Monitor, Sim, wait_until

GREEN = (0, 128, 0)
ONLINE = (542 + 18, 322 + 8)  # centre of OnlineLED below the menu bar
WARMUP = (542 + 18, 302 + 8)


def lamp(monitor, centre, name="lamp"):
    top = monitor.menu_bar_height()
    return monitor.screenshot(name).pixel(centre[0], top + centre[1])


class LinkTest(DesktopTest):
    def test_live_link_and_warm_up(self):
        Sim(self.desktop, "--scenario", "warmup", "--warmup", "30")
        monitor = Monitor(self.desktop)
        wait_until(lambda: monitor.status_text() == "Com1 Port Open", what="Com1 Port Open")
        wait_until(lambda: lamp(monitor, ONLINE, "online") == GREEN, what="online lamp green")
        wait_until(lambda: lamp(monitor, WARMUP, "warmup") == GREEN, what="warm-up lamp green")
        top = monitor.menu_bar_height()
        shot = monitor.screenshot("warming-up")
        self.assertEqual(shot.ocr((179, top + 17, 216, 21)), "PLEASE WAIT WARMUP")

    def test_missing_port_is_reported(self):
        Sim(self.desktop, "--scenario", "steady")
        monitor = Monitor(self.desktop)
        wait_until(lambda: monitor.status_text() == "Com1 Port Open", what="Com1 Port Open")
        monitor.choose("Select", 5)
        # Nothing behind COM5: no link, and no fifth serial port on the test machine.
        wait_until(lambda: re.sub(r"\s*(?:—|–|-+)\s*", " — ", monitor.status_text(width=600))
                   == "Error: could not open Com5 — no such port",
                   what="the failure text of COM5")
        self.assertIsNone(monitor.proc.poll())

    def test_emulator_killed_mid_stream(self):
        sim = Sim(self.desktop, "--scenario", "steady")
        monitor = Monitor(self.desktop)
        wait_until(lambda: lamp(monitor, ONLINE, "online") == GREEN, what="online lamp green")
        sim.stop()
        # The watchdog declares the link lost within 1.25 s; give the window a moment more.
        wait_until(lambda: lamp(monitor, ONLINE, "lost") != GREEN, timeout=3,
                   what="online lamp off")
        # Alive and idle: a few seconds cost a small fraction of a second of CPU.
        before = monitor.cpu_seconds()
        time.sleep(3)
        used = monitor.cpu_seconds() - before
        self.assertIsNone(monitor.proc.poll(), "the monitor died")
        self.assertLess(used, 0.6, f"{used:.2f} s of CPU in 3 s after the device vanished")

        # The device comes back: choosing COM1 again opens it.
        Sim(self.desktop, "--scenario", "steady")
        monitor.choose("Select", 1)
        wait_until(lambda: monitor.status_text() == "Com1 Port Open", what="Com1 reopened")
        wait_until(lambda: lamp(monitor, ONLINE, "back") == GREEN, what="online lamp green")


if __name__ == "__main__":
    unittest.main()
