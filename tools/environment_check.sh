#!/usr/bin/env bash
# Runs a program for a few seconds on the offscreen platform with the environment_reads
# library preloaded and lists the environment variables that the program's own code read
# (reads by Qt and the system's libraries are theirs, not the program's).
#
#   tools/environment_check.sh LIBRARY PROGRAM                exit 1 when the program read any
#   tools/environment_check.sh --expect NAME LIBRARY PROGRAM  exit 0 only when it read NAME
#                                                             (shows that reads are seen)
set -uo pipefail

expect=""
if [ "${1:-}" = "--expect" ]; then
    expect=$2
    shift 2
fi
if [ $# -ne 2 ]; then
    echo "usage: $0 [--expect NAME] LIBRARY PROGRAM" >&2
    exit 2
fi
library=$(realpath "$1")
program=$(realpath "$2")
seconds=3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ENVIRONMENT_READS_LOG="$work/reads" LD_PRELOAD="$library" QT_QPA_PLATFORM=offscreen \
    timeout -s TERM -k 5 "$seconds" "$program" >"$work/output" 2>&1
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then
    echo "$program ended with status $status; its output:"
    sed 's/^/  /' "$work/output"
    exit 1
fi

# The library creates the log as it loads: no log means nothing was watched.
if [ ! -e "$work/reads" ]; then
    echo "$library was not loaded into $program; its output:"
    sed 's/^/  /' "$work/output"
    exit 1
fi
reads=$(sort -u "$work/reads")
echo "environment variables read by $(basename "$program") itself: ${reads:-none}" | tr '\n' ' '
echo
if [ -n "$expect" ]; then
    grep -qx -- "$expect" <<<"$reads"
    exit $?
fi
[ -z "$reads" ]
