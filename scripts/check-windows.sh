#!/usr/bin/env bash
# Builds the Windows installer and zip (scripts/package.sh windows) and checks them under
# Wine: the zip holds the installer's folder, and tests/e2e/wine_installed.py installs the
# program silently into a fresh Wine prefix, runs it in Xvfb against the controller emulator
# (the Linux build's uego-sim, build/), logs, unplugs and replugs the line, and uninstalls.
set -euo pipefail
cd "$(dirname "$0")/.."

# Appending: /dev/stderr may be the file that holds the whole run's output.
out=$(scripts/package.sh windows | tee -a /dev/stderr | tail -n 2)
setup=$(sed -n 1p <<<"$out")
zip=$(sed -n 2p <<<"$out")
echo "=== windows packages: $setup ($(du -k "$setup" | cut -f1) KiB), $zip ($(du -k "$zip" | cut -f1) KiB)"

echo "=== the zip holds the installed folder"
folder=$(dirname "$setup")/package/$(basename "$zip" -windows.zip)
diff <(cd "$(dirname "$folder")" && find "$(basename "$folder")" -type f | sort) \
     <(python3 -c 'import sys, zipfile; print("\n".join(sorted(
         n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$zip")
echo "same files"

[ -x build/tools/uego-sim/uego-sim ] || scripts/build.sh release
echo "=== the installer under Wine, against the emulator"
(cd tests/e2e && UEGO_WINDOWS_SETUP=$setup UEGO_BUILD_DIR=$PWD/../../build \
    UEGO_MONITOR=$setup UEGO_E2E_ARTIFACTS=$PWD/../../build-windows/e2e-artifacts \
    PYTHONDONTWRITEBYTECODE=1 python3 -m unittest -v wine_installed)
