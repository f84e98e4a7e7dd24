#!/usr/bin/env bash
# A fuzz campaign, before a release: the frame decoder's and the log reader's libFuzzer targets,
# built at -O1 with AddressSanitizer and UndefinedBehaviorSanitizer (build-fuzz-campaign/, apart
# from the Debug build whose short run CI makes), each run for STREAMS inputs on all cores. The
# corpus each campaign grows is kept under the build folder for the next one; the committed
# seeds (fuzz/corpus, fuzz/log-corpus) are only read. Prints, for each target, the inputs run,
# the time taken, the speed and the findings (inputs that crash, leak or hang, kept beside the
# corpus). Exits 1 when there is a finding.
#
#   scripts/fuzz.sh [STREAMS] [decoder|log]     STREAMS: 10000000 unless given
set -euo pipefail
cd "$(dirname "$0")/.."

streams=${1:-10000000}
only=${2:-}
case "$streams" in
'' | *[!0-9]*) echo "usage: $0 [STREAMS] [decoder|log]" >&2; exit 2 ;;
esac
case "$only" in
'' | decoder | log) ;;
*) echo "usage: $0 [STREAMS] [decoder|log]" >&2; exit 2 ;;
esac

scripts/deps.sh >/dev/null
scripts/build.sh fuzz-campaign

dir=build-fuzz-campaign
jobs=$(nproc)
status=0

# The sanitizers tuned for a campaign's speed: a small quarantine of freed memory (freed blocks
# are used again soon, rather than touching new pages for every input) and allocation stacks
# four frames deep (a finding is replayed with full stacks: run the target on its file). A
# use after free is still caught within the last 16 MB freed, which outlasts any one input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=4}

# campaign NAME TARGET SEEDS [LIBFUZZER OPTION...]: runs TARGET for `streams` inputs in all,
# split over the cores.
campaign() {
    local name=$1 target=$2 seeds=$3
    shift 3
    local work=$dir/campaign/$name
    mkdir -p "$work/corpus" "$work/findings" "$work/logs"
    rm -f "$work/logs"/*.log
    local per_job=$(((streams + jobs - 1) / jobs))
    local findings_before
    findings_before=$(find "$work/findings" -type f | wc -l)
    echo "=== $name: $streams inputs, $jobs jobs of $per_job"
    local start=$SECONDS
    # Each job writes its log to fuzz-N.log in the folder it runs in; new inputs go to the
    # first corpus folder, which the jobs read again as it grows (-reload).
    (cd "$work/logs" &&
        "$OLDPWD/$dir/fuzz/$target" -jobs="$jobs" -workers="$jobs" -runs="$per_job" \
            -timeout=10 -rss_limit_mb=2048 -reload=1 -print_final_stats=1 "$@" \
            -artifact_prefix="$OLDPWD/$work/findings/" \
            "$OLDPWD/$work/corpus" "$OLDPWD/$seeds" >/dev/null 2>&1) || true
    local seconds=$((SECONDS - start))
    local runs
    runs=$(cat "$work/logs"/fuzz-*.log 2>/dev/null |
        sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' |
        awk '{ s += $1 } END { print s + 0 }')
    local findings_after
    findings_after=$(find "$work/findings" -type f | wc -l)
    local found=$((findings_after - findings_before))
    local rate=0
    [ "$seconds" -gt 0 ] && rate=$((runs / seconds))
    printf '=== %s: %d inputs in %d s (%d a second), corpus %d inputs, findings %d\n' \
        "$name" "$runs" "$seconds" "$rate" "$(find "$work/corpus" -type f | wc -l)" "$found"
    if [ "$found" -gt 0 ]; then
        find "$work/findings" -type f -newermt "@$(($(date +%s) - seconds - 1))" | sed 's/^/    /'
        status=1
    fi
    if [ "$runs" -lt "$streams" ]; then
        echo "    fewer inputs than asked: see $work/logs" >&2
        status=1
    fi
}

# A line of 512 bytes holds over a hundred frames with their pauses; the decoder keeps at most
# one frame begun, so a longer line only repeats what shorter ones reach, at a higher cost.
[ "$only" = log ] || campaign decoder fuzz_frame_decoder fuzz/corpus -max_len=512
[ "$only" = decoder ] || campaign log fuzz_log_reader fuzz/log-corpus
exit $status
