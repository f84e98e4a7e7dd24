"""Choosing the right port: the "Select Port" entries say what is behind each port, and a port
that will not open says why: one the user may not open, one another monitor holds. Two
monitors work side by side on two ports, each with its own log."""

import os
import pwd
import re
import shutil
import tempfile
import unittest

from harness import (MONITOR, DesktopTest, Monitor, Sim, closed_log, log_lines, output_of,
                     wait_until)

GREEN = (0, 128, 0)
ONLINE = (542 + 18, 322 + 8)
STATUS_WIDTH = 628  # the whole status bar: the reasons make long texts
LOOK_ALIKES = str.maketrans("OoIlSB", "001158")  # letters OCR reads for digits


def with_dashes(text):
    """OCR'd text with the em dash, however it was read, written " — " again."""
    return re.sub(r"\s*(?:—|–|-+|~)\s*", " — ", text)


def failure_reason(monitor):
    """The reason after "Error: could not open ComN — " in the status bar, or None. (OCR reads
    the port's digit at the small size of a long text unreliably: "Comi", "Com1i".)"""
    text = with_dashes(monitor.status_text(width=STATUS_WIDTH))
    match = re.match(r"Error: could not open Com\S{1,3} — (.*)$", text)
    return match.group(1) if match else None


def online(monitor, name="lamp"):
    top = monitor.menu_bar_height()
    return monitor.screenshot(name).pixel(ONLINE[0], top + ONLINE[1]) == GREEN


def port_entry(entries, port):
    """What the entry of COM<port> says, from the texts read off the menu: the port-th line,
    after "COMn — " (which OCR may read as "COMB" or "COMS5")."""
    line = with_dashes(entries[port - 1])
    match = re.match(r"^.*?COM\S* — (.*)$", line)
    if not match:
        raise AssertionError(f"no entry COM{port} in {line!r} (menu: {entries})")
    return match.group(1)


class PortEntriesTest(DesktopTest):
    def test_entry_names_the_emulators_pseudo_terminal_until_its_link_goes(self):
        sim = Sim(self.desktop, "--scenario", "steady", port=8)
        pty = os.path.realpath(sim.link)
        self.assertTrue(pty.startswith("/dev/pts/"), pty)
        monitor = Monitor(self.desktop)
        wait_until(lambda: "Com1" in monitor.status_text(), what="COM1 tried at start")

        entries = monitor.menu_entries("Select")
        self.assertEqual(len(entries), 8, entries)
        entry = port_entry(entries, 8)
        # The pseudo-terminal's number as digits, whatever OCR took them for ("pts/O").
        entry = re.sub(r"(?<=pts/)\S+", lambda m: m.group(0).translate(LOOK_ALIKES), entry)
        self.assertEqual(entry, "link to " + pty[len("/dev/"):])

        os.remove(sim.link)
        entries = monitor.menu_entries("Select")
        self.assertEqual(port_entry(entries, 8), "nothing here")
        self.assertIsNone(monitor.proc.poll())


    def test_alt_s_opens_the_menu_from_the_keyboard(self):
        Sim(self.desktop, "--scenario", "steady", port=2)
        monitor = Monitor(self.desktop)
        monitor.activate()
        wait_until(monitor.is_active, what="the monitor active")
        monitor.key("alt+s")
        popup = wait_until(monitor._popup, what="the Select Port menu")
        shot = self.desktop.screenshot(popup, "alt-s")
        text = shot.ocr((0, 0, shot.width, shot.height), single_line=False, scale=2)
        entries = [line.strip() for line in text.splitlines() if line.strip()]
        self.assertEqual(len(entries), 8, entries)
        self.assertIn("link to pts/", port_entry(entries, 2))
        monitor.key("Escape")
        wait_until(lambda: not monitor._popup(), what="the menu to close")


class PortFailureTest(DesktopTest):
    @unittest.skipUnless(os.geteuid() == 0, "running the monitor as another user needs root")
    def test_port_the_user_may_not_open(self):
        sim = Sim(self.desktop, "--scenario", "steady")
        pty = os.path.realpath(sim.link)
        os.chmod(pty, 0o600)  # the emulator's user alone may open it
        nobody = pwd.getpwnam("nobody")
        self.assertNotEqual(os.stat(pty).st_uid, nobody.pw_uid)

        # The monitor as nobody, with a home, data and runtime folder of its own, and COM1
        # linked to the emulator's pseudo-terminal there.
        root = tempfile.mkdtemp(prefix="uego-e2e-nobody-")
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        os.chmod(root, 0o755)
        home, data, runtime = (os.path.join(root, d) for d in ("home", "data", "runtime"))
        ports = os.path.join(data, "uego-monitor", "ports")
        os.makedirs(home)
        os.makedirs(ports)
        os.makedirs(runtime, mode=0o700)
        for folder, _, _ in os.walk(root):
            os.chown(folder, nobody.pw_uid, nobody.pw_gid)
        os.symlink(pty, os.path.join(ports, "com1"))
        proc = self.desktop.start(
            ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups",
             MONITOR],
            extra_env={"HOME": home, "XDG_DATA_HOME": data, "XDG_RUNTIME_DIR": runtime,
                       "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                       "XDG_CACHE_HOME": os.path.join(home, ".cache")})
        monitor = Monitor(self.desktop, proc)

        expected = "permission denied: add your user to the dialout group and log in again"
        wait_until(lambda: failure_reason(monitor) == expected, what="the permission reason")
        self.assertFalse(online(monitor))
        self.assertIsNone(monitor.proc.poll(), output_of(monitor.proc))


class TwoControllersTest(DesktopTest):
    screen_size = (1400, 900)  # room for both windows side by side

    def test_two_monitors_on_two_ports_each_with_its_own_log(self):
        Sim(self.desktop, "--scenario", "steady", "--afr", "147", "--volts", "200", port=1)
        Sim(self.desktop, "--scenario", "steady", "--afr", "120", "--volts", "200", port=2)
        first = Monitor(self.desktop)
        first.move(0, 0)
        wait_until(lambda: first.status_text() == "Com1 Port Open", what="Com1 Port Open")

        # The second starts on COM1 too, which the first holds.
        second = Monitor(self.desktop)
        second.move(700, 0)
        wait_until(lambda: failure_reason(second) == "in use by another program",
                   what="the in-use reason")
        self.assertEqual(first.status_text(), "Com1 Port Open")

        second.choose("Select", 2)
        wait_until(lambda: second.status_text() == "Com2 Port Open", what="Com2 Port Open")
        wait_until(lambda: online(first, "first") and online(second, "second"),
                   what="both online")

        paths = []
        for monitor, name in ((first, "bank1"), (second, "bank2")):
            monitor.activate()
            monitor.start_log(os.path.join(self.desktop.home, name))
            paths.append(os.path.join(self.desktop.home, name + ".txt"))
            wait_until(lambda: os.path.exists(paths[-1]), what=f"the log {name}.txt")
        wait_until(lambda: all(os.path.getsize(p) >= 128 for p in paths), timeout=20,
                   what="records in both logs")
        for monitor in (first, second):
            monitor.stop_log()
        for path, reading in zip(paths, ("14.7", "12.0")):
            _, records = log_lines(closed_log(path))
            self.assertTrue(records, path)
            for record in records:
                self.assertRegex(record, rf"^\d\d:\d\d:\d\d,{re.escape(reading)}$")


if __name__ == "__main__":
    unittest.main()
