"""The live readout, the voltage, warm-up, the link watchdog and the taskbar text."""

import os
import signal
import time
import unittest

from harness import DesktopTest, Monitor, Sim, wait_until

GREEN = (0, 128, 0)
ONLINE = (542 + 18, 322 + 8)
READOUT = (240, 272, 160, 72)  # the big digits, below the menu bar
VOLTS = (118, 308, 90, 26)


def below_menu(monitor, box):
    x, y, w, h = box
    return x, monitor.menu_bar_height() + y, w, h


class ReadoutTest(DesktopTest):
    def test_steady_reading(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        wait_until(lambda: monitor.screenshot("steady").ocr(below_menu(monitor, READOUT))
                   == "14.7", what="readout 14.7")
        self.assertEqual(monitor.screenshot("volts").ocr(below_menu(monitor, VOLTS)), "12.5 V")

    def test_warm_up_is_greyed(self):
        Sim(self.desktop, "--scenario", "warmup", "--warmup", "30")
        monitor = Monitor(self.desktop)
        wait_until(lambda: monitor.screenshot("warmup").ocr(below_menu(monitor, READOUT))
                   == "00.0", what="readout 00.0")
        shot = monitor.screenshot("warmup-grey")
        # Inside VoltsDisplay's sunken border, which is as wide as "n/a " here.
        self.assertEqual(shot.ocr(below_menu(monitor, (122, 311, 30, 20)), greyed=True,
                                   scale=4), "n/a")
        black = lambda rgb: max(rgb) < 50
        self.assertEqual(shot.count(below_menu(monitor, READOUT), black), 0,
                         "the readout is drawn in black, not greyed")

    def test_silent_line_is_declared_lost(self):
        sim = Sim(self.desktop, "--scenario", "steady")
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot().pixel(ONLINE[0], top + ONLINE[1]) == GREEN,
                   what="online lamp green")
        os.killpg(sim.proc.pid, signal.SIGSTOP)  # the line falls silent, the device stays
        self.addCleanup(lambda: os.killpg(sim.proc.pid, signal.SIGCONT))
        silent = time.monotonic()
        wait_until(lambda: monitor.screenshot().pixel(ONLINE[0], top + ONLINE[1]) != GREEN,
                   timeout=3, interval=0.02, what="online lamp off")
        elapsed = time.monotonic() - silent
        # The watchdog needs 1.0 to 1.25 s after the last receive event. If the line stopped
        # just after a poll took its bytes, that event is a sync hunt of 20 empty reads of
        # 50 ms each, which ends up to 1.05 s later; then a screenshot's worth of latency.
        self.assertLess(elapsed, 2.6, f"link declared lost after {elapsed:.2f} s")
        shot = monitor.screenshot("lost")
        black = lambda rgb: max(rgb) < 50
        self.assertEqual(shot.count(below_menu(monitor, READOUT), black), 0,
                         "the readout did not grey out")

    def test_taskbar_text_while_in_the_background(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        monitor.activate()
        wait_until(lambda: monitor.icon_name() == "Brolin UEGO", what="idle title")
        other = self.desktop.start(["xmessage", "-name", "other", "another program"])
        wid = wait_until(lambda: self.desktop.x(["xdotool", "search", "--onlyvisible",
                                                 "--classname", "other"], check=False).split(),
                         what="the other window")[0]
        self.desktop.x(["xdotool", "windowactivate", "--sync", wid], check=False)
        # Taskbars show the icon name or the title: both carry the reading within a second
        # (the 250 ms tick, with room for a busy machine).
        titles = lambda: (monitor.icon_name(), monitor.wm_name(), monitor.caption())
        wait_until(lambda: titles() == (" AFR = 14.7",) * 3, timeout=1.0,
                   what="the reading as the icon name and the title")
        monitor.activate()
        wait_until(lambda: titles() == ("Brolin UEGO", "Brolin MIXLINK", "Brolin MIXLINK"),
                   timeout=1.0, what="the idle title and the caption once active again")


if __name__ == "__main__":
    unittest.main()
