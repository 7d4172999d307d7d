#!/usr/bin/env bash
# Runs the Windows program under Wine on a virtual X screen with a window manager and a
# panel, drives it with real mouse clicks and keys (xdotool), and checks what Windows knows
# of its windows (their styles, owners, icons, places and order, read through the Win32 API
# by window_probe.exe) and what the X server and the window manager see of them.
#
#   real_windows.sh PROGRAM.exe PROBE.exe WIDTHxHEIGHT DPI EXPECTED_SCALE
#
# DPI is Windows' display scale as Windows stores it (LogPixels: 96 = 100 %, 120 = 125 %,
# 144 = 150 %); EXPECTED_SCALE is the scale the program must choose there (Windows' own where
# the main window fits the work area, less where not).
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/deploy_session.sh"

expect_arguments 5 'PROGRAM.exe PROBE.exe WIDTHxHEIGHT DPI EXPECTED_SCALE' "$@"
program=$(realpath "$1")
probe=$(realpath "$2")
screen_size=$3
dpi=$4
expected_scale=$5
wm=openbox

require_tools Xvfb xdotool xprop xwininfo wmctrl tint2 "$wm" wine wineserver

make_windows_work_folder
build=$(dirname "$(dirname "$program")")
shared_windows "${TT_WINEPREFIX:-$(windows_root "$build")/desktop}" || exit 1
start_x_server "$screen_size" 96 || exit 1
start_window_manager "$wm" || exit 1
# Windows' display scale, read by Wine's processes when they start.
log_wine_command reg add LogPixels "$dpi"
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >>"$work/wine.log" 2>&1 ||
    { echo "could not set the display scale"; exit 1; }
echo "screen $screen_size at $((dpi * 100 / 96)) % under $wm with Wine $(wine --version 2>/dev/null); work area $(work_area)"

# Under Wine the click goes to the window itself, on its empty green left edge: the window
# manager refuses a Windows program's later activations (its own reference windows') when
# the last click it saw went to the title bar, which the program never saw.
click_to_activate_main_window() {
    click_at $((main_x + $(scaled 180))) $((main_y + $(scaled 1200)))
    sleep 0.3
}

# What Windows knows now, one line per fact (see window_probe.cpp).
read_probe() { "$wine" "$probe" 2>>"$work/wine.log" | tr -d '\r' >"$work/probe"; }
# The probe's line of the window with this exact title.
probe_window() { awk -v t="title=$1" 'substr($0, length($0) - length(t) + 1) == t && /^window /' "$work/probe"; }
field() { tr ' ' '\n' <<<"$1" | awk -F= -v k="$2" '$1 == k { print $2 }'; }

readonly WS_CAPTION=0x00C00000 WS_SYSMENU=0x00080000 WS_THICKFRAME=0x00040000
readonly WS_MINIMIZEBOX=0x00020000 WS_MAXIMIZEBOX=0x00010000 WS_EX_TOOLWINDOW=0x00000080 WS_EX_APPWINDOW=0x00040000

# Windows' view of one window: a fixed border with the caption, the system menu and the
# close box, no minimise or maximise box; wholly on the work area, at its stored place or
# moved no further than needed. The main window has no owner; a reference window
# is owned by a window that is never shown, so it has no task-bar button and is kept above
# none of the program's windows.
# Usage: check_windows_view NAME CAPTION main|reference STORED_X STORED_Y X_WINDOW
check_windows_view() {
    local name=$1 caption=$2 kind=$3 line style exstyle owner left top right bottom wl wt wr wb
    line=$(probe_window "$caption")
    if [ -z "$line" ]; then
        fail "$name: Windows lists no visible window titled $caption"
        return
    fi
    echo "$name (Win32): $line"
    style=$(field "$line" style)
    exstyle=$(field "$line" exstyle)
    (( (style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) )) || fail "$name: no caption or system menu ($style)"
    (( style & WS_THICKFRAME )) && fail "$name: a resizable border ($style)"
    (( style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX) )) && fail "$name: a minimise or maximise box ($style)"
    (( exstyle & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW) )) && fail "$name: a tool or app window ($exstyle)"
    owner=$(field "$line" owner)
    if [ "$kind" = main ]; then
        [ "$((owner))" -eq 0 ] || fail "$name: owned by $owner"
    else
        [ "$((owner))" -ne 0 ] || fail "$name: no owner, so it gets a task-bar button"
        [ "$(field "$line" owner_visible)" = 0 ] || fail "$name: its owner $owner is a visible window"
    fi
    IFS=, read -r left top right bottom <<<"$(field "$line" frame)"
    read -r _ wl wt wr wb <<<"$(grep '^workarea ' "$work/probe")"
    local too_wide=false too_tall=false
    [ $((right - left)) -gt $((wr - wl)) ] && too_wide=true
    [ $((bottom - top)) -gt $((wb - wt)) ] && too_tall=true
    if $too_wide || $too_tall; then
        # Larger than the work area even at scale 1: at its top-left corner, title bar in reach.
        echo "$name: larger than Windows' work area, at $left,$top"
        ! $too_wide || [ "$left" -eq "$wl" ] || fail "$name: wider than the work area but not at its left edge"
        ! $too_tall || [ "$top" -eq "$wt" ] || fail "$name: taller than the work area but not at its top edge"
    elif [ "$left" -lt "$wl" ] || [ "$top" -lt "$wt" ] || [ "$right" -gt "$wr" ] || [ "$bottom" -gt "$wb" ]; then
        fail "$name: window $left,$top to $right,$bottom leaves Windows' work area $wl,$wt to $wr,$wb"
    fi
    # The place is worked out from the frame Windows reports, which under Wine is not the
    # frame the window manager draws: measured here against Windows' own view.
    local x y stored_x stored_y
    IFS=, read -r x y _ _ <<<"$(field "$line" client)"
    stored_x=$(awk -v p="$4" -v s="$scale" 'BEGIN { printf "%d", p * s + 0.5 }')
    stored_y=$(awk -v p="$5" -v s="$scale" 'BEGIN { printf "%d", p * s + 0.5 }')
    local dx=$((x - stored_x)) dy=$((y - stored_y))
    near() { local d=$(($1 - $2)); [ "${d#-}" -le 2 ]; }
    $too_wide && dx=0
    $too_tall && dy=0
    if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then
        echo "$name: at its stored place $stored_x,$stored_y"
    else
        echo "$name: moved from its stored place $stored_x,$stored_y by $dx,$dy"
        if [ "$dx" -lt -1 ] && ! near "$right" "$wr"; then fail "$name: moved left further than needed"; fi
        if [ "$dx" -gt 1 ] && ! near "$left" "$wl"; then fail "$name: moved right further than needed"; fi
        if [ "$dy" -lt -1 ] && ! near "$bottom" "$wb"; then fail "$name: moved up further than needed"; fi
        if [ "$dy" -gt 1 ] && ! near "$top" "$wt"; then fail "$name: moved down further than needed"; fi
    fi
    # The icon Windows holds for the title bar, the task bar and Alt+Tab reaches the X server.
    retry 20 eval "xprop -id $6 _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('" ||
        fail "$name: no icon on X window $6: $(xprop -id "$6" _NET_WM_ICON 2>&1 | head -c 120)"
}

# --- First run: styles, owners, placement, the reference windows, order, every button, Exit. ---
start_program "$wine" "$program"
main=$(wait_for_window '^Таблицы истинности$') || { fail "the main window did not appear"; cat "$work/program.log"; exit 1; }
measure_main_window "$expected_scale"

reference_windows=()
for form in Form2 Form3 Form4; do
    [ ${#reference_windows[@]} -gt 0 ] && activate_main_window
    click_button "${reference_button[$form]}"
    window=$(wait_for_window "^${reference_caption[$form]}\$") || { fail "$form did not open"; continue; }
    read -r x y width height <<<"$(client_geometry "$window")"
    read -r stored_width _ <<<"${reference_size[$form]}"
    echo "$form: client $x,$y ${width}x$height, frame $(frame_extents "$window"), state $(atoms "$window" _NET_WM_STATE)"
    [ "$width" -eq "$(awk -v p="$stored_width" -v s="$scale" 'BEGIN { printf "%d", p * s + 0.5 }')" ] ||
        fail "$form: client width $width at scale $scale"
    check_inside_work_area "$form" "$window"
    atoms "$window" _NET_WM_STATE | grep -qw _NET_WM_STATE_SKIP_TASKBAR || fail "$form: it has a task-bar entry"
    if ! retry 20 eval '[ "$(active_window)" = "$window" ]'; then
        # openbox turns down some activations of a Windows program under Wine as focus
        # stealing (it marks the window _NET_WM_STATE_DEMANDS_ATTENTION instead); Windows'
        # own foreground window tells whether the program brought the window in front.
        read_probe
        caption=$(sed 's/\\//g' <<<"${reference_caption[$form]}")
        if [ "$(awk '/^foreground / { print $2 }' "$work/probe")" = "$(probe_window "$caption" | awk '{ print $2 }')" ]; then
            echo "$form: Windows' foreground window; $wm did not activate it"
        else
            fail "$form: not active after its button was pressed"
        fi
    fi
    reference_windows+=("$window")
done
[ "$(in_task_bar | grep -c .)" -eq 1 ] || fail "task bar: $(in_task_bar | grep -c .) entries, expected the main window only"

activate_main_window
# Windows agrees: the main window is its foreground window. (Its order of the windows is not
# compared: where openbox turned down a reference window's activation, Wine's order keeps
# that window above the main window, which the X server shows in front.)
main_is_foreground() {
    read_probe
    local main_hwnd
    main_hwnd=$(probe_window "Таблицы истинности" | awk '{ print $2 }')
    [ -n "$main_hwnd" ] && [ "$(awk '/^foreground / { print $2 }' "$work/probe")" = "$main_hwnd" ]
}
retry 10 main_is_foreground ||
    fail "Form1: not Windows' foreground window once activated: $(grep '^foreground' "$work/probe")"
check_windows_view Form1 "Таблицы истинности" main 187 55 "$main"
for i in 0 1 2; do
    form=Form$((i + 2))
    read -r stored_x stored_y <<<"${reference_place[$form]}"
    check_windows_view "$form" "$(sed 's/\\//g' <<<"${reference_caption[$form]}")" reference "$stored_x" "$stored_y" \
        "${reference_windows[i]:-0}"
done
press_every_button_then_exit

# --- Second run: the main window closed while a reference window is open, then that one with Alt+F4. ---
close_main_window_then_last alt+F4 "$wine" "$program"

finish
