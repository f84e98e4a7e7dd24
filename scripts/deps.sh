#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing uego-monitor need (the
# Windows cross build too: mingw-w64, Wine, GoogleTest's sources, NSIS; Qt for Windows is
# built from Debian's qt6-base source by scripts/qt-windows.sh), and the compiler cache every
# build goes through (scripts/ccache-env.sh), skipping those already installed. Uses sudo when
# not root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-serialport-dev libgl-dev
    libgtest-dev libgmock-dev
    clang libclang-rt-14-dev clang-format clang-tidy
    libx11-dev xvfb xdotool x11-utils openbox imagemagick fonts-liberation tesseract-ocr tesseract-ocr-eng
    python3 locales
    ccache
    dpkg-dev lintian desktop-file-utils appstream
    g++-mingw-w64-x86-64-posix wine64 googletest nsis
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The end-to-end tests run the monitor in a locale whose decimal symbol is a comma; a widget
# test runs in one whose morning and afternoon designators are not ASCII (Greek), which Wine
# takes from the system's locales.
for name in de_DE el_GR; do
    if ! locale -a 2>/dev/null | grep -qix "$name.utf8"; then
        echo "Generating the $name.UTF-8 locale"
        $sudo localedef -i "$name" -c -f UTF-8 "$name.UTF-8"
    fi
done
