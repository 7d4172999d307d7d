#!/usr/bin/env bash
# Photographs the quiz on a real X server under the dark GTK desktop theme (Adwaita
# dark, through Qt's GTK platform theme), before the start and with answers typed in
# and checked.
#
#   tools/dark_theme_screenshot.sh OUTPUT_PREFIX [PROGRAM]
#
# Writes OUTPUT_PREFIX-start.png and OUTPUT_PREFIX-question.png: the main window as the
# window manager frames it. Needs Xvfb, openbox, xdotool and ImageMagick's import.
set -euo pipefail
prefix=$1
program=$(realpath "${2:-$(dirname "$0")/../build/bin/truth-tables}")

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody else holds: the server picks it and reports it.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display <&"$fd"
export DISPLAY=":$display"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name "Таблицы истинности" | head -n 1)
sleep 1
# The window with the frame the window manager drew around it.
shoot() { import -frame -window "$window" "$1"; }
shoot "$prefix-start.png"

# Positions on the window in pixels: Start, the first cell of A, Check.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click 316 80
click 40 196
for answer in 0 0 0 0 1 1 1 1 0 0 1 1 0 0 1 1 0 1 0 1 0 1 0 1; do
    xdotool type --delay 20 "$answer"
    xdotool key Tab
done
# The result column, from its first row.
click 553 196
for answer in 0 1 1 0 1 0 0 1; do
    xdotool type --delay 20 "$answer"
    xdotool key Tab
done
click 140 440
sleep 0.5
shoot "$prefix-question.png"
