# Shared by the real-display tests: a private X server with a window manager and a panel,
# the program under test, and what the window manager says about its windows.
# Sourced; expects $work to be a private temporary folder.

failures=0
session_pids=()
program_pid=""
program_status=""

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
retry() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# A virtual screen of the given size on a display number the server picks itself, so that
# parallel runs never collide; the desktop's scale goes into the X resources as Xft.dpi.
start_x_server() {
    local size=$1 dpi=$2
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    session_pids+=($!)
    retry 100 test -s "$work/display" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; return 1; }
    retry 50 grep -q '^[0-9]' "$work/display" || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
    echo "Xft.dpi: $dpi" | xrdb -merge
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
panel_reserved() { [ "$(work_area | cut -d' ' -f4)" -lt "$(xdpyinfo_height)" ]; }
xdpyinfo_height() { xwininfo -root | awk '/Height:/ { print $2 }'; }

start_window_manager() {
    case $1 in
        openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
        xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
        *) echo "unknown window manager $1"; return 1 ;;
    esac
    session_pids+=($!)
    retry 100 window_manager_ready || { echo "$1 did not start: $(cat "$work/wm.log")"; return 1; }
    # A task bar at the bottom, as on a school desktop; the window manager leaves its strip out
    # of the work area.
    tint2 >"$work/panel.log" 2>&1 &
    session_pids+=($!)
    retry 100 panel_reserved || { echo "the panel reserved no space: $(cat "$work/panel.log")"; return 1; }
}

stop_session() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    local pid
    for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}

# The program as a desktop starts it: no platform chosen for it from outside.
start_program() {
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$1" >"$work/program.log" 2>&1 &
    program_pid=$!
    program_status=""
}

program_running() { kill -0 "$program_pid" 2>/dev/null; }

wait_for_exit() {
    local seconds=$1
    retry $((seconds * 10)) eval '! program_running' || return 1
    wait "$program_pid"
    program_status=$?
    return 0
}

# Prints the id of the first viewable window whose title matches the pattern.
wait_for_window() {
    local pattern=$1 id
    for ((i = 0; i < 100; i++)); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1)
        if [ -n "$id" ] && [ -n "$(frame_extents "$id")" ]; then
            sleep 0.2  # let the window manager finish placing it
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
wait_until_gone() { retry 50 eval "! viewable $1"; }

client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# left right top bottom
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | awk -F' = ' 'NF == 2 { gsub(",", ""); print $2 }'; }

atoms() { xprop -id "$1" "$2" 2>/dev/null | awk -F' = ' 'NF == 2 { print $2 }'; }

# x y width height of the work area of the first desktop
work_area() { xprop -root _NET_WORKAREA | awk -F' = ' '{ gsub(",", ""); split($2, v, " "); print v[1], v[2], v[3], v[4] }'; }

to_decimal() { while read -r id; do printf '%d\n' "$id"; done; }
window_list() { xprop -root "$1" | awk -F'# ' '{ gsub(",", ""); print $2 }' | tr ' ' '\n' | grep . | to_decimal; }
stacking_order() { window_list _NET_CLIENT_LIST_STACKING; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | awk -F'# ' '{ split($2, v, ","); print v[1] }' | to_decimal; }

# The managed windows of the program, and those of them a task bar lists.
program_windows() {
    local id
    for id in $(window_list _NET_CLIENT_LIST); do
        [ "$(atoms "$id" _NET_WM_PID)" = "$program_pid" ] && echo "$id"
    done
}
in_task_bar() {
    local id
    for id in $(program_windows); do
        atoms "$id" _NET_WM_STATE | grep -qw _NET_WM_STATE_SKIP_TASKBAR || echo "$id"
    done
}

point_in_work_area() {
    local ax ay aw ah
    read -r ax ay aw ah <<<"$(work_area)"
    [ "$1" -ge "$ax" ] && [ "$1" -lt $((ax + aw)) ] && [ "$2" -ge "$ay" ] && [ "$2" -lt $((ay + ah)) ]
}

# The window with its frame lies wholly on the work area.
check_inside_work_area() {
    local name=$1 id=$2 x y w h l r t b ax ay aw ah
    read -r x y w h <<<"$(client_geometry "$id")"
    read -r l r t b <<<"$(frame_extents "$id")"
    read -r ax ay aw ah <<<"$(work_area)"
    if [ $((x - l)) -lt "$ax" ] || [ $((y - t)) -lt "$ay" ] ||
        [ $((x + w + r)) -gt $((ax + aw)) ] || [ $((y + h + b)) -gt $((ay + ah)) ]; then
        fail "$name: frame $((x - l)),$((y - t)) to $((x + w + r)),$((y + h + b)) leaves the work area $ax,$ay ${aw}x$ah"
    fi
}

# At its stored place (in pixels at scale 1) where it fits there with its frame; otherwise
# moved only as far as needed: along each axis it was moved, it touches the work area's edge.
check_stored_place() {
    local name=$1 id=$2 stored_x stored_y x y w h l r t b ax ay aw ah
    stored_x=$(awk -v p="$3" -v s="$scale" 'BEGIN { printf "%d", p * s + 0.5 }')
    stored_y=$(awk -v p="$4" -v s="$scale" 'BEGIN { printf "%d", p * s + 0.5 }')
    read -r x y w h <<<"$(client_geometry "$id")"
    read -r l r t b <<<"$(frame_extents "$id")"
    read -r ax ay aw ah <<<"$(work_area)"
    local dx=$((x - stored_x)) dy=$((y - stored_y))
    if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then
        echo "$name: at its stored place $stored_x,$stored_y"
        return
    fi
    echo "$name: moved from its stored place $stored_x,$stored_y by $dx,$dy"
    # Places are kept in device-independent pixels: at a fractional scale an edge may land
    # one or two device pixels short of the work area's edge.
    near() { local d=$(($1 - $2)); [ "${d#-}" -le 2 ]; }
    if [ "$dx" -lt -1 ] && ! near $((x + w + r)) $((ax + aw)); then fail "$name: moved left further than needed"; fi
    if [ "$dx" -gt 1 ] && ! near $((x - l)) "$ax"; then fail "$name: moved right further than needed"; fi
    if [ "$dy" -lt -1 ] && ! near $((y + h + b)) $((ay + ah)); then fail "$name: moved up further than needed"; fi
    if [ "$dy" -gt 1 ] && ! near $((y - t)) "$ay"; then fail "$name: moved down further than needed"; fi
}

# Neither the hints the program gives (_MOTIF_WM_HINTS: functions, decorations) nor the
# actions the window manager allows offer maximising or resizing; no minimise box is asked for.
check_no_minimise_maximise() {
    local name=$1 id=$2 flags functions decorations allowed
    IFS=', ' read -r flags functions decorations _ <<<"$(atoms "$id" _MOTIF_WM_HINTS)"
    if [ -z "$flags" ]; then
        fail "$name: no _MOTIF_WM_HINTS"
        return
    fi
    (( (flags & 1) && (functions & (1 | 8 | 16)) )) && fail "$name: the hints allow minimise or maximise ($functions)"
    (( (flags & 2) && (decorations & (1 | 32 | 64)) )) && fail "$name: the hints ask for minimise or maximise boxes ($decorations)"
    allowed=$(atoms "$id" _NET_WM_ALLOWED_ACTIONS)
    grep -q -e _NET_WM_ACTION_MAXIMIZE -e _NET_WM_ACTION_RESIZE <<<"$allowed" &&
        fail "$name: the window manager allows maximising or resizing: $allowed"
    grep -q _NET_WM_ACTION_MINIMIZE <<<"$allowed" && echo "$name: note: $wm itself still offers _NET_WM_ACTION_MINIMIZE"
    return 0
}
