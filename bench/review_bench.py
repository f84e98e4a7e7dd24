#!/usr/bin/env python3
"""The log review over a ten-hour run at the fast rate (720,000 records, about 11 MB), side by
side in one run with LibreOffice Calc headless and gnuplot on the same file, where installed.

For uego-monitor (the review-bench program, offscreen): the time from the command to the
first full paint of the whole run, the redraw after a zoom, peak memory; and the whole
program's --review --summary and --export. For the others: the time and peak memory of
`soffice --headless --convert-to ods` of the CSV, and of gnuplot drawing it to a PNG.
Tools that are missing are skipped.

With --day: two long logs (3,500,000 records, 48 hours at the fast rate, about 52 MB each) instead, one reviewed
alone and the two compared (read side by side): the first full paint, its CPU time and peak
memory, and the whole program's --review A --compare B --export and --summary.

    python3 bench/review_bench.py [--records 720000] [--keep FILE]
    python3 bench/review_bench.py --day [--runs 3]
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

BUILD_DIR = os.environ.get("UEGO_BUILD_DIR", os.path.join(os.path.dirname(__file__), "..", "build"))
REVIEW_BENCH = os.path.join(BUILD_DIR, "bench", "review-bench")
MONITOR = os.path.join(BUILD_DIR, "src", "uego-monitor")


def generate(path, records, rate=20, seed=1):
    """A run from 21:00:00 at `rate` records a second, past midnight; the reading wanders
    between 11.0 and 17.0 as an engine's would, with a few stretches of lost link."""
    rng = random.Random(seed)
    value = 14.7
    second = 21 * 3600
    written = 0
    with open(path, "wb") as f:
        f.write(b"Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n")
        lines = []
        while written < records:
            if rng.random() < 0.0005:
                second += rng.randint(2, 20)  # the link was lost
            t = second % 86400
            stamp = f"{t // 3600:02d}:{t // 60 % 60:02d}:{t % 60:02d},"
            for _ in range(min(rate, records - written)):
                value = min(17.0, max(11.0, value + rng.uniform(-0.15, 0.15)
                                      + (14.7 - value) * 0.01))
                lines.append(f"{stamp}{value:.1f}\r\n")
                written += 1
            second += 1
            if len(lines) > 20000:
                f.write("".join(lines).encode())
                lines = []
        f.write("".join(lines).encode())


def run(argv, env=None, timeout=600, with_cpu=False):
    """Wall time, peak RSS in MiB (of the process, or of the largest of its children that it
    waited for) and the output; with `with_cpu`, its CPU time in seconds too."""
    env = dict(env or os.environ)
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        env["UEGO_BENCH_LAUNCH_NS"] = str(time.monotonic_ns())
        t0 = time.monotonic()
        proc = subprocess.Popen(argv, env=env, stdout=out, stderr=err)
        deadline = t0 + timeout
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                proc.kill()
                raise RuntimeError(f"{argv[0]} took longer than {timeout} s")
            time.sleep(0.002)
        elapsed = time.monotonic() - t0
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        if proc.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed ({proc.returncode}): "
                               f"{err.read().decode(errors='replace').strip()[:400]}")
        result = (elapsed, usage.ru_maxrss / 1024.0, out.read().decode())
        return result + (usage.ru_utime + usage.ru_stime,) if with_cpu else result


def median_run(argv, runs, env=None, with_cpu=False):
    results = [run(argv, env, with_cpu=with_cpu) for _ in range(runs)]
    results.sort(key=lambda r: r[0])
    return results[len(results) // 2]


def fields(text):
    return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line)


def day_long(args):
    """Two long logs, alone and compared."""
    folder = tempfile.mkdtemp(prefix="uego-review-bench-")
    try:
        logs = [os.path.join(folder, name) for name in ("day1.txt", "day2.txt")]
        for seed, log in enumerate(logs, 1):
            generate(log, args.day_records, seed=seed)
        for log in logs:
            print(f"log: {args.day_records} records, {os.path.getsize(log) / 1e6:.1f} MB")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.pop("DISPLAY", None)
        rows = []
        for name, extra in (("one log alone: first full paint", []),
                            ("two compared: first full paint", ["--compare", logs[1]])):
            _, _, out = median_run([REVIEW_BENCH, logs[0], "10", *extra], args.runs, env)
            f = fields(out)
            rows.append((name, float(f["first full paint since the command"].split()[0]) / 1e3,
                         float(f["CPU time to the first full paint"].split()[0]) / 1e3,
                         float(f["peak memory"].split()[0])))
        png = os.path.join(folder, "compared.png")
        for name, extra in (("--review A --compare B --export", ["--export", png]),
                            ("--review A --compare B --summary", ["--summary"])):
            argv = [MONITOR, "--review", logs[0], "--compare", logs[1], *extra]
            elapsed, rss, _, cpu = median_run(argv, args.runs, env, with_cpu=True)
            rows.append((name, elapsed, cpu, rss))
        print()
        print(f"{'case':<40} {'time':>9} {'CPU':>9} {'peak RSS':>11}")
        for name, seconds, cpu, mib in rows:
            print(f"{name:<40} {seconds * 1000:7.0f} ms {cpu * 1000:6.0f} ms {mib:7.1f} MiB")
        print(f"load average: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--records", type=int, default=720000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--keep", help="keep the generated log at this path")
    parser.add_argument("--day", action="store_true", help="two long logs, alone and compared")
    parser.add_argument("--day-records", type=int, default=3500000)
    args = parser.parse_args()
    if args.day:
        return day_long(args)

    folder = tempfile.mkdtemp(prefix="uego-review-bench-")
    try:
        log = args.keep or os.path.join(folder, "run.txt")
        generate(log, args.records)
        size = os.path.getsize(log) / 1e6
        print(f"log: {args.records} records, {size:.1f} MB")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.pop("DISPLAY", None)
        rows = []

        # uego-monitor: in-process figures from review-bench, and the process from outside.
        elapsed, rss, out = median_run([REVIEW_BENCH, log, "50"], args.runs, env)
        f = fields(out)
        first_paint = float(f["first full paint since the command"].split()[0]) / 1000.0
        print(f"uego-monitor review: read and parsed {f['read and parsed']} after main(), "
              f"first full paint {f['first full paint']} after main() and "
              f"{f['first full paint since the command']} after the command "
              f"(CPU {f['CPU time to the first full paint']}); redraw after zoom median "
              f"{f['redraw after zoom, median']}, worst {f['redraw after zoom, worst']}, "
              f"CPU mean {f['redraw after zoom, CPU mean']}; whole run "
              f"{f['redraw of the whole run']} ({f['plot size']}); peak memory "
              f"{f['peak memory']}")
        rows.append(("uego-monitor: open and first full paint", first_paint,
                     float(f["peak memory"].split()[0])))
        elapsed, rss, out = median_run([MONITOR, "--review", log, "--summary"], args.runs, env)
        rows.append(("uego-monitor --review --summary", elapsed, rss))
        png = os.path.join(folder, "run.png")
        elapsed, rss, _ = median_run([MONITOR, "--review", log, "--export", png], args.runs, env)
        rows.append(("uego-monitor --review --export (1200x600)", elapsed, rss))
        ours = rows[0][1]

        csv = os.path.join(folder, "run.csv")
        shutil.copyfile(log, csv)
        if shutil.which("soffice"):
            profile = os.path.join(folder, "lo-profile")
            argv = ["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                    "--infilter=CSV:44,34,76,1", "--convert-to", "ods", "--outdir", folder, csv]
            run(argv, timeout=1200)  # first start makes the profile
            elapsed, rss, _ = run(argv, timeout=1200)
            rows.append(("LibreOffice Calc headless --convert-to ods", elapsed, rss))
        else:
            print("soffice not installed: LibreOffice Calc skipped")
        if shutil.which("gnuplot"):
            script = (f"set terminal png size 1200,600; set output '{folder}/gnuplot.png'; "
                      "set datafile separator ','; set xdata time; set timefmt '%H:%M:%S'; "
                      f"plot '{csv}' every ::2 using 1:2 with lines notitle")
            elapsed, rss, _ = median_run(["gnuplot", "-e", script], args.runs)
            rows.append(("gnuplot, PNG 1200x600", elapsed, rss))
        else:
            print("gnuplot not installed: skipped")

        print()
        print(f"{'case':<46} {'time':>9} {'peak RSS':>10} {'vs review':>10}")
        for name, seconds, mib in rows:
            shown = f"{mib:7.1f} MiB" if mib else "       n/a"
            print(f"{name:<46} {seconds * 1000:7.0f} ms {shown} {seconds / ours:9.1f}x")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
