#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it on this machine: lintian,
# the desktop entry and AppStream validators, then the programs unpacked into a temporary
# root: the command line, and an end-to-end smoke test against the controller emulator.
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=io.github.uego_monitor.UegoMonitor

deb=$(scripts/package.sh | tee /dev/stderr | tail -n 1)
echo "=== package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

echo "=== apt: what installing it would do (simulated)"
apt-get install --simulate "$(realpath "$deb")" | grep -E '^(Inst|Conf) '

echo "=== lintian"
lintian --fail-on error --display-info "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

echo "=== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
echo "=== appstreamcli validate --no-net"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"

echo "=== the installed command line"
monitor=$root/usr/bin/uego-monitor
version=$(dpkg-deb --field "$deb" Version)
[ "$("$monitor" --version)" = "uego-monitor $version" ] || { echo "--version: wrong text" >&2; exit 1; }
"$monitor" --help | grep -q '^Usage: uego-monitor' || { echo "--help: no usage" >&2; exit 1; }
status=0
"$monitor" --bogus 2>/dev/null || status=$?
[ $status -eq 2 ] || { echo "--bogus: exit status $status, not 2" >&2; exit 1; }
"$root/usr/bin/uego-sim" --help >/dev/null
echo "uego-monitor $version: --version, --help and a bad option as they should be"

echo "=== the installed program against the emulator"
(cd tests/e2e && UEGO_INSTALL_ROOT=$root UEGO_MONITOR=$monitor UEGO_SIM=$root/usr/bin/uego-sim \
    UEGO_E2E_ARTIFACTS=$PWD/../../build-package/e2e-artifacts PYTHONDONTWRITEBYTECODE=1 \
    python3 -m unittest -v installed_smoke)
