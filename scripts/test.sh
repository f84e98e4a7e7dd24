#!/usr/bin/env bash
# Runs every test: unit, widget and end-to-end tests in the normal build, again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the decoder's fuzz target for a
# bounded time, then the Windows cross build's unit tests under Wine, and last the Debian
# package (built, validated, and its programs run from a temporary root). Installs what is
# missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for flavour in release asan; do
    echo "=== $flavour build"
    scripts/build.sh "$flavour"
    dir=build; [ "$flavour" = asan ] && dir=build-asan
    echo "=== $flavour tests"
    ctest --test-dir "$dir" --output-on-failure -j 2 --timeout 300 -LE e2e || status=1
    # End to end one at a time, on a quiet machine: some of them watch timing.
    ctest --test-dir "$dir" --output-on-failure --timeout 300 -L e2e || status=1
done

echo "=== fuzz"
scripts/build.sh fuzz
ctest --test-dir build-fuzz --output-on-failure -L fuzz || status=1

echo "=== windows build and tests (under Wine)"
scripts/build.sh windows
ctest --test-dir build-windows --output-on-failure -j 2 --timeout 300 || status=1

echo "=== package"
scripts/check-package.sh || status=1

exit $status
