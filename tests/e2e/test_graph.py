"""The trend graph sweeps at both sample rates; the display menu changes what is shown."""

import time
import unittest

from harness import DesktopTest, Monitor, Sim, wait_until

BOX = (104, 46, 400, 200)  # PaintBox1 below the menu bar


def is_blue(rgb):
    return rgb[2] > 200 and rgb[0] < 80 and rgb[1] < 80


def trace_right_edge(monitor, name):
    """The rightmost column of the graph surface holding a blue trace pixel, or -1."""
    top = monitor.menu_bar_height()
    shot = monitor.screenshot(name)
    x0, y0, w, h = BOX
    for x in range(w - 1, -1, -1):
        if any(is_blue(shot.pixel(x0 + x, top + y0 + y)) for y in range(h)):
            return x
    return -1


def sweep_speed(monitor, name):
    """Columns per second the trace advances, measured between two screenshots."""
    wait_until(lambda: 30 < trace_right_edge(monitor, name) < 200, timeout=20,
               what="a trace in the left half")
    start, t0 = trace_right_edge(monitor, name), time.monotonic()
    time.sleep(2.0)
    end, t1 = trace_right_edge(monitor, name), time.monotonic()
    return (end - start) / (t1 - t0)


class GraphTest(DesktopTest):
    def test_trace_sweeps_at_both_rates(self):
        Sim(self.desktop, "--scenario", "sweep")
        monitor = Monitor(self.desktop)
        normal = sweep_speed(monitor, "normal")
        self.assertTrue(20 < normal < 40, f"{normal:.1f} columns/s at the normal rate")

        top = monitor.menu_bar_height()
        monitor.click(520 + 12, top + 210 + 6)  # the slider's top position: FAST
        wait_until(lambda: trace_right_edge(monitor, "wrap") < 30, timeout=20,
                   what="the next sweep")
        fast = sweep_speed(monitor, "fast")
        self.assertTrue(45 < fast < 75, f"{fast:.1f} columns/s at the fast rate")

    def test_display_type_changes_the_window(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147")
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == "14.7",
                   what="readout 14.7")
        monitor.choose("Display", 2)  # Lambda
        wait_until(lambda: monitor.screenshot().ocr((240, top + 272, 160, 72)) == "1.00",
                   what="readout 1.00")
        shot = monitor.screenshot("lambda")
        self.assertEqual(shot.ocr((70, top + 46, 32, 22)), "0.70")
        self.assertEqual(shot.ocr((260, top + 345, 130, 25)), "Lambda")
        # The lambda grid: a dotted line on row 8 of the graph surface, none on row 28.
        dark = lambda rgb: max(rgb) < 80
        self.assertGreater(shot.count((104 + 20, top + 46 + 8, 300, 1), dark), 50)
        self.assertEqual(shot.count((104 + 20, top + 46 + 28, 300, 1), dark), 0)


if __name__ == "__main__":
    unittest.main()
