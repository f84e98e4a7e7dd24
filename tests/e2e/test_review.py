"""Reviewing a logged run end to end. The monitor logs the emulator at 14.7, loses it for a few
seconds, then logs it again at 12.5; that log is then summed up with --summary and drawn with
--export (both without a display), and opened through the Log menu beside the running monitor
and alone with --review."""

import os
import re
import subprocess
import time

import harness
from harness import CAPTION, DesktopTest, Image, Monitor, Sim, closed_log, log_lines, \
    seconds_of, wait_until

LINE = (0, 0, 160)  # the plotted line's colour


def duration_text(seconds):
    return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


class ReviewTest(DesktopTest):
    def record_run(self):
        """Logs 14.7 for four seconds, nothing for three, 12.5 for four; returns the monitor,
        the log's path and its records."""
        sim = Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        readout = (240, top + 272, 160, 72)
        wait_until(lambda: monitor.screenshot().ocr(readout) == "14.7", what="readout 14.7")
        folder = os.path.join(self.desktop.home, "runs")
        os.makedirs(folder)
        monitor.start_log(os.path.join(folder, "run1"))
        path = os.path.join(folder, "run1.txt")
        wait_until(lambda: os.path.exists(path), what="the log file")
        time.sleep(4)
        sim.stop()  # the line goes, as an unplugged adapter
        time.sleep(3)
        Sim(self.desktop, "--scenario", "steady", "--afr", "125", "--volts", "200")
        wait_until(lambda: monitor.screenshot().ocr(readout) == "12.5", timeout=15,
                   what="readout 12.5")
        time.sleep(4)
        monitor.stop_log()
        _, records = log_lines(closed_log(path))
        return monitor, path, records

    def headless_env(self):
        """The desktop's environment without a display."""
        env = dict(self.desktop.env)
        for name in ("DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        return env

    def check_summary_on_screen(self, window, records):
        """The review window's summary, read off the screen, is that of the run."""
        def read():
            # The summary beside the plot, apart from the plot's own labels.
            shot = self.desktop.screenshot(window, "review")
            return shot.ocr((shot.width - 260, 0, 260, shot.height), single_line=False, scale=2)
        text = wait_until(lambda: (lambda t: t if str(len(records)) in t.split() else None)(
            read()), timeout=20, what=f"{len(records)} records in the summary")
        seconds = [seconds_of(r) for r in records]
        for expected in ("12.5", "14.7", duration_text((seconds[-1] - seconds[0]) % 86400)):
            self.assertIn(expected, text.split())

    def review_window(self, proc):
        return int(wait_until(
            lambda: self.desktop.x(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(proc.pid),
                                    "--name", r"^run1\.txt - Log Review$"],
                                   check=False).split()[:1] or None,
            timeout=20, what="the review window")[0])

    def test_a_logged_run_reviewed(self):
        monitor, path, records = self.record_run()
        values = [float(r.split(",")[1]) for r in records]
        seconds = [seconds_of(r) for r in records]
        self.assertEqual(set(values), {14.7, 12.5})

        # --summary: the run's figures, no display needed.
        out = subprocess.run([harness.MONITOR, "--review", path, "--summary"],
                             env=self.headless_env(), capture_output=True, text=True, timeout=30)
        self.assertEqual(out.returncode, 0, out.stderr)
        summary = dict(line.split(": ", 1) for line in out.stdout.splitlines())
        self.assertEqual(summary["records"], str(len(records)))
        self.assertEqual(summary["start"], records[0].split(",")[0])
        self.assertEqual(summary["end"], records[-1].split(",")[0])
        self.assertEqual(summary["duration"], duration_text((seconds[-1] - seconds[0]) % 86400))
        self.assertEqual(summary["minimum"], "12.5")
        self.assertEqual(summary["maximum"], "14.7")
        self.assertEqual(summary["mean"], f"{sum(values) / len(values):.2f}")
        self.assertEqual(summary["gaps"], "1")
        self.assertEqual(summary["skipped lines"], "0")

        # --export: a picture of the size asked for, the line where the readings say.
        picture = os.path.join(self.desktop.home, "run1.png")
        out = subprocess.run([harness.MONITOR, "--review", path, "--export", picture,
                              "--size", "800x400"],
                             env=self.headless_env(), capture_output=True, text=True, timeout=30)
        self.assertEqual(out.returncode, 0, out.stderr)
        image = Image(picture)
        self.assertEqual((image.width, image.height), (800, 400))
        # The frame: 64 px left for the values, 16 right, 12 on top below a title line of 28,
        # 30 below for the times. The readings run from 12.5 to 14.7, so the value axis runs
        # from 12 to 15, a margin above and below them.
        left, width, top, height = 64, 720, 40, 330
        row_of = lambda v: top + (15.0 - v) / 3.0 * (height - 1)
        first, last = seconds[0], seconds[-1] + 1
        column_of = lambda s: int(left + (s - first) / (last - first) * width)

        def line_rows(x):
            return [y for y in range(top + 1, top + height - 1) if image.pixel(x, y) == LINE]

        end_of_rich = max(s for s, v in zip(seconds, values) if v == 14.7)
        start_of_lean = min(s for s, v in zip(seconds, values) if v == 12.5)
        for x, value in ((column_of(first + 1.5), 14.7), (column_of(end_of_rich - 0.5), 14.7),
                         (column_of(start_of_lean + 1.5), 12.5), (column_of(last - 1.5), 12.5)):
            rows = line_rows(x)
            self.assertTrue(rows, f"no line in column {x}")
            for y in rows:
                self.assertLessEqual(abs(y - row_of(value)), 1.0, f"column {x}: row {y}")
        # The gap is a break in the line, not a segment across it.
        gap = column_of((end_of_rich + 1 + start_of_lean) / 2)
        self.assertEqual(line_rows(gap), [], f"a line across the gap at column {gap}")

        # Through the Log menu, beside the running monitor.
        monitor.choose("Log", 1)
        monitor.wait_for_dialog("the review's file dialog")
        monitor.type(path)
        monitor.key("Return")
        window = self.review_window(monitor.proc)
        self.check_summary_on_screen(window, records)
        # The monitor went on meanwhile: brought to the front, it shows the live reading, and
        # the review stays open beside it.
        monitor.activate()
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == "12.5",
                   what="the monitor's live reading beside the review")
        self.assertIn("IsViewable", self.desktop.x(["xwininfo", "-id", str(window)]))
        monitor.close()

        # Alone, with --review: the review window and no monitor.
        proc = self.desktop.start([harness.MONITOR, "--review", path])
        window = self.review_window(proc)
        self.check_summary_on_screen(window, records)
        self.assertEqual(self.desktop.x(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                         str(proc.pid), "--name", f"^{re.escape(CAPTION)}$"],
                                        check=False).strip(), "")
        self.desktop.x(["xdotool", "windowactivate", "--sync", str(window)], check=False)
        self.desktop.x(["xdotool", "key", "alt+F4"])
        self.assertEqual(proc.wait(10), 0)

    def export(self, log, picture, *extra):
        return subprocess.run([harness.MONITOR, "--review", log, "--export", picture, *extra],
                              env=self.headless_env(), capture_output=True, text=True,
                              timeout=30)

    def two_flat_runs(self, name, first, second):
        """A log of a minute at `first` from 16:50:00, then a minute at `second`."""
        path = os.path.join(self.desktop.home, name)
        lines = ["Brolin UEGO datalog", "Time,AFR/LAMBDA"]
        for s in range(120):
            lines += [f"16:{50 + s // 60}:{s % 60:02d},{first if s < 60 else second}"] * 10
        with open(path, "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode())
        return path

    def test_flat_runs_at_the_extremes_are_drawn_clear_of_the_frame(self):
        """A run at 12.0, then 16.0, and its mirror: each flat run is drawn as a line of its
        own inside the frame, so the two pictures differ where they are drawn; and the picture
        carries the file's name and the fuel as its title."""
        rows = {}
        for name, first, second in (("up.txt", "12.0", "16.0"), ("down.txt", "16.0", "12.0")):
            picture = os.path.join(self.desktop.home, name.replace(".txt", ".png"))
            out = self.export(self.two_flat_runs(name, first, second), picture,
                              "--size", "800x400")
            self.assertEqual(out.returncode, 0, out.stderr)
            image = Image(picture)
            left, width, top, height = 64, 720, 40, 330
            rows[name] = []
            for x in (left + width // 4, left + width * 3 // 4):
                line = [y for y in range(top, top + height) if image.pixel(x, y) == LINE]
                self.assertTrue(line, f"{name}: no line in column {x}")
                self.assertGreater(min(line), top + 4, f"{name}: a line on the frame's top")
                self.assertLess(max(line), top + height - 5, f"{name}: a line on its bottom")
                rows[name].append(line)
            title = image.ocr((0, 0, 800, top), scale=2)
            self.assertIn(name, title)
            self.assertIn("petrol", title)
        self.assertNotEqual(rows["up.txt"], rows["down.txt"])
        self.assertEqual(rows["up.txt"], rows["down.txt"][::-1])

    def test_export_formats_and_failures(self):
        """The picture's name says its format; a name it cannot write is refused as a bad
        command line; a picture that cannot be written says why."""
        log = self.two_flat_runs("run.txt", "14.7", "13.0")
        jpeg = os.path.join(self.desktop.home, "run.jpg")
        out = self.export(log, jpeg)
        self.assertEqual(out.returncode, 0, out.stderr)
        with open(jpeg, "rb") as f:
            self.assertEqual(f.read(3), b"\xff\xd8\xff")
        png = os.path.join(self.desktop.home, "run.PNG")
        self.assertEqual(self.export(log, png).returncode, 0)
        with open(png, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

        gif = os.path.join(self.desktop.home, "run.gif")
        out = self.export(log, gif)
        self.assertEqual(out.returncode, 2)
        self.assertIn("needs a picture name ending in .png, .jpg or .jpeg", out.stderr)
        self.assertFalse(os.path.exists(gif))

        for target, cause in ((os.path.join(self.desktop.home, "gone", "run.png"),
                               "no such file or directory"),
                              ("/proc/run.png", "no such file or directory"),
                              ("/dev/full/run.png", "not a directory")):
            out = self.export(log, target)
            self.assertEqual(out.returncode, 1, target)
            self.assertEqual(out.stderr.splitlines()[-1],
                             f"uego-monitor: cannot write {target}: {cause}")

    def test_a_binary_file_under_a_display(self):
        """--review on a program: no plot, a message box that names the file and calls its
        content binary data; the program ends with status 1 once Return closes the box."""
        proc = self.desktop.start([harness.MONITOR, "--review", "/bin/ls"])
        box = int(wait_until(
            lambda: self.desktop.x(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                    str(proc.pid), "--name", r"^ls - Log Review$"],
                                   check=False).split()[:1] or None,
            timeout=20, what="the message box")[0])
        geometry = self.desktop.x(["xwininfo", "-id", str(box)])
        width = int(re.search(r"Width: (\d+)", geometry).group(1))
        self.assertLess(width, 640, "a box, not the review window")
        shot = self.desktop.screenshot(box, "binary-file")
        text = shot.ocr((0, 0, shot.width, shot.height), single_line=False, scale=2)
        # The file is named in the box's title (matched above) and its text, where OCR may
        # read "ls" as "Is".
        self.assertIn("binary data", text)
        self.assertRegex(text, r"[lI]s is not a data log")
        self.assertIsNone(proc.poll())
        self.desktop.x(["xdotool", "windowactivate", "--sync", str(box)], check=False)
        self.desktop.x(["xdotool", "key", "Return"])
        self.assertEqual(proc.wait(10), 1)
        with open(proc.log_path, encoding="utf-8", errors="replace") as f:
            self.assertIn("uego-monitor: ls is not a data log: it holds binary data", f.read())

    def test_a_file_that_is_no_log(self):
        """A file that cannot be read as a log is named with its first bad line, and the
        command line ends with status 1 without writing a picture."""
        notes = os.path.join(self.desktop.home, "notes.txt")
        with open(notes, "wb") as f:
            f.write(b"shopping,list\r\nmilk\r\n")
        picture = os.path.join(self.desktop.home, "notes.png")
        for extra in (["--summary"], ["--export", picture]):
            out = subprocess.run([harness.MONITOR, "--review", notes, *extra],
                                 env=self.headless_env(), capture_output=True, text=True,
                                 timeout=30)
            self.assertEqual(out.returncode, 1, extra)
            self.assertEqual(out.stdout, "")
            self.assertEqual(out.stderr.splitlines()[-1],
                             'uego-monitor: notes.txt is not a data log: line 1 reads '
                             '"shopping,list"')
        self.assertFalse(os.path.exists(picture))
        missing = os.path.join(self.desktop.home, "gone.txt")
        out = subprocess.run([harness.MONITOR, "--review", missing, "--summary"],
                             env=self.headless_env(), capture_output=True, text=True, timeout=30)
        self.assertEqual(out.returncode, 1)
        # The system's cause worded as every other message words it, without a capital.
        self.assertIn(f"cannot read {missing}: no such file or directory\n", out.stderr)

    def test_review_log_tells_why_a_file_is_no_log(self):
        """Log -> Review Log... on a text file that is no log: a message box over the monitor
        names the file and the cause within 2 s, and the monitor goes on streaming."""
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        readout = (240, top + 272, 160, 72)
        wait_until(lambda: monitor.screenshot().ocr(readout) == "14.7", what="readout 14.7")
        notes = os.path.join(self.desktop.home, "notes.txt")
        with open(notes, "wb") as f:
            f.write(b"shopping,list\r\n")

        monitor.choose("Log", 1)
        monitor.wait_for_dialog("the review's file dialog")
        monitor.type(notes)
        monitor.key("Return")
        chosen = time.monotonic()
        box = int(wait_until(
            lambda: self.desktop.x(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                    str(monitor.proc.pid), "--name", r"^notes\.txt - Log Review$"],
                                   check=False).split()[:1] or None,
            timeout=10, interval=0.02, what="the message box")[0])
        self.assertLess(time.monotonic() - chosen, 2.0, "the box took longer than 2 s")
        shot = self.desktop.screenshot(box, "no-log-from-menu")
        text = " ".join(shot.ocr((0, 0, shot.width, shot.height), single_line=False,
                                 scale=2).split())
        self.assertIn("notes.txt is not a data log", text)
        self.assertIn("shopping,list", text)
        # The box stands over the monitor: it belongs to the monitor's window.
        transient = self.desktop.x(["xprop", "-id", str(box), "WM_TRANSIENT_FOR"])
        self.assertIn(hex(monitor.window), transient)
        # The monitor goes on: its reading stays live behind the box.
        wait_until(lambda: monitor.screenshot().ocr(readout) == "14.7",
                   what="the live reading behind the box")
        self.desktop.x(["xdotool", "windowactivate", "--sync", str(box)], check=False)
        self.desktop.x(["xdotool", "key", "Return"])
        wait_until(lambda: "IsViewable" not in self.desktop.x(["xwininfo", "-id", str(box)],
                                                              check=False),
                   what="the box to close")
        self.assertIsNone(monitor.proc.poll())
        monitor.close()

    def test_a_review_closed_at_once_leaves_no_gap_in_the_live_log(self):
        """Logging at the fast rate while a day-long log is opened for review and its window
        closed at once: the live log has its twenty records in every whole second while the
        review reads, as the window never waits for the review's reading, and the reading
        yields to the window's thread."""
        day = os.path.join(self.desktop.home, "day.txt")
        with open(day, "wb") as f:
            f.write(b"Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n")
            for second in range(86400):
                stamp = f"{second // 3600:02d}:{second // 60 % 60:02d}:{second % 60:02d}"
                f.write((stamp + ",14.7\r\n").encode() * 20)
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == "14.7",
                   what="readout 14.7")
        monitor.set_fast_rate()
        path = os.path.join(self.desktop.home, "live.txt")
        monitor.start_log(os.path.join(self.desktop.home, "live"))
        wait_until(lambda: os.path.exists(path), what="the live log")
        time.sleep(3)

        def second_now():
            now = time.localtime()
            return now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec

        # The seconds from each review's start (its file dialog closed) to a few after its
        # window closed, while the day-long log is still being read: not those of the typing
        # into Qt's file dialog, which are the dialog's.
        watched = set()
        for _ in range(2):
            monitor.choose("Log", 1)
            monitor.wait_for_dialog("the review's file dialog")
            monitor.type(day)
            monitor.key("Return")
            opened = second_now()
            # Shown while it still reads; closed at once.
            window = int(wait_until(
                lambda: self.desktop.x(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                        str(monitor.proc.pid), "--name",
                                        r"^day\.txt - Log Review$"], check=False).split()[:1]
                or None, timeout=20, interval=0.02, what="the review window")[0])
            self.desktop.x(["xdotool", "windowactivate", "--sync", str(window), "key",
                            "alt+F4"], check=False)
            wait_until(lambda: "IsViewable" not in self.desktop.x(["xwininfo", "-id",
                                                                  str(window)], check=False),
                       what="the review window to close")
            time.sleep(4)
            watched.update(range(opened + 1, second_now()))
        monitor.stop_log()
        _, records = log_lines(closed_log(path))
        per_second = {}
        for record in records:
            per_second[seconds_of(record)] = per_second.get(seconds_of(record), 0) + 1
        self.assertGreaterEqual(len(watched), 6)
        # A whole second missing, or a second with a stall of a quarter of a second or more.
        short = {s: per_second.get(s, 0) for s in sorted(watched) if per_second.get(s, 0) < 15}
        self.assertEqual(short, {}, "seconds of the live log with too few records")
        monitor.close()
