"""The data log on a disk that fills up and in a read-only folder, end to end. The monitor runs
in a private mount namespace (unshare -m) with a small tmpfs mounted on its log folder; the test
reads that folder through /proc/PID/root, which resolves paths in the monitor's namespace."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

import harness
from harness import DesktopTest, Monitor, Sim, wait_until

GREEN = (0, 128, 0)
LOG_LAMP = (542 + 18, 342 + 8)  # centre of LogToDiskLED below the menu bar
START_TEXT = (528 + 16, 111 + 6, 48, 16)  # the caption inside the START button
STOP_TEXT = (528 + 16, 149 + 6, 48, 16)
RECORD = re.compile(r"^\d\d:\d\d:\d\d,14\.7$")


def mounting_refused():
    """Why a tmpfs cannot be mounted in a private mount namespace here, or None."""
    if shutil.which("unshare") is None:
        return "unshare is not installed"
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run(["unshare", "--mount", "--propagation", "private", "mount", "-t",
                              "tmpfs", "-o", "size=4k", "tmpfs", folder],
                             capture_output=True, text=True)
    if out.returncode != 0:
        return "mounting a tmpfs in a private mount namespace is not permitted: " + \
            out.stderr.strip()
    return None


def dark_pixels(shot, box, top):
    x, y, w, h = box
    return shot.count((x, top + y, w, h), lambda rgb: max(rgb) < 60)


class LogFailureTest(DesktopTest):
    def setUp(self):
        why = mounting_refused()
        if why:
            self.skipTest(why)
        super().setUp()
        self.folder = os.path.join(self.desktop.home, "runs")
        os.makedirs(self.folder)

    def start_monitor_on_tmpfs(self, options):
        """The monitor with a tmpfs mounted on self.folder with `options`, seen by it alone."""
        script = 'mount -t tmpfs -o "$1" tmpfs "$2" && exec "$3"'
        proc = self.desktop.start(["unshare", "--mount", "--propagation", "private", "sh", "-c",
                                   script, "sh", options, self.folder, harness.MONITOR])
        monitor = Monitor(self.desktop, proc)
        # unshare and sh exec the monitor: the same process, inside the namespace.
        self.inside = lambda path: f"/proc/{proc.pid}/root{path}"
        wait_until(lambda: os.path.ismount(self.inside(self.folder)), what="the tmpfs mounted")
        return monitor

    def message_box(self, monitor, name, besides=()):
        """The text of the program's message box, read off the screen, with its window id;
        `besides` are windows of the program that are not it."""
        box = wait_until(lambda: [w for w in monitor._dialog() if w not in besides][:1],
                         timeout=60, what="the message box")[0]
        time.sleep(0.5)  # drawn
        shot = self.desktop.screenshot(box, name)
        text = shot.ocr((0, 0, shot.width, shot.height), single_line=False, scale=2)
        return box, " ".join(text.split())

    def close_box(self, monitor, box):
        self.desktop.x(["xdotool", "windowactivate", "--sync", box], check=False)
        monitor.key("Return")
        wait_until(lambda: not monitor._dialog(), what="the message box to close")

    def test_a_disk_that_fills_up_ends_the_log_on_a_whole_record(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = self.start_monitor_on_tmpfs("size=4k")
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == "14.7",
                   what="readout 14.7")
        monitor.set_fast_rate()
        monitor.start_log(os.path.join(self.folder, "run1"))
        path = self.inside(os.path.join(self.folder, "run1.txt"))
        wait_until(lambda: os.path.exists(path), what="the log file")
        lamp = lambda name: monitor.screenshot(name).pixel(LOG_LAMP[0], top + LOG_LAMP[1])
        wait_until(lambda: lamp("logging") == GREEN, what="the log lamp lit")

        # 4 KiB hold some 270 records: a quarter of a minute at 20 a second.
        box, text = self.message_box(monitor, "disk-full")
        self.assertIn("disk is full", text)
        self.assertIn("run1.txt", text)
        with open(path, "rb") as f:
            data = f.read()
        time.sleep(2)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), data, "written to after the failure")

        # Every line whole: the header, then records, the last one ended too.
        self.assertTrue(data.endswith(b"\r\n"), data[-40:])
        lines = data.split(b"\r\n")[:-1]
        self.assertEqual(lines[:2], [b"Brolin UEGO datalog", b"Time,AFR/LAMBDA"])
        records = [line.decode() for line in lines[2:]]
        self.assertGreater(len(records), 200)
        for record in records:
            self.assertRegex(record, RECORD)
        # The message says up to when the file holds records.
        self.assertIn(records[-1].split(",")[0], text.replace(" ", ""))

        self.close_box(monitor, box)
        shot = monitor.screenshot("after-disk-full")
        self.assertNotEqual(shot.pixel(LOG_LAMP[0], top + LOG_LAMP[1]), GREEN, "lamp still lit")
        self.assertGreater(dark_pixels(shot, START_TEXT, top), 20, "START greyed")
        self.assertEqual(dark_pixels(shot, STOP_TEXT, top), 0, "STOP enabled")
        monitor.open_save_dialog()  # START answers
        monitor.cancel_save_dialog()

        # The review reads the file without a skipped line.
        copy = os.path.join(self.desktop.home, "run1.txt")
        shutil.copyfile(path, copy)
        env = dict(self.desktop.env)
        for name in ("DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        out = subprocess.run([harness.MONITOR, "--review", copy, "--summary"], env=env,
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertIn("skipped lines: 0", out.stdout.splitlines())
        self.assertIn(f"records: {len(records)}", out.stdout.splitlines())

    def test_a_read_only_folder_is_named_as_such(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = self.start_monitor_on_tmpfs("ro,size=4k")
        monitor.open_save_dialog()
        save_dialog = monitor._dialog()
        monitor.type(os.path.join(self.folder, "run1"))
        monitor.key("Return")
        box, text = self.message_box(monitor, "read-only", besides=save_dialog)
        self.assertIn("read-only", text)
        self.assertIn("run1.txt", text)
        self.assertFalse(os.path.exists(self.inside(os.path.join(self.folder, "run1.txt"))))
        self.close_box(monitor, box)
        top = monitor.menu_bar_height()
        self.assertNotEqual(monitor.screenshot("after-read-only").pixel(
            LOG_LAMP[0], top + LOG_LAMP[1]), GREEN, "lamp lit")


if __name__ == "__main__":
    unittest.main()
