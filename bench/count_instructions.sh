#!/usr/bin/env bash
# Counts the instructions each start-up program runs up to its first frame, under
# callgrind, on the offscreen platform and on a private X server. Unlike times, the
# counts repeat to within a few thousandths on a busy machine, so they show what a
# change costs or saves. Needs valgrind; builds the programs first.
#     bench/count_instructions.sh [DIRECTORY]   # keeps the callgrind files there
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/ensure-packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" valgrind
build_project -DBUILD_TESTING=ON truth-tables-first-frame bare-qt-text-first-frame bare-qt-first-frame >/dev/null
keep="${1:-$(mktemp -d)}"
mkdir -p "$keep"

# A private X server on a free display, and a session bus as on a desktop.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$keep/display" 2>/dev/null &
xvfb=$!
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
trap 'kill $xvfb $bus 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$keep/display" ] && break; sleep 0.1; done
number=$(cat "$keep/display")

count() {  # PLATFORM PROGRAM: millions of instructions up to the first frame
    local out="$keep/$2.$1"
    rm -f "$out".*
    DISPLAY=":$number" QT_QPA_PLATFORM="$1" valgrind --tool=callgrind --dump-before='FirstFrameProbe::report*' \
        --callgrind-out-file="$out.%p" "build/bin/$2" >/dev/null 2>&1
    awk '/^summary:/ { printf "%.1f", $2 / 1e6; exit }' "$out".*.1
}

printf '%-10s %14s %14s %14s %10s %10s\n' platform "quiz (M)" "one label (M)" "empty (M)" "/ label" "/ empty"
for platform in offscreen xcb; do
    quiz=$(count "$platform" truth-tables-first-frame)
    text=$(count "$platform" bare-qt-text-first-frame)
    bare=$(count "$platform" bare-qt-first-frame)
    awk -v p="$platform" -v q="$quiz" -v t="$text" -v b="$bare" \
        'BEGIN { printf "%-10s %14.1f %14.1f %14.1f %10.2f %10.2f\n", p, q, t, b, q / t, q / b }'
done
echo "callgrind files: $keep (callgrind_annotate --inclusive=yes FILE)"
