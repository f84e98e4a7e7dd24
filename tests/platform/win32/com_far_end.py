#!/usr/bin/env python3
"""Runs the Windows serial-port tests under Wine with a pseudo-terminal at the far end of COMn.

    com_far_end.py --port N --prefix WINEPREFIX --links DIR -- WINE-RUN... PROGRAM [ARGS...]

Wine maps COMn to the Unix path in HKLM\\Software\\Wine\\Ports; here that is DIR/comN, a link
this script points at a fresh pseudo-terminal whenever the test asks for one. The test program
gets --far-end=N and talks to this script over its standard streams: a line
"@far-end COMMAND [ARG]" on its output, one line of answer on its input.

    connect       a fresh pseudo-terminal behind COMn             -> ok
    write HEX     these bytes from the far end                    -> ok
    hangup        the far end closes                              -> ok
    settings      the line settings the port has set, as text     -> e.g. "9600 8N1 ..."

Every other line of the program's output is passed through. The exit status is the program's.
"""

import argparse
import os
import pty
import subprocess
import sys
import termios
import tty

NOBODY = 65534


class FarEnd:
    def __init__(self, link):
        self.link = link
        self.master = None

    def connect(self):
        self.hangup()
        master, slave = pty.openpty()
        tty.setraw(master)
        tty.setraw(slave)
        path = os.ttyname(slave)
        os.close(slave)
        # The test program may run as another user (cmake/wine-run.sh).
        os.chmod(path, 0o666)
        if os.path.lexists(self.link):
            os.unlink(self.link)
        os.symlink(path, self.link)
        self.master = master

    def write(self, data):
        view = memoryview(data)
        while view:
            view = view[os.write(self.master, view):]

    def hangup(self):
        if self.master is not None:
            os.close(self.master)
            self.master = None

    def settings(self):
        iflag, _oflag, cflag, _lflag, _ispeed, ospeed, _cc = termios.tcgetattr(self.master)
        speed = {termios.B9600: "9600", termios.B19200: "19200", termios.B4800: "4800"}
        bits = {termios.CS5: "5", termios.CS6: "6", termios.CS7: "7", termios.CS8: "8"}
        parity = "N" if not cflag & termios.PARENB else ("O" if cflag & termios.PARODD else "E")
        return " ".join([
            speed.get(ospeed, "other-speed") + " " + bits[cflag & termios.CSIZE] + parity
            + ("2" if cflag & termios.CSTOPB else "1"),
            "rtscts" if cflag & termios.CRTSCTS else "no-rtscts",
            "xonxoff" if iflag & (termios.IXON | termios.IXOFF) else "no-xonxoff",
            "translating" if iflag & (termios.ICRNL | termios.INLCR | termios.IGNCR
                                      | termios.ISTRIP) else "binary",
        ])


def map_port(run, prefix, port, link):
    """Points Wine's COMn at the link, for this start of Wine and the next ones."""
    subprocess.run(run + ["reg", "add", r"HKLM\Software\Wine\Ports", "/v", f"COM{port}",
                          "/d", link, "/f"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Wine's mount manager reads that key when the prefix starts, and only then does the port
    # have a device name (QueryDosDevice): end the running prefix, so that the program starts
    # it afresh. A prefix already running would also take the same link made by hand below.
    wine_dir = os.path.dirname(os.path.realpath(run[1]))
    wineserver = os.path.join(wine_dir, "wineserver")
    if not os.path.exists(wineserver):
        wineserver = "/usr/lib/wine/wineserver64"
    subprocess.run([run[0], wineserver, run[2], "-k"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run([run[0], wineserver, run[2], "-w"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    device = os.path.join(prefix, "dosdevices", f"com{port}")
    if os.path.lexists(device):
        os.unlink(device)
    os.symlink(link, device)
    owner = os.stat(prefix)
    os.lchown(device, owner.st_uid, owner.st_gid)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--links", required=True)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    run, program = command[:-1], command[-1]

    os.makedirs(args.links, exist_ok=True)
    os.chmod(args.links, 0o755)
    link = os.path.join(os.path.abspath(args.links), f"com{args.port}")
    far_end = FarEnd(link)
    far_end.connect()
    map_port(run, args.prefix, args.port, link)

    child = subprocess.Popen(run + [program, f"--far-end={args.port}"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
    for raw in child.stdout:
        line = raw.decode("utf-8", "replace").rstrip("\r\n")
        if not line.startswith("@far-end "):
            print(line, flush=True)
            continue
        verb, _, arg = line[len("@far-end "):].partition(" ")
        answer = "ok"
        try:
            if verb == "connect":
                far_end.connect()
            elif verb == "write":
                far_end.write(bytes.fromhex(arg))
            elif verb == "hangup":
                far_end.hangup()
            elif verb == "settings":
                answer = far_end.settings()
            else:
                answer = "unknown command"
        except OSError as error:
            answer = f"failed: {error}"
        child.stdin.write((answer + "\n").encode())
        child.stdin.flush()
    far_end.hangup()
    return child.wait()


if __name__ == "__main__":
    sys.exit(main())
