#!/usr/bin/env bash
# Counts the instructions each start-up program runs up to its first frame, under
# callgrind, on the offscreen platform and on a private X server, and with two sets of
# fonts: the Liberation and DejaVu fonts alone, and those with Debian's Noto fonts (about
# 2 400 faces, as on many desktops), each named by a fontconfig configuration of its own.
# Unlike times, the counts repeat to within a few thousandths on a busy machine, so they
# show what a change costs or saves. Needs valgrind; builds the programs first.
#     bench/count_instructions.sh [DIRECTORY]   # keeps the callgrind files there
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/ensure-packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build_project -DBUILD_TESTING=ON truth-tables-first-frame plain-widgets-first-frame bare-qt-text-first-frame \
    bare-qt-first-frame >/dev/null
keep="${1:-$(mktemp -d)}"
mkdir -p "$keep"

# A font set: a fontconfig configuration naming its folders, under the system's rules.
font_set() {  # NAME FOLDER...
    local file="$keep/fonts-$1.conf" folder
    shift
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        for folder in "$@"; do echo "  <dir>$folder</dir>"; done
        echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
        echo '  <cachedir>/var/cache/fontconfig</cachedir>'
        echo '  <cachedir prefix="xdg">fontconfig</cachedir>'
        echo '</fontconfig>'
    } >"$file"
    # A stale cache would have every program scan the font files, which is not start-up.
    FONTCONFIG_FILE="$file" fc-cache
}
few=(/usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/dejavu)
font_set few "${few[@]}"
font_set many "${few[@]}" /usr/share/fonts/truetype/noto

# A private X server on a free display, and a session bus as on a desktop.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$keep/display" 2>/dev/null &
xvfb=$!
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
trap 'kill $xvfb $bus 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$keep/display" ] && break; sleep 0.1; done
number=$(cat "$keep/display")

count() {  # FONTS PLATFORM PROGRAM: millions of instructions up to the first frame
    local out="$keep/$3.$2.$1"
    rm -f "$out".*
    FONTCONFIG_FILE="$keep/fonts-$1.conf" DISPLAY=":$number" QT_QPA_PLATFORM="$2" valgrind --tool=callgrind \
        --dump-before='FirstFrameProbe::report*' --callgrind-out-file="$out.%p" "build/bin/$3" >/dev/null 2>&1
    awk '/^summary:/ { printf "%.1f", $2 / 1e6; exit }' "$out".*.1
}

# The floors: the same window of plain Qt widgets (same texts, fonts, colours), the
# window with one label, the empty window.
printf '%-6s %6s %-10s %9s %12s %11s %9s %8s %8s %8s\n' fonts faces platform "quiz (M)" "same (M)" "label (M)" \
    "empty (M)" "/ same" "/ label" "/ empty"
missed=()
for fonts in few many; do
    faces=$(FONTCONFIG_FILE="$keep/fonts-$fonts.conf" fc-list | wc -l)
    for platform in offscreen xcb; do
        quiz=$(count "$fonts" "$platform" truth-tables-first-frame)
        same=$(count "$fonts" "$platform" plain-widgets-first-frame)
        text=$(count "$fonts" "$platform" bare-qt-text-first-frame)
        bare=$(count "$fonts" "$platform" bare-qt-first-frame)
        awk -v f="$fonts" -v n="$faces" -v p="$platform" -v q="$quiz" -v s="$same" -v t="$text" -v b="$bare" \
            'BEGIN { printf "%-6s %6d %-10s %9.1f %12.1f %11.1f %9.1f %8.3f %8.2f %8.2f\n", f, n, p, q, s, t, b, q / s, q / t, q / b }'
        awk -v q="$quiz" -v s="$same" 'BEGIN { exit !(q > 1.05 * s) }' && missed+=("$fonts fonts, $platform")
    done
done
if [ ${#missed[@]} -eq 0 ]; then
    echo "Target met: the quiz within 1.05 x the same window of plain widgets, everywhere"
else
    printf 'Target MISSED (quiz over 1.05 x the same window of plain widgets): %s\n' "${missed[@]}"
fi
echo "callgrind files: $keep (callgrind_annotate --inclusive=yes FILE)"
