"""The programs as the Debian package installs them, unpacked into a temporary root
(UEGO_INSTALL_ROOT, with UEGO_MONITOR and UEGO_SIM pointing into it): the readout against
the emulator, and the window tied to its desktop entry and icon. scripts/check-package.sh
runs it; it is not one of the build tree's tests."""

import configparser
import os
import unittest

from harness import MONITOR, DesktopTest, Monitor, Sim, wait_until

ROOT = os.environ.get("UEGO_INSTALL_ROOT", "")
APP_ID = "io.github.uego_monitor.UegoMonitor"


def desktop_entry():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(ROOT, "usr/share/applications", APP_ID + ".desktop"))
    return entry["Desktop Entry"]


class InstalledTest(DesktopTest):
    def setUp(self):
        if not ROOT or not MONITOR.startswith(ROOT):
            self.fail("UEGO_INSTALL_ROOT and UEGO_MONITOR must name the unpacked package")
        super().setUp()

    def test_readout_against_the_emulator(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        monitor = Monitor(self.desktop)
        top = monitor.menu_bar_height()
        wait_until(lambda: monitor.screenshot("installed").ocr((240, top + 272, 160, 72))
                   == "14.7", what="readout 14.7")

        # The desktop groups the window under its entry by the window class.
        entry = desktop_entry()
        self.assertEqual(monitor.wm_class()[1], entry["StartupWMClass"])
        self.assertEqual(entry["Exec"], "uego-monitor")
        self.assertEqual(entry["Icon"], APP_ID)
        icons = os.path.join(ROOT, "usr/share/icons/hicolor")
        for icon in ("scalable/apps/" + APP_ID + ".svg", "48x48/apps/" + APP_ID + ".png"):
            self.assertTrue(os.path.isfile(os.path.join(icons, icon)), icon)
        self.assertEqual(monitor.close(), 0)


if __name__ == "__main__":
    unittest.main()
