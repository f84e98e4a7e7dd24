#!/usr/bin/env bash
# Builds what is missing, starts the controller emulator on COM1 with a lively scenario, waits
# for its line to be linked as COM1, then starts the monitor. Closing the monitor ends the
# emulator.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh release

# The emulator links its pseudo-terminal as com1 in the monitor's ports folder.
data=${XDG_DATA_HOME:-}
[[ $data == /* ]] || data=$HOME/.local/share
link=$data/uego-monitor/ports/com1
# A link that leads somewhere already is another emulator's: this one's replaces it.
before=
[ -e "$link" ] && before=$(readlink "$link")

build/tools/uego-sim/uego-sim --port 1 --scenario demo &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT

# Wait for the link to lead to this emulator's line, as long as the emulator runs (at most
# ten seconds): a monitor started before it would find no COM1, and tries it only when its
# window is activated again.
linked() { [ -e "$link" ] && [ "$(readlink "$link")" != "$before" ]; }
for _ in $(seq 100); do
    linked && break
    kill -0 "$sim" 2>/dev/null || { echo "run.sh: the emulator ended" >&2; exit 1; }
    sleep 0.1
done
linked || { echo "run.sh: the emulator's line did not appear at $link" >&2; exit 1; }
build/src/uego-monitor
