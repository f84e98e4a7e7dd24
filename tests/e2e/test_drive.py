"""A test drive's log end to end: logging started from the command line into a dated file,
marks set with the key M, the readings kept before START, and the extended form's elapsed
seconds, read from the files the real program writes."""

import os
import re
import signal
import time
import unittest

from harness import (MONITOR, DesktopTest, Monitor, Sim, closed_log, log_lines, seconds_of,
                     wait_until)

DATED = re.compile(r"^uego-\d{4}-\d\d-\d\d-\d{6}(-\d+)?\.csv$")


def dated_files(folder):
    return sorted(name for name in os.listdir(folder) if DATED.match(name))


def seconds_now():
    now = time.localtime()
    return now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec


class DriveTest(DesktopTest):
    def readout(self, monitor, text):
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == text,
                   what=f"readout {text}")

    def test_log_into_a_folder_starts_at_once_and_ctrl_l_makes_the_next_without_a_dialog(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        folder = os.path.join(self.desktop.home, "runs")
        os.makedirs(folder)
        launched = seconds_now()
        monitor = Monitor(self.desktop, self.desktop.start(
            [MONITOR, "--log", folder]))
        first = wait_until(lambda: dated_files(folder), what="a dated log")
        self.assertEqual(len(first), 1, first)
        self.readout(monitor, "14.7")
        time.sleep(2)

        # Ctrl+L stops; Ctrl+L again starts the next dated file, with no dialog.
        monitor.activate()
        monitor.key("ctrl+l")
        time.sleep(1.2)
        monitor.key("ctrl+l")
        wait_until(lambda: len(dated_files(folder)) == 2, what="a second dated log")
        self.assertEqual(monitor._dialog(), [], "no dialog opened")
        time.sleep(1)
        self.assertEqual(monitor.close(), 0)

        names = dated_files(folder)
        header, records = log_lines(closed_log(os.path.join(folder, names[0])))
        self.assertEqual(header, [b"Brolin UEGO datalog", b"Time,AFR/LAMBDA"])
        self.assertGreater(len(records), 15, "records of two seconds and more")
        for record in records:
            self.assertRegex(record, r"^\d\d:\d\d:\d\d,14\.7$")
        # Recorded from the start: the first reading within a few seconds of the launch.
        self.assertLessEqual(seconds_of(records[0]) - launched, 5, records[0])
        _, later = log_lines(closed_log(os.path.join(folder, names[1])))
        self.assertGreater(len(later), 5)

    def test_two_marks_fall_on_the_records_of_their_moments(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        path = os.path.join(self.desktop.home, "marked.csv")
        monitor = Monitor(self.desktop, self.desktop.start(
            [MONITOR, "--log", path]))
        self.readout(monitor, "14.7")
        time.sleep(1)
        monitor.activate()
        pressed = []
        for _ in range(2):
            pressed.append(seconds_now())
            monitor.key("m")
            time.sleep(1.5)
        self.assertEqual(monitor.close(), 0)

        _, records = log_lines(closed_log(path))
        marked = [(i, r) for i, r in enumerate(records) if r.count(",") == 2]
        self.assertEqual([r.split(",")[2] for _, r in marked], ["Mark 1", "Mark 2"], marked)
        for (_, record), at in zip(marked, pressed):
            self.assertRegex(record, r"^\d\d:\d\d:\d\d,14\.7,Mark \d$")
            self.assertLessEqual(abs(seconds_of(record) - at), 1, (record, at))
        # About 1.5 s of records between them, at ten a second.
        self.assertTrue(10 <= marked[1][0] - marked[0][0] <= 20, marked)
        for record in records:
            self.assertRegex(record, r"^\d\d:\d\d:\d\d,14\.7(,Mark [12])?$")

    def test_the_last_seconds_before_start_begin_the_log(self):
        sim = Sim(self.desktop, "--scenario", "steady", "--afr", "120", "--then-afr", "160",
                  "--volts", "200")
        monitor = Monitor(self.desktop, self.desktop.start(
            [MONITOR, "--pre-record", "30"]))
        self.readout(monitor, "12.0")
        live = seconds_now()
        time.sleep(10)

        folder = os.path.join(self.desktop.home, "runs")
        os.makedirs(folder)
        path = os.path.join(folder, "run1.txt")
        monitor.start_log(os.path.join(folder, "run1"))
        wait_until(lambda: os.path.exists(path), what="the log file")
        started = seconds_now()
        os.kill(sim.proc.pid, signal.SIGUSR1)  # 16.0 from now on
        time.sleep(3)
        monitor.stop_log()
        _, records = log_lines(closed_log(path))

        readings = [r.split(",")[1] for r in records]
        self.assertEqual(readings[0], "12.0")
        switch = readings.index("16.0")
        self.assertEqual(set(readings[:switch]), {"12.0"})
        self.assertEqual(set(readings[switch:]), {"16.0"})
        # The 12.0 records from before START: about the ten seconds and more streamed before
        # it, at ten a second, with their own times.
        before = [r for r in records[:switch] if seconds_of(r) < started]
        span = seconds_of(before[-1]) - seconds_of(before[0])
        self.assertGreaterEqual(span, 9, (before[0], before[-1]))
        self.assertLessEqual(seconds_of(before[0]), live, (before[0], live))
        self.assertTrue(7 * span <= len(before) <= 13 * (span + 1), (len(before), span))
        self.assertGreaterEqual(seconds_of(records[switch]), started - 1)

    def test_extended_log_counts_elapsed_seconds_by_the_sample_period(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        folder = os.path.join(self.desktop.home, "runs")
        os.makedirs(folder)
        monitor = Monitor(self.desktop, self.desktop.start(
            [MONITOR, "--log", folder, "--log-format", "extended"]))
        self.readout(monitor, "14.7")
        time.sleep(2)
        # The next log at the fast rate: Ctrl+L stops, the rate goes fast, Ctrl+L starts it.
        monitor.activate()
        monitor.key("ctrl+l")
        monitor.set_fast_rate()
        time.sleep(1.1)
        monitor.activate()
        monitor.key("ctrl+l")
        wait_until(lambda: len(dated_files(folder)) == 2, what="the second log")
        time.sleep(2)
        self.assertEqual(monitor.close(), 0)

        for name, period in zip(dated_files(folder), (0.1, 0.05)):
            with self.subTest(name):
                header, records = log_lines(closed_log(os.path.join(folder, name)))
                self.assertEqual(header,
                                 [b"Brolin UEGO datalog", b"Time,AFR/LAMBDA,Elapsed,Mark"])
                rows = [r.split(",") for r in records]
                self.assertGreater(len(rows), 15)
                for row in rows:
                    self.assertEqual(len(row), 4, row)
                    self.assertRegex(row[2], r"^\d+\.\d{3}$")
                    self.assertEqual(row[3], "")
                self.assertEqual(rows[0][2], "0.000")
                elapsed = [float(row[2]) for row in rows]
                steps = [round(b - a, 3) for a, b in zip(elapsed, elapsed[1:])]
                self.assertEqual([s for s in steps if abs(s - period) > 0.02], [],
                                 f"steps of {period} s")

if __name__ == "__main__":
    unittest.main()
