#!/usr/bin/env bash
# Takes the README's pictures of the program on a real X server under openbox with a tint2
# panel: each window with the window manager's frame, and a whole small screen. With --wine,
# the Windows build (build-windows/bin/truth-tables.exe) under Wine; with --dpi too, at that
# Windows display scale (LogPixels: 120 = 125 %, 144 = 150 %) on a Full HD screen.
#
#   tools/desktop_screenshots.sh [--wine [--dpi DPI]] PROGRAM FOLDER
set -uo pipefail
on_wine=false dpi=96
if [ "${1:-}" = --wine ]; then
    on_wine=true
    shift
    if [ "${1:-}" = --dpi ]; then
        dpi=$2
        shift 2
    fi
fi
[ $# -eq 2 ] || { echo "usage: $0 [--wine [--dpi DPI]] PROGRAM FOLDER" >&2; exit 2; }
program=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
root=$(dirname "$(realpath "$0")")/..
work=$(mktemp -d)
. "$root/tests/real_display/x_session.sh"
launch=("$program")
if $on_wine; then
    . "$root/tests/windows/wine_loader.sh"
    export WINEPREFIX=$(windows_root "$(dirname "$(dirname "$program")")")/desktop WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    "$root/tests/windows/wine_prefix.sh" "$WINEPREFIX" || exit 1
    choose_wine_loader
    launch=("$wine" "$program")
fi
# Windows' display scale, set once the desktop with its panel is up, as the tests do:
# Wine's first process on the display reads the work area.
prepare_desktop() {
    $on_wine || return 0
    "${launch[0]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
}
trap 'stop_session; $on_wine && wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

# The window with its frame, cut from the screen.
shoot_window() {
    local id=$1 file=$2 x y w h l r t b
    read -r x y w h <<<"$(client_geometry "$id")"
    read -r l r t b <<<"$(frame_extents "$id")"
    import -window root -crop "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))" +repage "$out/$file"
}

click() {  # twips of the main window's client area, at the scale the program runs at
    local mx my mw
    read -r mx my mw _ <<<"$(client_geometry "$main")"
    xdotool mousemove --sync $((mx + $1 * mw / 9330)) $((my + $2 * mw / 9330)) click 1
}

activate_main() {
    if $on_wine; then
        click 180 1200  # Wine: on the window's empty left edge (see tests/windows/real_windows.sh)
    else
        read -r mx my _ _ <<<"$(client_geometry "$main")"
        xdotool mousemove --sync $((mx + 40)) $((my - 8)) click 1
    fi
    sleep 0.6
}

# Each window on a roomy screen.
roomy=1366x768
[ "$dpi" -eq 96 ] || roomy=1920x1080
start_x_server "$roomy" 96 && start_window_manager openbox && prepare_desktop || exit 1
start_program "${launch[@]}"
main=$(wait_for_window '^Таблицы истинности$') || exit 1
sleep 0.5
shoot_window "$main" main-before-start.png
click 4747 1207                   # Начать тест
sleep 1.2
shoot_window "$main" main-question.png
declare -A button=([operations]="1747 7087" [example]="1747 7447" [priority]="1747 7807")
declare -A caption=([operations]="^Некоторые" [example]="^Таблица истинности логического" [priority]="^Порядок выполнения")
for kind in operations example priority; do
    activate_main
    click ${button[$kind]}
    window=$(wait_for_window "${caption[$kind]}") || exit 1
    sleep 0.3
    shoot_window "$window" "reference-$kind.png"
done
stop_session
session_pids=()

# The whole 1024 x 600 screen with all windows open: each moved onto the work area.
[ "$dpi" -eq 96 ] || { echo "pictures written to $out"; exit 0; }
$on_wine && wineserver -k 2>/dev/null
start_x_server 1024x600 96 && start_window_manager openbox && prepare_desktop || exit 1
start_program "${launch[@]}"
main=$(wait_for_window '^Таблицы истинности$') || exit 1
for kind in operations example priority; do
    activate_main
    click ${button[$kind]}
    wait_for_window "${caption[$kind]}" >/dev/null || exit 1
done
activate_main
import -window root "$out/desktop-1024x600.png"
echo "pictures written to $out"
