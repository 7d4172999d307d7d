#!/usr/bin/env bash
# Runs the real program in a Wayland session: weston (headless) with XWayland, as on a
# Debian desktop. The program must choose X11 there, so its windows stand at their places,
# and must still open as a Wayland client where no X server is reachable.
#
#   wayland.sh PROGRAM
set -uo pipefail
readonly skip=77
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$(realpath "$1")
for tool in weston Xwayland xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "not run: $tool is not installed"; exit $skip; }
done

here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
. "$here/x_session.sh"
trap 'stop_session; rm -rf "$work"' EXIT  # after weston has ended

# A private runtime folder and a socket name of its own, so that parallel runs never meet.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="truth-tables-$$"
weston --backend=headless-backend.so --xwayland --socket="$socket" --width=1366 --height=768 \
    --log="$work/weston.log" >/dev/null 2>&1 &
session_pids+=($!)
# weston picks a free X display number for XWayland itself and names it in its log.
retry 100 grep -q 'xserver listening on display' "$work/weston.log" ||
    { echo "weston did not start: $(cat "$work/weston.log")"; exit 1; }
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
echo "weston on $socket, XWayland on $x_display"

# --- A Wayland desktop session with XWayland: the program must take X11. ---
export WAYLAND_DISPLAY="$socket" DISPLAY="$x_display" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
start_program "$program"
if ! main=$(wait_for_window '^Таблицы истинности$' 2>/dev/null || xdotool search --sync --onlyvisible --name '^Таблицы истинности$' 2>/dev/null | head -n1) || [ -z "$main" ]; then
    fail "no main window on XWayland: the program did not take X11 ($(head -c 600 "$work/program.log"))"
    finish
fi
# weston's window manager puts its own frame's corner at the requested place; the client
# area lies within that frame's border and title bar.
check_place_under_weston() {
    local name=$1 id=$2 stored_x=$3 stored_y=$4 x y w h
    read -r x y w h <<<"$(client_geometry "$id")"
    echo "$name on XWayland: client $x,$y ${w}x$h, stored place $stored_x,$stored_y"
    if [ $((x - stored_x)) -lt 0 ] || [ $((x - stored_x)) -gt 16 ] || [ $((y - stored_y)) -lt 0 ] || [ $((y - stored_y)) -gt 48 ]; then
        fail "$name: not at its stored place under weston"
    fi
}
check_place_under_weston Form1 "$main" 187 55
# XTest input breaks the XWayland of Debian 12; keys are sent to the window directly.
# From Проверить, which has the focus, three TABs reach "Некот. логич. операции".
xdotool key --window "$main" Tab Tab Tab space 2>/dev/null
if form2=$(xdotool search --sync --onlyvisible --name '^Некоторые логические операции$' 2>/dev/null | head -n1) && [ -n "$form2" ]; then
    sleep 0.3
    check_place_under_weston Form2 "$form2" 95 406
else
    fail "Form2 did not open"
fi
kill "$program_pid"
wait "$program_pid" 2>/dev/null

# A second run: TAB from Проверить reaches Выход; before the test starts it ends the program.
start_program "$program"
main=$(xdotool search --sync --onlyvisible --name '^Таблицы истинности$' 2>/dev/null | head -n1)
sleep 0.5
xdotool key --window "$main" Tab space 2>/dev/null
if wait_for_exit 10; then
    echo "Выход before the start: the program ended with status $program_status"
    [ "$program_status" -eq 0 ] || fail "the program ended with status $program_status"
else
    fail "Выход did not end the program"
fi

# --- No X server reachable: the program opens as a Wayland client. ---
unset DISPLAY
WAYLAND_DEBUG=client start_program "$program"
sleep 3
if ! program_running; then
    fail "without X the program did not stay open: $(head -c 600 "$work/program.log")"
elif ! grep -q 'xdg_toplevel@[0-9]*.set_title("Таблицы истинности")' "$work/program.log"; then
    fail "without X the program showed no window titled Таблицы истинности on Wayland"
else
    echo "without X: a Wayland window $(grep -o 'xdg_toplevel@[0-9]*.set_title("Таблицы истинности")' "$work/program.log" | head -n1)"
fi
finish
