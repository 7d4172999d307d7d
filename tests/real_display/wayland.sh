#!/usr/bin/env bash
# Runs the real program in a Wayland session: weston (headless) with XWayland, as on a
# Debian desktop. The program must choose X11 there, so its windows stand at their places,
# and must still open as a Wayland client where no X server is reachable.
#
#   wayland.sh PROGRAM
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/x_session.sh"

expect_arguments 1 PROGRAM "$@"
program=$(realpath "$1")
require_tools weston Xwayland xdotool xwininfo
make_work_folder  # removed after weston has ended

# A private runtime folder and a socket name of its own, so that parallel runs never meet.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="truth-tables-$$"
# Every desktop system has the X sockets' folder (systemd makes it at boot); weston 14 crashes
# where it is missing and the first display numbers are taken (a fresh chroot, or container).
[ -d /tmp/.X11-unix ] || mkdir -p -m 1777 /tmp/.X11-unix 2>/dev/null
weston --backend=headless-backend.so --xwayland --socket="$socket" --width=1366 --height=768 \
    --log="$work/weston.log" >/dev/null 2>&1 &
session_pids+=($!)
# weston picks a free X display number for XWayland itself and names it in its log.
retry 100 grep -qs 'xserver listening on display' "$work/weston.log" ||
    { echo "weston did not start: $(cat "$work/weston.log")"; exit 1; }
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
# weston starts XWayland with its first X client: start it first, as on a desktop where
# it runs already.
DISPLAY="$x_display" xprop -root _NET_SUPPORTED >/dev/null 2>&1
retry 100 grep -q 'created wm' "$work/weston.log" || { echo "XWayland did not start: $(cat "$work/weston.log")"; exit 1; }
echo "weston on $socket, XWayland on $x_display"

# --- A Wayland desktop session with XWayland: the program must take X11. ---
export WAYLAND_DISPLAY="$socket" DISPLAY="$x_display" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
# weston's window manager sets no _NET_FRAME_EXTENTS: wait for the window itself.
find_window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1; }
# weston's window manager puts its own frame's corner at the requested place; the client
# area lies within that frame's border and title bar.
at_place_under_weston() {
    local x=$1 y=$2 stored_x=$3 stored_y=$4
    [ $((x - stored_x)) -ge 0 ] && [ $((x - stored_x)) -le 16 ] && [ $((y - stored_y)) -ge 0 ] && [ $((y - stored_y)) -le 48 ]
}
# weston maps the window first and moves it into place after: wait until it stands still.
settled_geometry() {
    local seen="" steady=0
    for ((i = 0; i < 50 && steady < 3; i++)); do
        sleep 0.1
        [ "$(client_geometry "$1")" = "$seen" ] && steady=$((steady + 1)) || steady=0
        seen=$(client_geometry "$1")
    done
    echo "$seen"
}

# weston 9 (Debian 11) places every new X window itself, wherever it asks to stand; weston
# 10 does so only sometimes, when the window's first picture reaches it before its window
# manager has read the window's place. That race is weston's, for every new window: each
# window gets up to five starts (on a busy machine weston placed one window of four itself).
weston_major=$(weston --version 2>/dev/null | sed -n 's/^weston \([0-9]*\).*/\1/p')
places_x_windows_itself=false
[ "${weston_major:-0}" -lt 10 ] && places_x_windows_itself=true
readonly starts=5

# Starts the program and finds its main window on XWayland (sets main), or fails and ends.
start_on_xwayland() {
    start_program "$program"
    main=$(find_window '^Таблицы истинности$')
    if [ -z "$main" ]; then
        fail "no main window on XWayland: the program did not take X11 ($(head -c 600 "$work/program.log"))"
        finish
    fi
}
stop_program() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null
}
# What the program asks for is its own part: a window's client area at its stored place, or,
# where weston says what frame it has put around the window (weston 14 does, with its
# shadow), moved the least distance that keeps that frame on the 1366x768 screen. Which of
# the two depends on whether the frame was known in time: weston itself moves a new window
# by its frame, after which the program does not place it again.
# Usage: check_asked_place NAME WINDOW X Y
expected_place=""
asked_place_right() {
    local window=$1 x=$2 y=$3 asked width height l r t b
    hints=$(xprop -id "$window" WM_NORMAL_HINTS | tr -s '\n\t' '  ')
    asked=$(sed -n 's/.*user specified location: \([0-9]*\), \([0-9]*\).*/\1 \2/p' <<<"$hints")
    read -r width height <<<"$(sed -n 's/.*user specified size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")"
    read -r l r t b <<<"$(frame_extents "$window")"
    if [ -n "$t" ] && [ -n "$width" ]; then
        clamp() { local v=$1; [ "$v" -gt "$3" ] && v=$3; [ "$v" -lt "$2" ] && v=$2; echo "$v"; }
        x=$(clamp "$x" "$l" $((1366 - width - r)))
        y=$(clamp "$y" "$t" $((768 - height - b)))
    fi
    expected_place="$2,$3 or $x,$y (frame: ${l:-none} ${r:-} ${t:-} ${b:-})"
    [ "$asked" = "$x $y" ] || [ "$asked" = "$2 $3" ]
}
check_asked_place() {
    retry 20 asked_place_right "$2" "$3" "$4" || fail "$1 asks for no place, or a wrong one (expected $expected_place): $hints"
}

for ((attempt = 1; attempt <= starts; attempt++)); do
    start_on_xwayland
    check_asked_place Form1 "$main" 187 55
    read -r x y w h <<<"$(settled_geometry "$main")"
    echo "Form1 on XWayland, start $attempt: client $x,$y ${w}x$h, stored place 187,55"
    $places_x_windows_itself && break
    at_place_under_weston "$x" "$y" 187 55 && break
    echo "  weston placed it itself"
    stop_program
done
if $places_x_windows_itself; then
    echo "weston $weston_major places X windows itself: the places of Form1 and Form2 are not checked here"
    stop_program
else
    at_place_under_weston "$x" "$y" 187 55 || fail "Form1: not at its stored place under weston in $starts starts"
    # XTest input breaks the XWayland of Debian 12; keys are sent to the window directly.
    # From Проверить, which has the focus, three TABs reach "Некот. логич. операции".
    for ((attempt = 1; attempt <= starts; attempt++)); do
        [ "$attempt" -eq 1 ] || start_on_xwayland
        xdotool key --window "$main" Tab Tab Tab space 2>/dev/null
        form2=$(find_window '^Некоторые логические операции$')
        if [ -z "$form2" ]; then
            fail "Form2 did not open"
            break
        fi
        check_asked_place Form2 "$form2" 95 406
        read -r x y w h <<<"$(settled_geometry "$form2")"
        echo "Form2 on XWayland, start $attempt: client $x,$y ${w}x$h, stored place 95,406"
        at_place_under_weston "$x" "$y" 95 406 && break
        echo "  weston placed it itself"
        [ "$attempt" -eq "$starts" ] || stop_program
    done
    [ -z "$form2" ] || at_place_under_weston "$x" "$y" 95 406 ||
        fail "Form2: not at its stored place under weston in $starts starts"
    stop_program
fi

# A second run: TAB from Проверить reaches Выход; before the test starts it ends the program.
start_program "$program"
main=$(find_window '^Таблицы истинности$')
sleep 0.5
xdotool key --window "$main" Tab space 2>/dev/null
if wait_for_exit 10; then
    echo "Выход before the start: the program ended with status $program_status"
    [ "$program_status" -eq 0 ] || fail "the program ended with status $program_status: $(tail -c 1500 "$work/program.log")"
else
    fail "Выход did not end the program"
fi

# --- No X server reachable: the program opens as a Wayland client. ---
unset DISPLAY
WAYLAND_DEBUG=client start_program "$program"
# The protocol log names objects as xdg_toplevel@14 (libwayland of Debian 12) or #14 (13).
titled='xdg_toplevel[@#][0-9]*\.set_title("Таблицы истинности")'
sleep 3
if ! program_running; then
    fail "without X the program did not stay open: $(head -c 600 "$work/program.log")"
elif ! grep -q "$titled" "$work/program.log"; then
    fail "without X the program showed no window titled Таблицы истинности on Wayland: $(grep -m3 'xdg_toplevel' "$work/program.log")"
else
    echo "without X: a Wayland window $(grep -o "$titled" "$work/program.log" | head -n1)"
fi
finish
