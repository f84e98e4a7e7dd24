"""The data log end to end: START, a name typed in the save dialog, a few seconds, STOP."""

import os
import re
import time
import unittest

from harness import DesktopTest, Monitor, Sim, wait_until

START = (528 + 40, 111 + 14)
STOP = (528 + 40, 149 + 14)


class LogTest(DesktopTest):
    def test_a_logged_run(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == "14.7",
                   what="readout 14.7")

        folder = os.path.join(self.desktop.home, "runs")
        os.makedirs(folder)
        monitor.start_log(os.path.join(folder, "run1"))  # the dialog adds .txt
        path = os.path.join(folder, "run1.txt")
        wait_until(lambda: os.path.exists(path), what="the log file")
        started = time.monotonic()
        time.sleep(4)
        # While logging the file grows in whole 128-byte blocks.
        self.assertEqual(os.path.getsize(path) % 128, 0)
        monitor.stop_log()
        stopped = time.monotonic()
        wait_until(lambda: self._complete(path), what="the file complete")

        with open(path, "rb") as f:
            data = f.read()
        self.assertTrue(data.endswith(b"\r\n"))
        lines = data.split(b"\r\n")[:-1]
        self.assertEqual(lines[:2], [b"Brolin UEGO datalog", b"Time,AFR/LAMBDA"])
        records = lines[2:]
        for record in records:
            self.assertRegex(record.decode(), r"^\d\d:\d\d:\d\d,14\.7$")
        expected = (stopped - started) * 10
        self.assertTrue(0.7 * expected <= len(records) <= 1.3 * expected + 5,
                        f"{len(records)} records in {stopped - started:.1f} s")

    def test_no_file_but_the_log(self):
        """The save dialog keeps no history: a run that cancels it, logs, and cancels it again
        leaves nothing under HOME (nor the configuration folder in it) but the data log."""
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        monitor.open_save_dialog()
        monitor.cancel_save_dialog()
        folder = os.path.join(self.desktop.home, "runs")
        os.makedirs(folder)
        monitor.start_log(os.path.join(folder, "run1"))
        path = os.path.join(folder, "run1.txt")
        wait_until(lambda: os.path.exists(path), what="the log file")
        monitor.stop_log()
        monitor.open_save_dialog()
        monitor.cancel_save_dialog()
        self.assertEqual(monitor.close(), 0)

        found = []
        for root, dirs, files in os.walk(self.desktop.home):
            found += [os.path.relpath(os.path.join(root, name), self.desktop.home)
                      for name in dirs + files]
        self.assertEqual(sorted(found), ["runs", os.path.join("runs", "run1.txt")])

    def _complete(self, path):
        with open(path, "rb") as f:
            return f.read().endswith(b"\r\n")


if __name__ == "__main__":
    unittest.main()
