#!/usr/bin/env python3
"""Captures what a serial port reads from uego-sim, read by read, as captured-line.txt: one
read a line, the milliseconds since the start of the capture and the bytes in hexadecimal.
The scenarios play one after another, with a second of silence between them.

    python3 tests/data/make_capture.py [build/tools/uego-sim/uego-sim] > tests/data/captured-line.txt
"""

import os
import select
import subprocess
import sys
import termios
import time
import tty

SIM = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "../../build/tools/uego-sim/uego-sim")

SCENARIOS = [
    ["--scenario", "demo", "--warmup", "0.3", "--seed", "7"],
    ["--scenario", "cutshort", "--every", "0.3", "--gap", "0.2"],
    ["--scenario", "noise", "--baud", "19200"],
    ["--scenario", "straypause", "--every", "0.4", "--gap", "0.3"],
    ["--scenario", "stray", "--share", "0.5"],
    ["--scenario", "badcheck", "--share", "0.3"],
]
SECONDS = 1.0


def capture(args, start, out):
    sim = subprocess.Popen([SIM, "--print-only", "--duration", str(SECONDS), *args],
                           stdout=subprocess.PIPE, text=True)
    device = sim.stdout.readline().strip()
    fd = os.open(device, os.O_RDONLY | os.O_NOCTTY)
    tty.setraw(fd)
    termios.tcflush(fd, termios.TCIFLUSH)
    out.write(f"# {' '.join(args)}\n")
    while True:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if not ready:
            if sim.poll() is not None:
                break
            continue
        try:
            data = os.read(fd, 4096)
        except OSError:  # the emulator ended: its terminal hung up
            break
        if not data:
            break
        at = round((time.monotonic() - start) * 1000)
        out.write(f"{at} " + " ".join(f"{b:02X}" for b in data) + "\n")
    os.close(fd)
    sim.wait()


def main():
    start = time.monotonic()
    out = sys.stdout
    out.write("# uego-sim's scenarios as a serial port read them: milliseconds, bytes\n")
    for args in SCENARIOS:
        capture(args, start, out)
        time.sleep(1)


if __name__ == "__main__":
    main()
