"""A USB adapter that drops out and comes back: the monitor waits for its port and opens it
again by itself, and a data log running across the outage goes on."""

import os
import time
import unittest

from harness import (DesktopTest, Monitor, Sim, closed_log, log_lines, output_of,
                     seconds_of, wait_until)

GREEN = (0, 128, 0)
ONLINE = (542 + 18, 322 + 8)


def seen_at(check, timeout, what):
    """The monotonic time at which the screenshot that first satisfied check() began, so that
    the time taken to take and read screenshots (long under ASan on a loaded machine) does not
    count as the monitor's."""
    def look():
        taken = time.monotonic()
        return taken if check() else None
    return wait_until(look, timeout=timeout, interval=0.02, what=what)


def local_seconds(t):
    lt = time.localtime(t)
    return lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec


class ReconnectTest(DesktopTest):
    def test_line_vanishes_and_comes_back_under_a_new_device(self):
        sim = Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200",
                  "--vanish-after", "6", "--vanish-for", "3")
        first_device = os.path.realpath(sim.link)
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        online = lambda name="lamp": monitor.screenshot(name).pixel(
            ONLINE[0], top + ONLINE[1]) == GREEN
        wait_until(online, what="online lamp green")

        path = os.path.join(self.desktop.home, "drive.txt")
        monitor.start_log(os.path.join(self.desktop.home, "drive"))
        wait_until(lambda: os.path.exists(path), what="the log file")

        wait_until(lambda: "line vanished" in output_of(sim.proc), timeout=10, interval=0.02,
                   what="the line to vanish")
        vanished, vanished_wall = time.monotonic(), time.time()
        waiting = seen_at(lambda: "waiting" in monitor.status_text(), 6, "the waiting text")
        self.assertLess(waiting - vanished, 1.5, "the waiting text came late")
        status = monitor.status_text()
        self.assertRegex(status, r"Com1 lost.*waiting for it to come back")
        self.assertFalse(online("waiting"))

        wait_until(lambda: "line back" in output_of(sim.proc), timeout=6, interval=0.02,
                   what="the line to come back")
        back, back_wall = time.monotonic(), time.time()
        # The monitor tries the port four times a second: a few seconds hold on a loaded
        # machine, and a monitor that never reopens it fails.
        live = seen_at(lambda: online("back"), 10, "live again")
        self.assertLess(live - back, 3.0, "readings came back late")
        self.assertNotEqual(os.path.realpath(sim.link), first_device, "a new device path")
        wait_until(lambda: monitor.status_text() == "Com1 Port Open", what="Com1 Port Open")
        time.sleep(1.5)
        monitor.stop_log()
        _, records = log_lines(closed_log(path))
        for record in records:
            self.assertRegex(record, r"^\d\d:\d\d:\d\d,14\.7$")
        times = [seconds_of(r) for r in records]
        gone, returned = local_seconds(vanished_wall), local_seconds(back_wall)
        self.assertTrue(any(t <= gone for t in times), "records before the outage")
        self.assertTrue(any(t >= returned for t in times), "records after the outage")
        during = [r for r, t in zip(records, times) if gone + 1 <= t <= returned - 1]
        self.assertEqual(during, [], "records while the port was away")
        self.assertIsNone(monitor.proc.poll())


if __name__ == "__main__":
    unittest.main()
