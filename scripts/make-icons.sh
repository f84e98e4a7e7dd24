#!/usr/bin/env bash
# Makes the application icon's PNGs (packaging/icons/png/NxN.png) from its SVG with
# rsvg-convert (Debian package librsvg2-bin). Run after changing the SVG; the PNGs are
# committed, so that building the package needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"

svg=io.github.uego_monitor.UegoMonitor.svg
mkdir -p png
for size in 16 22 24 32 48 64 128 256 512; do
    rsvg-convert --width "$size" --height "$size" --output "png/${size}x${size}.png" "$svg"
done

# The Windows icon (program and Start-menu entry): several sizes in one .ico, with ImageMagick.
convert png/16x16.png png/24x24.png png/32x32.png png/48x48.png png/64x64.png png/256x256.png \
    ../windows/uego-monitor.ico
