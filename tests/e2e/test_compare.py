"""Two test drives compared end to end: each logged by the real program from the command line
(--log, extended form, --pre-record) with a mark set with M, then laid over one another with
--review A --compare B: --summary prints both summaries under their files' names, --export
draws both runs in their two colours, and the review window under the display shows both."""

import os
import subprocess
import time

from harness import MONITOR, DesktopTest, Image, Monitor, Sim, closed_log, log_lines, wait_until

FIRST = (0, 0, 160)    # the first run's line
SECOND = (220, 100, 0)  # the second run's line


class CompareTest(DesktopTest):
    def drive(self, name, afr):
        """A short drive at `afr` (tenths) logged to `name` in the extended form, keeping the
        readings of the seconds before the log, with one mark; returns the log's path."""
        sim = Sim(self.desktop, "--scenario", "steady", "--afr", str(afr), "--volts", "200")
        path = os.path.join(self.desktop.home, name)
        monitor = Monitor(self.desktop, self.desktop.start(
            [MONITOR, "--log", path, "--log-format", "extended", "--pre-record", "5"]))
        top = monitor.menu_bar_height()
        reading = f"{afr // 10}.{afr % 10}"
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == reading,
                   what=f"readout {reading}")
        time.sleep(1.5)
        monitor.activate()
        monitor.key("m")
        time.sleep(1.5)
        self.assertEqual(monitor.close(), 0)
        sim.stop()
        header, records = log_lines(closed_log(path))
        self.assertEqual(header, [b"Brolin UEGO datalog", b"Time,AFR/LAMBDA,Elapsed,Mark"])
        self.assertEqual(sum(1 for r in records if r.endswith(",Mark 1")), 1, records)
        return path, records

    def test_two_drives_compared(self):
        first, first_records = self.drive("hill-a.csv", 147)
        second, second_records = self.drive("hill-b.csv", 125)

        # --summary: both summaries, each under its file's name.
        out = subprocess.run([MONITOR, "--review", first, "--compare", second, "--summary"],
                             env=self.desktop.env, capture_output=True, text=True, timeout=30)
        self.assertEqual(out.returncode, 0, out.stderr)
        parts = out.stdout.split("\n\n")
        self.assertEqual(len(parts), 2, out.stdout)
        for part, name, records, value in ((parts[0], "hill-a.csv", first_records, "14.7"),
                                           (parts[1], "hill-b.csv", second_records, "12.5")):
            lines = part.strip().splitlines()
            self.assertEqual(lines[0], f"== {name} ==")
            summary = dict(line.split(": ", 1) for line in lines[1:])
            self.assertEqual(summary["records"], str(len(records)))
            self.assertEqual(summary["minimum"], value)
            self.assertEqual(summary["maximum"], value)
            self.assertEqual(summary["skipped lines"], "0")

        # --export under the display's environment: both runs in their two colours, the
        # second at 12.5 below the first at 14.7 on the shared value axis.
        picture = os.path.join(self.desktop.home, "compared.png")
        out = subprocess.run([MONITOR, "--review", first, "--compare", second, "--export",
                              picture, "--size", "800x400"], env=self.desktop.env,
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(out.returncode, 0, out.stderr)
        image = Image(picture)
        self.assertEqual((image.width, image.height), (800, 400))
        frame = (64, 40, 720, 330)
        rows = {}
        for colour in (FIRST, SECOND):
            # The marks' dashed lines share the colours: count rows of the flat lines only.
            found = [y for y in range(40, 370)
                     if image.count((64, y, 720, 1), lambda p, c=colour: p == c) > 200]
            self.assertTrue(found, f"no line in {colour}")
            rows[colour] = found
        self.assertLess(max(rows[FIRST]), min(rows[SECOND]), "14.7 above 12.5")
        self.assertGreater(image.count(frame, lambda p: p == SECOND), 300)
        title = image.ocr((0, 0, 800, 40), scale=2)
        self.assertIn("hill-a.csv", title)
        self.assertIn("hill-b.csv", title)

        # The review window itself, under the display.
        proc = self.desktop.start([MONITOR, "--review", first, "--compare", second])
        window = int(wait_until(
            lambda: self.desktop.x(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                    str(proc.pid), "--name",
                                    r"^hill-a\.csv and hill-b\.csv - Log Review$"],
                                   check=False).split()[:1] or None,
            timeout=20, what="the comparison's window")[0])
        shot = wait_until(lambda: (lambda s: s if s.count(
            (0, 0, s.width, s.height), lambda p: p == SECOND) > 300 else None)(
                self.desktop.screenshot(window, "compare")), timeout=20,
            what="the second run drawn in the window")
        self.assertGreater(shot.count((0, 0, shot.width, shot.height), lambda p: p == FIRST), 300)
        self.desktop.x(["xdotool", "windowactivate", "--sync", str(window)], check=False)
        self.desktop.x(["xdotool", "key", "alt+F4"])
        self.assertEqual(proc.wait(10), 0)
