"""The Windows installer under Wine, used as a Windows user would: installed silently into a
fresh Wine prefix, the installed program run on the desktop with COM1 on the emulator's line,
a data log written (Qt's file dialog leaving nothing in the registry), the line unplugged and
plugged back, then uninstalled.

UEGO_WINDOWS_SETUP names the installer (scripts/package.sh windows). scripts/check-windows.sh
runs this; it is not one of the build tree's tests.

Wine's COM1 is the Unix path in the registry value HKLM\\Software\\Wine\\Ports\\COM1, read when
Wine starts: it names the emulator's link in the ports folder, which the emulator points at each
new pseudo-terminal, so COM1 follows the line across an outage. Wine hands a program none of
the QT_* variables of its Unix environment; a user's variables are HKCU\\Environment."""

import os
import shutil
import subprocess
import time
import unittest

from harness import DesktopTest, Monitor, Sim, closed_log, log_lines, wait_until

SETUP = os.environ.get("UEGO_WINDOWS_SETUP", "")
GREEN = (0, 128, 0)
ONLINE = (542 + 18, 322 + 8)
READOUT = (240, 272, 160, 72)


def find_wine():
    for path in ("/usr/lib/wine/wine64", shutil.which("wine64") or "", shutil.which("wine") or ""):
        if path and os.access(path, os.X_OK):
            return path
    return None


WINE = find_wine()


class WinePrefix:
    """A fresh Wine prefix for one desktop, and the Windows paths in it."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.path = os.path.join(desktop.root, "wine")
        self.env = dict(desktop.env)
        # Qt for Windows would not understand the Linux desktop's platform name; Wine does not
        # pass it on anyway.
        self.env.pop("QT_QPA_PLATFORM", None)
        # No Mono or Gecko to install; and no Linux menu entries made from the Start menu's
        # shortcuts (Wine's winemenubuilder), which would land outside the prefix.
        self.env.update({"WINEPREFIX": self.path, "WINEDEBUG": "-all", "WINEARCH": "win64",
                         "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d"})
        self.run(["wineboot", "--init"], timeout=240)
        self.wait()
        user = os.environ.get("USER") or os.environ.get("LOGNAME") or "root"
        users = os.path.join(self.path, "drive_c", "users")
        names = [n for n in os.listdir(users) if n not in ("Public", "public")]
        self.user = user if user in names else names[0]
        self.profile = os.path.join(users, self.user)

    def run(self, argv, timeout=120, check=True):
        result = subprocess.run([WINE, *argv], env=self.env, capture_output=True, text=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise AssertionError(f"wine {' '.join(argv)} exited with {result.returncode}: "
                                 f"{result.stdout}{result.stderr}")
        return result

    def start(self, argv):
        return self.desktop.start([WINE, *argv], extra_env={
            k: v for k, v in self.env.items() if k.startswith("WINE")})

    def wait(self):
        """Until every program of the prefix has ended and Wine's server with them."""
        server = os.path.join(os.path.dirname(WINE), "wineserver")
        subprocess.run([server if os.path.exists(server) else "wineserver", "-w"],
                       env=self.env, timeout=120)

    def import_registry(self, text):
        reg = os.path.join(self.desktop.root, "settings.reg")
        with open(reg, "w", encoding="utf-16") as f:
            f.write("Windows Registry Editor Version 5.00\r\n\r\n" + text)
        self.run(["regedit", "/S", reg])

    def query(self, key):
        """The values of a registry key as reg.exe lists them, or None without the key."""
        result = self.run(["reg", "query", key], check=False)
        return result.stdout if result.returncode == 0 else None

    def files(self):
        """Every file and folder under drive_c but the temporary folders, relative."""
        root = os.path.join(self.path, "drive_c")
        found = set()
        for folder, dirs, names in os.walk(root):
            rel = os.path.relpath(folder, root)
            if "Temp" in rel.split(os.sep):
                continue
            found.update(os.path.join(rel, n) for n in dirs + names)
        return found

    def unix(self, *parts):
        return os.path.join(self.profile, *parts)


def reg_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class InstalledOnWineTest(DesktopTest):
    def setUp(self):
        if not SETUP or not os.path.isfile(SETUP):
            self.fail("UEGO_WINDOWS_SETUP must name the installer (scripts/package.sh windows)")
        if not WINE:
            self.fail("no wine64")
        super().setUp()

    def test_install_run_log_replug_uninstall(self):
        prefix = WinePrefix(self.desktop)
        before = prefix.files()
        sim = Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        prefix.import_registry(
            "[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\r\n"
            f'"COM1"={reg_string(sim.link)}\r\n\r\n')
        prefix.wait()  # Wine maps COM1 from the registry when it next starts

        # Installed silently, for this user, with no administrator rights.
        prefix.run([SETUP, "/S"], timeout=180)
        prefix.wait()
        folder = prefix.unix("AppData", "Local", "Programs", "uego-monitor")
        for name in ("uego-monitor.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                     "libstdc++-6.dll", "platforms/qwindows.dll",
                     "styles/qwindowsvistastyle.dll", "uninstall.exe",
                     "licenses/uego-monitor-GPL-3.txt", "licenses/Qt-LGPL-3.txt"):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
        self.assertFalse(os.path.exists(os.path.join(folder, "platforms", "qoffscreen.dll")))
        self.assertTrue(os.path.isfile(prefix.unix(
            "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
            "uego-monitor.lnk")), "the Start-menu entry")
        uninstall_key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\uego-monitor"
        self.assertIn("uninstall.exe", prefix.query(uninstall_key) or "")

        # The program on COM1: the reading, the online lamp, a data log of 14.7.
        # Wine runs a Windows program in the Unix process it was started as, whose pid its
        # windows carry. Its first start in a prefix takes a while.
        proc = prefix.start([os.path.join(folder, "uego-monitor.exe")])
        wait_until(lambda: proc.poll() is not None or self.desktop.x(
            ["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)], check=False).strip(),
            timeout=90, what="a window of the program")
        monitor = Monitor(self.desktop, proc)
        top = monitor.menu_bar_height()
        online = lambda name="lamp": monitor.screenshot(name).pixel(
            ONLINE[0], top + ONLINE[1]) == GREEN
        x, y, w, h = READOUT
        wait_until(lambda: monitor.screenshot("readout").ocr((x, top + y, w, h)) == "14.7",
                   timeout=30, what="readout 14.7")
        wait_until(online, what="online lamp green")

        runs = os.path.join(self.desktop.home, "runs")
        os.makedirs(runs)
        log = os.path.join(runs, "drive.txt")
        # Qt's save dialog, typed into as on Windows: Wine's drive Z: is the Unix root.
        monitor.start_log("Z:" + os.path.join(runs, "drive").replace("/", "\\"))
        wait_until(lambda: os.path.exists(log), what="the log file")
        time.sleep(2)

        # The line vanishes (the emulator ends, its pseudo-terminal closes, its link goes):
        # the waiting text, the lamp out. A new line under COM1 brings the readings back.
        sim.stop()
        wait_until(lambda: "waiting" in monitor.status_text(), timeout=5, interval=0.1,
                   what="the waiting text")
        self.assertRegex(monitor.status_text(), r"Com1 lost.*waiting for it to come back")
        self.assertFalse(online("waiting"))
        sim = Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200")
        wait_until(lambda: online("back"), timeout=10, what="live again")
        wait_until(lambda: monitor.status_text() == "Com1 Port Open", what="Com1 Port Open")
        time.sleep(1.5)
        monitor.stop_log()
        header, records = log_lines(closed_log(log))
        self.assertEqual(len(header), 2)
        self.assertGreater(len(records), 20)
        for record in records:
            # The time in Wine's regional format: en-US there, a 12-hour clock with PM after.
            self.assertRegex(record, r"^\d{1,2}:\d\d:\d\d( [AP]M)?,14\.7$")
        self.assertEqual(monitor.close(), 0)
        prefix.wait()
        # The save dialog used above keeps no history: Qt's settings reach no registry key.
        self.assertIsNone(prefix.query("HKCU\\Software\\QtProject"))

        # The uninstaller (it runs from a copy of itself in the temporary folder) leaves no file
        # or folder of the program, no Start-menu entry and no registry key behind.
        prefix.run([os.path.join(folder, "uninstall.exe"), "/S"])
        wait_until(lambda: not os.path.exists(folder), timeout=60, what="the folder removed")
        prefix.wait()
        self.assertEqual(sorted(prefix.files() - before), [])
        self.assertIsNone(prefix.query(uninstall_key))
        self.assertIsNone(prefix.query("HKCU\\Software\\uego-monitor"))


if __name__ == "__main__":
    unittest.main()
