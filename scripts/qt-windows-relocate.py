#!/usr/bin/env python3
"""Moves a Qt for Windows prefix made by scripts/qt-windows.sh to another place.

    qt-windows-relocate.py UNPACKED NEW_PREFIX

UNPACKED is the prefix folder as unpacked from an archive; NEW_PREFIX is where it is about to
be renamed to. A few text files of the prefix (CMake's toolchain and build-internals files,
.prl, .pri and .pc files) record the absolute path the prefix was built in: each is rewritten
to NEW_PREFIX. bin/target_qt.conf records its paths relative to its own folder, so its host
paths are worked out again for the new place. Binary files (the DLLs keep a source path or
two in their strings, which nothing reads) are left as they are. Prints what it changed.
"""

import configparser
import os
import re
import sys


def is_text(data):
    return b"\0" not in data[:8192]


def recorded_prefixes(root, name):
    """The absolute paths ending in the prefix's folder name that the text files record."""
    pattern = re.compile(rb"(/[^\s\"';=:()]*?/" + re.escape(name.encode()) + rb")(?=[/\s\"';:)]|$)")
    found = set()
    for folder, _, files in os.walk(root):
        for f in files:
            path = os.path.join(folder, f)
            if os.path.islink(path):
                continue
            with open(path, "rb") as handle:
                data = handle.read()
            if is_text(data):
                found.update(m.group(1).decode() for m in pattern.finditer(data))
    # "../root/.cache/x" also matches as "/root/.cache/x": keep the whole absolute ones.
    return sorted(p for p in found if not p.startswith("/.."))


def rewrite_target_conf(conf_path, old_prefix, new_prefix):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    parser.read(conf_path)
    if "Paths" not in parser:
        return False
    paths = parser["Paths"]
    old_bin = os.path.join(old_prefix, "bin")
    new_bin = os.path.join(new_prefix, "bin")
    host_prefix = paths.get("HostPrefix", "")
    if not host_prefix:
        return False
    host_abs = os.path.normpath(os.path.join(old_bin, host_prefix))
    paths["HostPrefix"] = os.path.relpath(host_abs, new_bin)
    host_data = paths.get("HostData", "")
    if host_data:
        data_abs = os.path.normpath(os.path.join(host_abs, host_data))
        if data_abs == old_prefix or data_abs.startswith(old_prefix + "/"):
            data_abs = new_prefix + data_abs[len(old_prefix):]
        paths["HostData"] = os.path.relpath(data_abs, host_abs)
    with open(conf_path, "w") as handle:
        handle.write("[Paths]\n")
        for key, value in paths.items():
            handle.write(f"{key}={value}\n")
    return True


def main():
    if len(sys.argv) != 3:
        print("usage: qt-windows-relocate.py UNPACKED NEW_PREFIX", file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    new_prefix = os.path.abspath(sys.argv[2])
    name = os.path.basename(new_prefix)
    if os.path.basename(root) != name:
        print(f"relocate: {root} is not a prefix named {name}", file=sys.stderr)
        return 2

    old = recorded_prefixes(root, name)
    if len(old) > 1:
        print(f"relocate: the prefix records several places: {', '.join(old)}", file=sys.stderr)
        return 1
    if not old:
        print("relocate: no recorded prefix path; nothing to rewrite")
        return 0
    old_prefix = old[0]
    conf = os.path.join(root, "bin", "target_qt.conf")
    if os.path.exists(conf) and rewrite_target_conf(conf, old_prefix, new_prefix):
        print("relocate: bin/target_qt.conf: host paths relative to the new place")
    if old_prefix == new_prefix:
        return 0

    old_bytes, new_bytes = old_prefix.encode(), new_prefix.encode()
    rewritten = 0
    binary = []
    for folder, _, files in os.walk(root):
        for f in files:
            path = os.path.join(folder, f)
            if os.path.islink(path) or path == conf:
                continue
            with open(path, "rb") as handle:
                data = handle.read()
            if old_bytes not in data:
                continue
            if not is_text(data):
                binary.append(os.path.relpath(path, root))
                continue
            with open(path, "wb") as handle:
                handle.write(data.replace(old_bytes, new_bytes))
            rewritten += 1
    print(f"relocate: {old_prefix} -> {new_prefix} in {rewritten} files"
          + (f" (left in binaries: {', '.join(binary)})" if binary else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
