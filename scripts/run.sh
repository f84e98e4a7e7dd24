#!/usr/bin/env bash
# Builds what is missing, starts the controller emulator on COM1 with a lively scenario, then
# the monitor. Closing the monitor ends the emulator.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh release

build/tools/uego-sim/uego-sim --port 1 --scenario demo &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT
sleep 0.3
build/src/uego-monitor
