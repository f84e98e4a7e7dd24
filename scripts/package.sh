#!/usr/bin/env bash
# Builds the packages.
#   scripts/package.sh          the Debian package: an optimised build in build-package/ (no
#                               tests, no benchmarks) with Debian's hardening flags, installed
#                               under /usr and packed by CPack.
#   scripts/package.sh windows  the Windows installer (NSIS) uego-monitor-<version>-setup.exe
#                               and uego-monitor-<version>-windows.zip of the same folder, from
#                               the Windows build (Qt for Windows built first if need be).
# The packages' paths are the last lines of the output. Needs the packages of scripts/deps.sh
# (dpkg-dev, nsis among them).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-deb}" = windows ]; then
    exec scripts/package-windows.sh
fi

dir=build-package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DUEGO_BUILD_TESTS=OFF -DUEGO_BUILD_BENCH=OFF
      -DCMAKE_INSTALL_PREFIX=/usr
      "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
      "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")
source scripts/ccache-env.sh
args+=(${ccache_launcher[@]+"${ccache_launcher[@]}"})
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"

rm -f "$dir"/uego-monitor_*.deb
(cd "$dir" && cpack -G DEB)
debs=("$PWD/$dir"/uego-monitor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no package made" >&2; exit 1; }
echo "${debs[0]}"
