#!/usr/bin/env python3
"""Prepares clang-tidy's runs for scripts/lint.sh, and remembers the sources it found clean.

    lint-cache.py prepare ROOT BUILD_DIR OUT_DIR EXTRA_ARGS < sources
        Writes OUT_DIR/compile_commands.json: BUILD_DIR's database without the precompiled
        header (CMake's "-include .../cmake_pch.hxx" and -Winvalid-pch; clang cannot read GCC's
        .gch, and without it every source must include what it uses, which the check then also
        sees). Prints, for each source on stdin that must be checked, "source<TAB>key": the key
        is empty when the source cannot be told unchanged, and sources whose key is in the cache
        of clean results are left out. Says on stderr how many were left out.
    lint-cache.py clean KEY
        Records KEY as checked and clean.

A key hashes clang-tidy's version, .clang-tidy, EXTRA_ARGS, the source's compile command
(paths inside ROOT and BUILD_DIR written relatively, so another clone of the same commit has
the same keys) and the contents of every file the compiler read for the source: the list the
build's last compile left in Ninja's dependency log, together with the precompiled header's.
The cache is ${XDG_CACHE_HOME:-~/.cache}/uego-monitor/lint; entries unused for 30 days go.
"""

import hashlib
import json
import os
import shlex
import subprocess
import sys
import time

CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
                     "uego-monitor", "lint")


def ninja_deps(build):
    """Output -> the files its last compile read, from Ninja's log (valid entries only)."""
    try:
        text = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True,
                              text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    deps, current = {}, None
    for line in text.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            target, _, rest = line.partition(": ")
            current = target if "(VALID)" in rest else None
            if current is not None:
                deps[current] = []
        elif current is not None:
            deps[current].append(line.strip())
    return deps


def strip_pch(args):
    """The arguments without the precompiled header, and the forced header if there was one."""
    out, pch, skip = [], None, False
    for i, a in enumerate(args):
        if skip:
            skip = False
            continue
        if a == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            pch, skip = args[i + 1], True
            continue
        if a == "-Winvalid-pch":
            continue
        out.append(a)
    return out, pch


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "clean":
        os.makedirs(CACHE, exist_ok=True)
        with open(os.path.join(CACHE, sys.argv[2]), "w"):
            pass
        return 0
    if len(sys.argv) != 6 or sys.argv[1] != "prepare":
        print(__doc__, file=sys.stderr)
        return 2
    root, build, out_dir, extra = (os.path.realpath(sys.argv[2]),
                                   os.path.realpath(sys.argv[3]), sys.argv[4], sys.argv[5])
    with open(os.path.join(build, "compile_commands.json")) as handle:
        database = json.load(handle)

    entries = {}
    for entry in database:
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        args, pch = strip_pch(args)
        entry.pop("command", None)
        entry["arguments"] = args
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        entries[path] = (entry, pch)
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "compile_commands.json"), "w") as handle:
        json.dump([e for e, _ in entries.values()], handle)

    def relative(text):
        return text.replace(build, "<build>").replace(root, "<root>")

    tool = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as handle:
        config = handle.read()
    deps = ninja_deps(build)
    digests = {}

    def digest(path):
        if path not in digests:
            try:
                with open(path if os.path.isabs(path) else os.path.join(build, path), "rb") as f:
                    digests[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                digests[path] = None
        return digests[path]

    def key_of(entry, pch):
        args = entry["arguments"]
        if "-o" not in args:
            return ""
        output = args[args.index("-o") + 1]
        read = deps.get(os.path.relpath(os.path.join(entry["directory"], output), build))
        if read is None:
            return ""
        if pch is not None:
            pch_deps = deps.get(os.path.relpath(pch + ".gch", build))
            if pch_deps is None:
                return ""
            read = read + pch_deps
        h = hashlib.sha256()
        h.update(tool.encode() + config + extra.encode())
        kept = [a for i, a in enumerate(args)
                if a not in ("-o", "-MF", "-MT", "-MD")
                and (i == 0 or args[i - 1] not in ("-o", "-MF", "-MT"))]
        h.update(relative(json.dumps(kept)).encode())
        for path in sorted(set(read)):
            content = digest(path)
            if content is None:
                return ""
            h.update(relative(path).encode() + b"\0" + content.encode())
        return h.hexdigest()

    skipped = 0
    now = time.time()
    for line in sys.stdin:
        source = line.strip()
        if not source:
            continue
        found = entries.get(os.path.realpath(os.path.join(root, source)))
        key = key_of(*found) if found else ""
        if key and os.path.exists(os.path.join(CACHE, key)):
            os.utime(os.path.join(CACHE, key), (now, now))
            skipped += 1
            continue
        print(f"{source}\t{key}")
    if skipped:
        print(f"lint: {skipped} sources unchanged since clang-tidy found them clean "
              f"(cache {CACHE})", file=sys.stderr)
    if os.path.isdir(CACHE):
        for name in os.listdir(CACHE):
            path = os.path.join(CACHE, name)
            if now - os.path.getmtime(path) > 30 * 86400:
                os.remove(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
