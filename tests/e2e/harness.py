"""End-to-end harness: a real X server (Xvfb) with a small window manager, the controller
emulator on a pseudo-terminal, and the real monitor, observed as a user would see them:
screenshots, pixels, text read off the screen, window properties and the files written.

Only the Python standard library and Debian's command-line tools are used: Xvfb, openbox,
xdotool, xprop, xwininfo, ImageMagick (import, convert) and tesseract.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

BUILD_DIR = os.environ.get("UEGO_BUILD_DIR", os.path.join(os.path.dirname(__file__), "../../build"))
MONITOR = os.environ.get("UEGO_MONITOR", os.path.join(BUILD_DIR, "src/uego-monitor"))
SIM = os.environ.get("UEGO_SIM", os.path.join(BUILD_DIR, "tools/uego-sim/uego-sim"))
PING_PROBE = os.path.join(BUILD_DIR, "tests/e2e/ping-probe")
ARTIFACTS = os.environ.get("UEGO_E2E_ARTIFACTS", os.path.join(BUILD_DIR, "e2e-artifacts"))

CAPTION = "Brolin MIXLINK"
READING_CAPTION = " (AFR|LAMBDA) = [0-9.,]+"


def wait_until(predicate, timeout=10.0, interval=0.05, what="condition"):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)


class Image:
    """An RGB picture read from a PNG through ImageMagick's PPM output."""

    def __init__(self, path):
        self.path = path
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        # P6\n<w> <h>\n<max>\n<data>; comments are not produced by convert.
        fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        self.width, self.height = int(fields.group(1)), int(fields.group(2))
        self._data = ppm[fields.end():]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self._data[i:i + 3])

    def count(self, box, predicate):
        """How many pixels in box (x, y, w, h) satisfy predicate(rgb)."""
        x0, y0, w, h = box
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                   if predicate(self.pixel(x, y)))

    def ocr(self, box, single_line=True, scale=None, greyed=False):
        """The text tesseract reads in box (x, y, w, h), stripped. Small text is enlarged
        first; large digits read best as they are; greyed text has its contrast raised."""
        x, y, w, h = box
        scale = scale or (1 if h > 40 else 3)
        with tempfile.TemporaryDirectory() as tmp:
            crop = os.path.join(tmp, "crop.png")
            contrast = ["-sigmoidal-contrast", "10x70%"] if greyed else []
            subprocess.run(["convert", self.path, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                            "-colorspace", "Gray", *contrast, "-resize", f"{scale * 100}%",
                            "-bordercolor", "white", "-border", "20", crop], check=True)
            args = ["tesseract", crop, "-", "--psm", "7" if single_line else "6"]
            out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
        return out.strip()

    def words(self, scale=2):
        """Words tesseract finds on the whole picture, as (text, x, y, w, h) in its pixels."""
        with tempfile.TemporaryDirectory() as tmp:
            big = os.path.join(tmp, "big.png")
            subprocess.run(["convert", self.path, "-colorspace", "Gray", "-resize",
                            f"{scale * 100}%", big], check=True)
            out = subprocess.run(["tesseract", big, "-", "--psm", "11", "tsv"], check=True,
                                 capture_output=True, text=True).stdout
        words = []
        for line in out.splitlines()[1:]:
            cols = line.split("\t")
            if len(cols) == 12 and cols[11].strip():
                left, top, width, height = (int(v) // scale for v in cols[6:10])
                words.append((cols[11].strip(), left, top, width, height))
        return words


class Desktop:
    """Xvfb with openbox, and a private home and data folder for the programs started on it."""

    def __init__(self, name, width=1024, height=768):
        self.name = name
        self.root = tempfile.mkdtemp(prefix="uego-e2e-")
        self.home = os.path.join(self.root, "home")
        self.data = os.path.join(self.root, "data")
        self.ports = os.path.join(self.data, "uego-monitor", "ports")
        os.makedirs(self.home)
        os.makedirs(self.ports)
        self.artifacts = os.path.join(ARTIFACTS, name)
        os.makedirs(self.artifacts, exist_ok=True)
        self._procs = []

        read_fd, write_fd = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_DATA_HOME": self.data,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_RUNTIME_DIR": self.root,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
        })
        self.env.pop("WAYLAND_DISPLAY", None)
        # The window manager keeps its log outside HOME, which holds only what the programs
        # under test write.
        self._wm = self.start(["openbox", "--sm-disable"],
                              extra_env={"XDG_CACHE_HOME": os.path.join(self.root, "wm-cache")})
        wait_until(lambda: self.x(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                  check=False).find("window id") >= 0,
                   what="the window manager")

    def start(self, argv, extra_env=None, **kwargs):
        """Starts argv on this desktop; its output goes to a file among the artifacts."""
        name = os.path.basename(argv[0])
        log = open(os.path.join(self.artifacts, f"{name}-{len(self._procs)}.log"), "wb")
        env = dict(self.env, **(extra_env or {}))
        proc = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT,
                                start_new_session=True, **kwargs)
        log.close()
        proc.log_path = log.name
        self._procs.append(proc)
        return proc

    def x(self, argv, check=True):
        """Runs an X client command on this display and returns its output."""
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed: {result.stderr.strip()}")
        return result.stdout

    def screenshot(self, window="root", name="screen"):
        path = os.path.join(self.artifacts, f"{name}.png")
        self.x(["import", "-silent", "-window", str(window), path])  # no bell
        return Image(path)

    def close(self):
        for proc in reversed(self._procs):
            stop(proc)
        stop(self._xvfb)
        shutil.rmtree(self.root, ignore_errors=True)


def stop(proc, sig=signal.SIGTERM, timeout=5.0):
    if proc.poll() is None:
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()


def output_of(proc):
    with open(proc.log_path, errors="replace") as f:
        return f.read()


def closed_log(path):
    """The bytes of the data log at path once it is complete: after STOP it ends with a whole
    line (while logging it grows in 128-byte blocks and may end mid-record)."""
    def complete():
        with open(path, "rb") as f:
            data = f.read()
        return data if data.endswith(b"\r\n") else None
    return wait_until(complete, what="the closed log")


def log_lines(data):
    """The two header lines and the records of a data log, each without its CR LF."""
    lines = data.split(b"\r\n")[:-1]
    return lines[:2], [line.decode() for line in lines[2:]]


def seconds_of(record):
    """The time of day of a record on a 24-hour clock, in seconds."""
    h, m, s = (int(v) for v in record.split(",")[0].split(":"))
    return h * 3600 + m * 60 + s


def cpu_seconds(pid):
    """User plus system CPU time of a process so far, from /proc."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


class Sim:
    """uego-sim linked as COMn in the desktop's ports folder."""

    def __init__(self, desktop, *args, port=1):
        self.desktop = desktop
        self.link = os.path.join(desktop.ports, f"com{port}")
        self.proc = desktop.start([SIM, "--port", str(port), *args])
        wait_until(lambda: os.path.islink(self.link) or self.proc.poll() is not None,
                   what="uego-sim's port link")
        if self.proc.poll() is not None:
            raise RuntimeError("uego-sim exited: " + output_of(self.proc))

    def stop(self, sig=signal.SIGTERM):
        stop(self.proc, sig)


class Monitor:
    """The real uego-monitor on a desktop."""

    def __init__(self, desktop, proc=None):
        """Starts the monitor, or watches `proc`, one started already."""
        self.desktop = desktop
        self.proc = proc or desktop.start([MONITOR])
        self.window = int(wait_until(
            lambda: self._find() or self._died(), timeout=20, what="the monitor's window"))

    def _died(self):
        if self.proc.poll() is not None:
            raise RuntimeError("uego-monitor exited: " + output_of(self.proc))
        return None

    def _find(self):
        # The caption as laid out, or the reading it carries while the program is in the
        # background (it may start behind another window).
        out = self.desktop.x(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                              str(self.proc.pid), "--name", f"^({CAPTION}|{READING_CAPTION})$"],
                             check=False).split()
        return out[0] if out else None

    def geometry(self):
        """(x, y, width, height) of the window's client area on the screen."""
        info = self.desktop.x(["xwininfo", "-id", str(self.window)])
        get = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
        return get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), \
            get("Height")

    def prop(self, name):
        out = self.desktop.x(["xprop", "-id", str(self.window), name])
        m = re.search(r'= "(.*)"', out)
        return m.group(1) if m else None

    def icon_name(self):
        return self.prop("_NET_WM_ICON_NAME")

    def caption(self):
        return self.prop("_NET_WM_NAME")

    def wm_name(self):
        """The ICCCM title (WM_NAME), which older taskbars read."""
        return self.prop("WM_NAME")

    def wm_class(self):
        """(instance, class) of WM_CLASS."""
        out = self.desktop.x(["xprop", "-id", str(self.window), "WM_CLASS"])
        return tuple(re.findall(r'"([^"]*)"', out))

    def screenshot(self, name="monitor"):
        return self.desktop.screenshot(self.window, name)

    def menu_bar_height(self, shot=None):
        """Rows above the central area: the window's height less the 424 of the layout."""
        return self.geometry()[3] - 424

    def click(self, x, y, button=1):
        """Clicks at (x, y) in the window's client coordinates."""
        self.desktop.x(["xdotool", "mousemove", "--window", str(self.window), str(x), str(y),
                        "click", str(button)])

    def key(self, *keys):
        self.desktop.x(["xdotool", "key", "--delay", "60", *keys])

    def type(self, text):
        self.desktop.x(["xdotool", "type", "--delay", "40", text])

    def open_menu(self, menu_word):
        """Opens the menu whose title contains menu_word with a click on its title."""
        top = self.menu_bar_height()
        shot = self.screenshot("menu-bar")
        words = [w for w in shot.words() if w[2] < top]
        match = [w for w in words if menu_word.lower() in w[0].lower()]
        if not match:
            raise AssertionError(f"no menu titled {menu_word!r} among {[w[0] for w in words]}")
        _, x, y, w, h = match[0]
        self.click(x + w // 2, y + h // 2)
        wait_until(self._popup, what=f"the {menu_word!r} menu")

    def choose(self, menu_word, position):
        """Opens the menu whose title contains menu_word and chooses its position-th entry
        (1-based) with the keyboard, as the menus have no accelerators."""
        self.open_menu(menu_word)
        self.key(*(["Down"] * position), "Return")
        wait_until(lambda: not self._popup(), what=f"the {menu_word!r} menu to close")

    def menu_entries(self, menu_word):
        """Opens the menu whose title contains menu_word, reads its entries off the screen,
        one a line from the top, and closes it again."""
        self.open_menu(menu_word)
        popup = wait_until(self._popup, what=f"the {menu_word!r} menu")
        shot = self.desktop.screenshot(popup, "menu-open")
        self.key("Escape")
        wait_until(lambda: not self._popup(), what=f"the {menu_word!r} menu to close")
        text = shot.ocr((0, 0, shot.width, shot.height), single_line=False, scale=2)
        return [line.strip() for line in text.splitlines() if line.strip()]

    def _popup(self):
        """A menu of the program that is open: a window of its own beside the main window."""
        out = self.desktop.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                             check=False).split()
        for wid in out:
            if int(wid) == self.window:
                continue
            info = self.desktop.x(["xwininfo", "-id", wid], check=False)
            if "IsViewable" in info and "Override Redirect State: yes" in info:
                return wid
        return None

    def status_text(self, shot=None, width=400):
        shot = shot or self.screenshot("status")
        top = self.menu_bar_height()
        return shot.ocr((2, top + 402 + 2, width, 18))

    def open_save_dialog(self):
        """Presses START and waits for the save dialog."""
        top = self.menu_bar_height()
        self.click(528 + 40, top + 111 + 14)
        self.wait_for_dialog("the save dialog")

    def wait_for_dialog(self, what):
        """Waits for a dialog of the program to be shown and to have the keyboard focus, so that
        keys typed next go to it."""
        wait_until(self._dialog, what=what)

        def focused():
            focus = self.desktop.x(["xdotool", "getwindowfocus"], check=False).strip()
            return focus.isdigit() and focus in self._dialog()
        wait_until(focused, what=f"{what} to take the keyboard focus")

    def cancel_save_dialog(self):
        self.key("Escape")
        wait_until(lambda: not self._dialog(), what="the save dialog to close")

    def start_log(self, path_without_suffix):
        """Presses START and types the name into the save dialog, as a user would."""
        self.open_save_dialog()
        self.type(path_without_suffix)
        self.key("Return")
        wait_until(lambda: not self._dialog(), what="the save dialog to close")

    def stop_log(self):
        self.activate()
        top = self.menu_bar_height()
        self.click(528 + 40, top + 149 + 14)

    def set_fast_rate(self):
        top = self.menu_bar_height()
        self.click(520 + 12, top + 210 + 6)

    def _dialog(self):
        out = self.desktop.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                             check=False).split()
        return [w for w in out if int(w) != self.window and self._mapped_top_level(w)]

    def _mapped_top_level(self, wid):
        info = self.desktop.x(["xwininfo", "-id", wid], check=False)
        return "IsViewable" in info and int(re.search(r"Width:\s+(\d+)", info).group(1)) > 200

    def peak_rss_kib(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            return int(re.search(r"VmHWM:\s+(\d+)", f.read()).group(1))

    def move(self, x, y):
        """Moves the window's frame to (x, y) on the screen."""
        self.desktop.x(["xdotool", "windowmove", "--sync", str(self.window), str(x), str(y)],
                       check=False)

    def activate(self):
        self.desktop.x(["xdotool", "windowactivate", "--sync", str(self.window)], check=False)

    def cpu_seconds(self):
        return cpu_seconds(self.proc.pid)

    def ping_answers(self, seconds, interval_ms=20):
        """Asks the window "are you alive?" (_NET_WM_PING) every interval_ms for seconds, as a
        window manager does, and returns a dict of the answers, which come from the window's
        event loop: pings, answered, longest and median (ms); and control_longest and
        control_median (ms), those of a window that does nothing but answer, pinged beside it,
        which show how long the machine itself takes."""
        out = self.desktop.x([PING_PROBE, str(self.window), str(seconds), str(interval_ms)])
        m = re.match(r"pings (\d+) answered (\d+) longest ([\d.]+) ms median ([\d.]+) ms "
                     r"control longest ([\d.]+) ms median ([\d.]+) ms", out)
        if not m:
            raise AssertionError(f"ping-probe said {out!r}")
        names = ("pings", "answered", "longest", "median", "control_longest", "control_median")
        return {name: (int if i < 2 else float)(m.group(i + 1)) for i, name in enumerate(names)}

    def is_active(self):
        out = self.desktop.x(["xdotool", "getactivewindow"], check=False).strip()
        return out == str(self.window)

    def close(self):
        """Closes the window as a user would (Alt+F4) and waits for the program to end. On a
        loaded machine the activation may not have reached the window manager when the keys
        go out; like a user, it tries again then."""
        for _ in range(3):
            self.activate()
            try:
                wait_until(self.is_active, timeout=3, what="the monitor active")
            except AssertionError:
                continue
            self.key("alt+F4")
            try:
                return self.proc.wait(8)
            except subprocess.TimeoutExpired:
                continue
        stop(self.proc)
        raise AssertionError("uego-monitor did not end after its window was closed")


class DesktopTest(unittest.TestCase):
    """A test case with a fresh desktop for each test."""

    screen_size = (1024, 768)  # a test case that needs room for more windows sets its own

    def setUp(self):
        for tool in (MONITOR, SIM):
            if not os.path.exists(tool):
                self.fail(f"{tool} is not built")
        self.desktop = Desktop(f"{type(self).__name__}.{self._testMethodName}",
                               *self.screen_size)
        self.addCleanup(self.desktop.close)
