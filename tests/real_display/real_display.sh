#!/usr/bin/env bash
# Runs the real program on a virtual X screen under a real window manager with a panel,
# drives it with real mouse clicks (xdotool) and checks what the window manager sees.
#
#   real_display.sh PROGRAM WM WIDTHxHEIGHT DPI EXPECTED_SCALE [SERVER_DPI]
#
# WM is openbox, xfwm4, mutter or kwin_x11; DPI is the desktop's Xft.dpi (96 = scale 1, 120 = 1.25, 144 = 1.5,
# 192 = 2), set through the X resources as desktops do, or "none" for a bare X session that
# sets no Xft.dpi; EXPECTED_SCALE is the scale the program must choose there (the screen's
# own where the main window fits, less where not). SERVER_DPI is the DPI the X server
# reports from its screen's size in millimetres, which is not the desktop's scale.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/x_session.sh"

[ $# -eq 6 ] || expect_arguments 5 'PROGRAM WM WIDTHxHEIGHT DPI EXPECTED_SCALE [SERVER_DPI]' "$@"
program=$(realpath "$1")
wm=$2
screen_size=$3
dpi=$4
expected_scale=$5
server_dpi=${6:-}
# A/B/C, mutter's scales by its version: A before 40 (3.38, Debian 11), B before 44 (43,
# Debian 12), C from 44 (48, Debian 13), which draws its frames in a process of its own and
# tells no frame before a window is shown. Its title bar is 39 px high at scale 2 in 3.38
# and 41 px in 43: at 1920x1080 that decides between 1.85 and 1.8.
if [[ $expected_scale == */*/* ]]; then
    mutter_major=$(mutter --version 2>/dev/null | sed -n 's/^mutter \([0-9]*\).*/\1/p')
    IFS=/ read -r before_40 before_44 from_44 <<<"$expected_scale"
    if [ "${mutter_major:-0}" -ge 44 ]; then
        expected_scale=$from_44
    elif [ "${mutter_major:-0}" -ge 40 ]; then
        expected_scale=$before_44
    else
        expected_scale=$before_40
    fi
fi

require_tools Xvfb xdotool xprop xwininfo xrdb xdpyinfo wmctrl tint2 dbus-run-session dbus-send "$wm"

# xfwm4 keeps its settings in xfconf, reached over a D-Bus session: give it a private one.
# The bus and the services it starts (KDE's for kwin, which may outlive the test) write to
# nothing of the test's: CTest waits until every holder of a test's output has closed it.
# The test itself takes its output back from descriptors 3 and 4.
if [ -z "${TT_IN_PRIVATE_SESSION:-}" ]; then
    TT_IN_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@" 3>&1 4>&2 >/dev/null 2>&1
fi
exec 1>&3 2>&4 3>&- 4>&-

make_work_folder
start_x_server "$screen_size" "$dpi" "$server_dpi" || exit 1
# xfwm4 and mutter, GTK programs, start an accessibility bus; kwin starts KDE's services.
private_session_services || { echo "the session's bus took no environment for its services"; exit 1; }
start_window_manager "$wm" || exit 1
echo "screen $screen_size at Xft.dpi $dpi, $(xdpyinfo | awk '/resolution:/ { print $2 }') dpi reported, under $wm; work area $(work_area)"

# --- First run: placement, the reference windows, stacking, every button, Exit. ---
start_program "$program"
main=$(wait_for_window '^Таблицы истинности$') || { fail "the main window did not appear"; exit 1; }
measure_main_window "$expected_scale"
check_stored_place Form1 "$main" 187 55
check_no_minimise_maximise Form1 "$main"

reference_windows=()
for form in Form2 Form3 Form4; do
    # A reference window may cover the buttons: the pupil brings the main window in front first.
    [ ${#reference_windows[@]} -gt 0 ] && activate_main_window
    click_button "${reference_button[$form]}"
    window=$(wait_for_window "^${reference_caption[$form]}\$") || { fail "$form did not open"; continue; }
    read -r x y width height <<<"$(client_geometry "$window")"
    read -r stored_width stored_height <<<"${reference_size[$form]}"
    read -r stored_x stored_y <<<"${reference_place[$form]}"
    echo "$form: client $x,$y ${width}x$height, frame $(frame_extents "$window"), state $(atoms "$window" _NET_WM_STATE)"
    # Within a pixel: at a fractional scale Qt rounds the window's edges, not its size.
    width_error=$((width - $(awk -v p="$stored_width" -v s="$scale" 'BEGIN { printf "%d", p * s + 0.5 }')))
    [ "${width_error#-}" -le 1 ] || fail "$form: client width $width at scale $scale"
    check_inside_work_area "$form" "$window"
    check_stored_place "$form" "$window" "$stored_x" "$stored_y"
    check_no_minimise_maximise "$form" "$window"
    atoms "$window" _NET_WM_STATE | grep -qw _NET_WM_STATE_SKIP_TASKBAR || fail "$form: it has a task-bar entry"
    atoms "$window" _NET_WM_WINDOW_TYPE | grep -qw _NET_WM_WINDOW_TYPE_NORMAL || fail "$form: not a normal window"
    xprop -id "$window" WM_TRANSIENT_FOR | grep -q 'not found' || fail "$form: it has an owner window"
    [ "$(active_window)" = "$window" ] || fail "$form: not active after its button was pressed"
    reference_windows+=("$window")
done
# A minimised reference window has no task-bar button: pressing its button brings it back.
activate_main_window
xdotool windowminimize "${reference_windows[0]}"
if retry 20 eval "! viewable ${reference_windows[0]}"; then
    click_button Command5
    retry 30 viewable "${reference_windows[0]}" || fail "Form2: still minimised after its button was pressed"
    echo "Form2 minimised and its button pressed: viewable again, state $(atoms "${reference_windows[0]}" _NET_WM_STATE)"
else
    echo "Form2: $wm does not minimise it"
fi
[ "$(in_task_bar | grep -c .)" -eq 1 ] || fail "task bar: $(in_task_bar | grep -c .) entries, expected the main window only"

activate_main_window

press_every_button_then_exit

# --- Second run: the main window closed while a reference window is open, then that one. ---
close_main_window_then_last close "$program"

finish
