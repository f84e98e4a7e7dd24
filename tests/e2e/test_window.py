"""The main window as a user first sees it: caption, size, lamps and the layout's texts."""

import time
import unittest

from harness import DesktopTest, Monitor

LAMPS = {  # name: (left, top, width, height) in the area below the menu bar
    "LowVoltsLED": (177, 344, 38, 17),
    "WarmupLED": (542, 302, 37, 17),
    "OnlineLED": (542, 322, 37, 17),
    "LogToDiskLED": (542, 342, 37, 17),
}

TEXTS = [  # (text, box in the area below the menu bar)
    ("POWER", (105, 270, 84, 26)),
    ("STATUS", (462, 270, 83, 26)),
    ("WARMUP", (460, 300, 80, 22)),
    ("UEGO ONLINE", (440, 320, 100, 22)),
    ("LOG TO DISK", (440, 340, 100, 22)),
    ("LOW VOLTS", (90, 342, 86, 22)),
    ("DATA LOG", (528, 80, 81, 25)),
    ("START", (536, 114, 65, 22)),  # inside the buttons' borders
    ("STOP", (536, 152, 65, 22)),
    ("SAMPLE RATE", (526, 188, 92, 22)),
    ("FAST", (550, 210, 40, 22)),
    ("NORMAL", (550, 232, 60, 22)),
    ("Air Fuel Ratio", (262, 345, 126, 25)),
    ("AFR", (30, 150, 36, 24)),
]


def lamp_circle(shot, box, top):
    """(outline pixel, centre pixel) of a lamp's circle."""
    left, y, width, height = box
    cx = left + width // 2
    cy = top + y + height // 2
    return shot.pixel(cx, top + y), shot.pixel(cx, cy)


class WindowTest(DesktopTest):
    def test_first_showing(self):
        monitor = Monitor(self.desktop)  # no controller: COM1 is missing
        self.assertEqual(monitor.caption(), "Brolin MIXLINK")
        _, _, width, height = monitor.geometry()
        top = monitor.menu_bar_height()
        self.assertEqual(width, 632)
        self.assertTrue(15 <= top <= 40, f"menu bar {top} px high")

        # Let the first watchdog tick pass: with no controller it turns every lamp off even
        # where the system's first serial port answers as COM1.
        time.sleep(1.0)
        shot = monitor.screenshot("first-showing")
        for name, box in LAMPS.items():
            with self.subTest(lamp=name):
                outline, centre = lamp_circle(shot, box, top)
                self.assertLess(max(outline), 90, f"{name} outline {outline} is not dark")
                r, g, b = centre
                self.assertTrue(abs(r - g) < 20 and abs(g - b) < 20 and r > 150,
                                f"{name} centre {centre} is not the unlit background colour")

        for text, (x, y, w, h) in TEXTS:
            with self.subTest(text=text):
                self.assertEqual(shot.ocr((x, top + y, w, h)), text)

        # The air/fuel-ratio scale shows, the lambda scale does not.
        self.assertEqual(shot.ocr((78, top + 35, 24, 22)), "10")
        self.assertEqual(shot.ocr((78, top + 237, 24, 22)), "17")
        dark = lambda rgb: max(rgb) < 100
        self.assertEqual(shot.count((70, top + 46, 12, 20), dark), 0, "lambda scale shows")

    def test_closing_the_window_ends_the_program(self):
        monitor = Monitor(self.desktop)
        self.assertEqual(monitor.close(), 0)


if __name__ == "__main__":
    unittest.main()
