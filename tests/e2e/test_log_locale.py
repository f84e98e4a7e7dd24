"""The data log in a locale whose decimal symbol is a comma, read back as a spreadsheet's CSV
import would read it: the classic log, and a marked and an extended one."""

import csv
import locale
import os
import time
import unittest

from harness import MONITOR, DesktopTest, Monitor, Sim, closed_log, log_lines, wait_until

GERMAN = "de_DE.UTF-8"


class CommaLocaleLogTest(DesktopTest):
    def test_each_record_has_two_fields_and_the_reading_is_one_number(self):
        self.desktop.env.update({"LANG": GERMAN, "LC_ALL": GERMAN})
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == "14,7",
                   what="readout 14,7")

        path = os.path.join(self.desktop.home, "run1.txt")
        monitor.start_log(os.path.join(self.desktop.home, "run1"))
        wait_until(lambda: os.path.exists(path), what="the log file")
        time.sleep(3)
        monitor.stop_log()
        data = closed_log(path)
        header, records = log_lines(data)
        self.assertEqual(header, [b"Brolin UEGO datalog", b"Time,AFR/LAMBDA"])
        self.assertGreater(len(records), 8, "records of three seconds")
        for record in records:
            self.assertRegex(record, r'^\d\d:\d\d:\d\d,"14,7"$')

        rows = list(csv.reader(data.decode("utf-8").splitlines()))
        self.assertEqual(rows[1], ["Time", "AFR/LAMBDA"])
        previous = locale.setlocale(locale.LC_NUMERIC)
        locale.setlocale(locale.LC_NUMERIC, GERMAN)
        try:
            for row in rows[2:]:
                self.assertEqual(len(row), 2, row)
                self.assertEqual(locale.atof(row[1]), 14.7)
        finally:
            locale.setlocale(locale.LC_NUMERIC, previous)

    def test_marked_and_extended_logs_keep_the_reading_one_number(self):
        self.desktop.env.update({"LANG": GERMAN, "LC_ALL": GERMAN})
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        for form, columns in (("classic", ["Time", "AFR/LAMBDA"]),
                              ("extended", ["Time", "AFR/LAMBDA", "Elapsed", "Mark"])):
            with self.subTest(form):
                path = os.path.join(self.desktop.home, f"{form}.csv")
                monitor = Monitor(self.desktop, self.desktop.start(
                    [MONITOR, "--log", path, "--log-format", form]))
                top = monitor.menu_bar_height()
                wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == "14,7",
                           what="readout 14,7")
                monitor.activate()
                monitor.key("m")
                time.sleep(1.5)
                self.assertEqual(monitor.close(), 0)

                data = closed_log(path)
                rows = list(csv.reader(data.decode("utf-8").splitlines()))
                self.assertEqual(rows[1], columns)
                self.assertGreater(len(rows), 10)
                previous = locale.setlocale(locale.LC_NUMERIC)
                locale.setlocale(locale.LC_NUMERIC, GERMAN)
                try:
                    marks = []
                    for row in rows[2:]:
                        self.assertEqual(locale.atof(row[1]), 14.7, row)
                        if form == "extended":
                            self.assertEqual(len(row), 4, row)
                            self.assertGreaterEqual(locale.atof(row[2]), 0.0, row)
                            marks += [row[3]] if row[3] else []
                        else:
                            self.assertIn(len(row), (2, 3), row)
                            marks += row[2:]
                    self.assertEqual(marks, ["Mark 1"])
                finally:
                    locale.setlocale(locale.LC_NUMERIC, previous)


if __name__ == "__main__":
    unittest.main()
