#!/usr/bin/env bash
# Runs every test: unit, widget and end-to-end tests in the normal build, again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the decoder's fuzz target for a
# bounded time, then the Debian package (built, validated, and its programs run from a
# temporary root), then the Windows program (Qt for Windows unpacked from a prepared archive
# when UEGO_QT_ARCHIVE_DIR holds one of its key, otherwise built from Debian's sources; the
# program's build, its tests under Wine, and its installer run under Wine), and last the style
# check (scripts/lint.sh) over the compile databases of the release and the Windows builds.
# Installs what is missing first (ccache among it: every build goes through it). Each step's
# time is printed when it ends, and the compiler cache's hits of the whole run at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

# The compiler cache's counters now, to report this run's hits at the end.
ccache_before=$(ccache --print-stats 2>/dev/null || true)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
step_name=""
step_start=$SECONDS
step() {
    [ -z "$step_name" ] || echo "=== $step_name: $((SECONDS - step_start)) s"
    step_name=$1
    step_start=$SECONDS
    [ -z "$step_name" ] || echo "=== $step_name"
}

for flavour in release asan; do
    step "$flavour build"
    scripts/build.sh "$flavour"
    dir=build; [ "$flavour" = asan ] && dir=build-asan
    step "$flavour tests"
    ctest --test-dir "$dir" --output-on-failure -j 2 --timeout 300 -LE e2e || status=1
    # End to end one at a time, on a quiet machine: some of them watch timing.
    ctest --test-dir "$dir" --output-on-failure --timeout 300 -L e2e || status=1
done

step "fuzz"
scripts/build.sh fuzz
ctest --test-dir build-fuzz --output-on-failure -L fuzz || status=1

step "package"
scripts/check-package.sh || status=1

# Windows: Qt for Windows built once from Debian's sources (kept in a cache outside the
# repository; the first run on a machine takes the longest), the whole program and its unit,
# serial-port and widget tests under Wine, then the installer and the zip, and the installed
# program run under Wine against the emulator.
step "windows: Qt for Windows"
scripts/qt-windows.sh
step "windows build and tests (under Wine)"
scripts/build.sh windows
ctest --test-dir build-windows --output-on-failure --timeout 300 || status=1
step "windows installer and the installed program (under Wine)"
scripts/check-windows.sh || status=1

# clang-format and clang-tidy's naming check; the Windows-only sources through the Windows
# build's compile database.
step "lint"
scripts/lint.sh || status=1
step ""

# What the compiler cache served in this run (every build above goes through it).
if command -v ccache >/dev/null; then
    python3 - "$ccache_before" "$(ccache --print-stats)" <<'PY'
import sys
def counts(text):
    return {k: int(v) for k, _, v in (l.partition("\t") for l in text.splitlines()) if v.isdigit()}
before, after = counts(sys.argv[1]), counts(sys.argv[2])
d = {k: after.get(k, 0) - before.get(k, 0) for k in after}
hits = d.get("direct_cache_hit", 0) + d.get("preprocessed_cache_hit", 0)
misses = d.get("cache_miss", 0)
total = hits + misses
rate = f"{100 * hits / total:.1f} %" if total else "no compiles"
print(f"=== ccache: {hits} hits, {misses} misses of {total} compiles ({rate}); "
      f"cache {after.get('cache_size_kibibyte', 0) / 1048576:.2f} GiB")
PY
fi

exit $status
