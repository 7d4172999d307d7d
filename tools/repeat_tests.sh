#!/usr/bin/env bash
# Runs the tests of one CTest label N times in a row while another build of the project keeps
# every core busy, as on a CI machine that builds and tests at once: a test that depends on
# timing shows it here. The tests run side by side, one per core, as ./test.sh and .ci/run
# run them, so that a test that disturbs another shows too. Says for each run whether it
# passed and, for each failed test, what it printed and where its kept logs are
# (Testing/real_display/NAME, moved to Testing/repeat/run-K/NAME so that the next run does
# not replace them); ends with "N runs, F failed".
#
#   tools/repeat_tests.sh LABEL N [BUILD_DIR]     (BUILD_DIR: build, already built)
set -uo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ] || ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 LABEL N [BUILD_DIR]" >&2
    exit 2
fi
label=$1 runs=$2
source_dir=$(realpath "$(dirname "$0")/..")
build=$(realpath "${3:-$source_dir/build}")
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build is not a configured build folder" >&2; exit 2; }

. "$source_dir/tools/build_load.sh"
trap stop_build_load EXIT
trap 'exit 1' INT TERM HUP
start_build_load "$source_dir" "$(sed -n 's/^QT_MAJOR_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")" || exit 1

# What each failed test printed: from its "***Failed" line to the next test's result or start.
failed_output() {
    awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*\*\*\*(Failed|Exception|Timeout)/ { shown = 1; print; next }
         /^ *[0-9]+\/[0-9]+ Test +#|^ *Start +[0-9]+:|tests passed, / { shown = 0 }
         shown' "$1"
}

failed_runs=0 total=0
for ((run = 1; run <= runs; run++)); do
    log=$build/Testing/repeat/run-$run.log
    mkdir -p "$(dirname "$log")"
    rm -rf "$build/Testing/repeat/run-$run"
    start=$SECONDS
    (cd "$build" && ctest -L "$label" -j"$(nproc)" --output-on-failure) >"$log" 2>&1
    status=$? seconds=$((SECONDS - start))
    total=$((total + seconds))
    summary=$(grep -aE '^[0-9]+% tests passed' "$log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        echo "run $run: passed in ${seconds} s: ${summary:-no summary}"
        continue
    fi
    failed_runs=$((failed_runs + 1))
    echo "run $run: FAILED in ${seconds} s: ${summary:-no summary} (whole log: $log)"
    failed_output "$log" | sed 's/^/    /'
    for kept in "$build"/Testing/real_display/*/; do
        [ -d "$kept" ] || continue
        mkdir -p "$build/Testing/repeat/run-$run"
        mv "$kept" "$build/Testing/repeat/run-$run/"
        echo "    kept: $build/Testing/repeat/run-$run/$(basename "$kept")"
    done
done
echo "$runs runs, $failed_runs failed; $((total / runs)) s a run on average, under a -j$(nproc) build"
[ "$failed_runs" -eq 0 ]
