# Shared by the real-display tests: a private X server with a window manager and a panel,
# the program under test, and what the window manager says about its windows.
# Sourced; expects $work to be a private temporary folder (see make_work_folder).

failures=0
session_pids=()
program_pid=""
program_status=""

# A failed test keeps what shows why in TT_FAILURE_DIR (CTest names one per test): its
# output, the session's logs and a picture of the screen at each failure, taken before the
# session is torn down. A test that passes leaves nothing there.
failure_dir=${TT_FAILURE_DIR:-}
screens_kept=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    keep_screen "failure-$failures"
}

# Xvfb keeps its screen in an XWD file (-fbdir): a copy of it is the screen at this moment,
# whatever the X server or the test is busy with. The first few failures are enough.
keep_screen() {
    local name=$1 screen=$work/framebuffer/Xvfb_screen0
    [ -n "$failure_dir" ] && [ "$screens_kept" -lt 5 ] && [ -f "$screen" ] || return 0
    mkdir -p "$failure_dir"
    cp "$screen" "$failure_dir/$name.xwd" && screens_kept=$((screens_kept + 1))
}

# At the end of a test, before the session stops: for a failure (any status but 0 and
# 77, "not run") the screen as it is now, if no failure took it yet, the logs of the work
# folder, and each picture also as PNG where python3 is there to convert it.
keep_failure() {
    local status=$1 picture
    [ -n "$failure_dir" ] || return 0
    if [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; then
        rm -rf "$failure_dir"
        return 0
    fi
    [ "$screens_kept" -gt 0 ] || keep_screen at-exit
    mkdir -p "$failure_dir"
    find "$work" -maxdepth 1 -type f -exec cp -t "$failure_dir" {} +
    if command -v python3 >/dev/null; then
        for picture in "$failure_dir"/*.xwd; do
            [ -f "$picture" ] && python3 "$(dirname "${BASH_SOURCE[0]}")/xwd_to_png.py" "$picture" "${picture%.xwd}.png"
        done
    fi
    echo "kept for this failure: $failure_dir"
}

# A sourcing script may add checks that every test of its kind ends with (final_checks).
finish() {
    declare -F final_checks >/dev/null && final_checks
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# A test's start, before anything of its own: the wrong number of arguments gives the usage
# line and status 2; a missing tool, "not run" and status 77, which CTest counts as skipped.
# Usage: expect_arguments COUNT 'ARGUMENT...' "$@"; require_tools TOOL...
expect_arguments() {
    local count=$1 usage=$2
    shift 2
    if [ $# -ne "$count" ]; then
        echo "usage: $0 $usage" >&2
        exit 2
    fi
}

require_tools() {
    local tool
    for tool; do
        if ! command -v "$tool" >/dev/null; then
            echo "not run: $tool is not installed"
            exit 77
        fi
    done
}

# Makes $work, removed when the test ends, after the session and CLEANUP (a command); what
# the test prints also goes to the failure folder, kept there only if the test fails.
# Usage: make_work_folder [CLEANUP]
make_work_folder() {
    work=$(mktemp -d)
    trap "keep_failure \$?; stop_session; ${1:+$1; }rm -rf \"\$work\"" EXIT
    if [ -n "$failure_dir" ]; then
        rm -rf "$failure_dir"
        mkdir -p "$failure_dir"
        exec > >(tee "$failure_dir/output.log") 2>&1
    fi
}

# In a test's private D-Bus session: the services the bus starts on demand (the
# accessibility bus launcher and its bus, dconf, xfconf) take the bus's environment, not the
# test's. Without a runtime folder of the test's own, every accessibility bus of the user
# listens on one socket, at-spi/bus in the user's runtime folder (~/.cache/at-spi/bus where
# none is set, as on CI): the bus of a test started later (a GTK window manager's, another
# screen reader test's) takes the socket over, and removes it when its test ends, so that a
# program started after that joins another test's bus or none, and its screen reader hears
# nothing of it. The bus gets the test's own runtime folder, made here, its home folders
# where the test has set them, and the X display where one is started already (KDE's
# services, which kwin starts over the bus, are Qt programs that need it).
private_session_services() {
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    local name entries=()
    for name in XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DISPLAY; do
        [ -n "${!name:-}" ] && entries+=("$name,${!name}")
    done
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.UpdateActivationEnvironment "dict:string:string:$(IFS=,; echo "${entries[*]}")" >/dev/null ||
        return 1
    # The services the bus starts are its children: they are stopped with the session, as
    # a desktop stops them at logout (KDE's outlive their X server otherwise).
    bus_pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.DBus | awk '/uint32/ { print $2 }')
}
bus_pid=""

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
# parallel runs never collide; the desktop's scale goes into the X resources as Xft.dpi, or
# none at all for a bare X session (XFT_DPI "none"). SERVER_DPI is the DPI the server itself
# reports through its screen's size in millimetres (Xvfb's own default where not given).
# Usage: start_x_server WIDTHxHEIGHT XFT_DPI [SERVER_DPI]
start_x_server() {
    local size=$1 dpi=$2 server_dpi=${3:-}
    rm -f "$work/display"
    mkdir -p "$work/framebuffer"
    Xvfb -displayfd 3 -screen 0 "${size}x24" ${server_dpi:+-dpi "$server_dpi"} -fbdir "$work/framebuffer" \
        -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    session_pids+=($!)
    retry 100 test -s "$work/display" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; return 1; }
    retry 50 grep -q '^[0-9]' "$work/display" || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
    [ "$dpi" = none ] || echo "Xft.dpi: $dpi" | xrdb -merge
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
panel_reserved() {
    local height
    height=$(work_area 2>/dev/null | cut -d' ' -f4)
    [ -n "$height" ] && [ "$height" -lt "$(xdpyinfo_height)" ]
}
xdpyinfo_height() { xwininfo -root | awk '/Height:/ { print $2 }'; }

start_window_manager() {
    case $1 in
        openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
        xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
        mutter) mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 & ;;
        # Without compositing, as xfwm4: a school PC without a 3D driver would draw it on the CPU.
        kwin_x11) KWIN_COMPOSE=N kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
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

# Waits for the processes it stopped by their ids: a bare wait would also wait for the
# output's copy to the failure folder, which ends only after the test.
stop_session() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    local pid
    for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in $program_pid "${session_pids[@]}"; do wait "$pid" 2>/dev/null; done
    [ -n "$bus_pid" ] && pkill -P "$bus_pid" 2>/dev/null
    return 0
}

# The program as a desktop starts it: no platform chosen for it from outside.
# Usage: start_program COMMAND [ARGUMENT...]
start_program() {
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$@" >"$work/program.log" 2>&1 &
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

# Prints the id of the first viewable window whose title matches the pattern, once the window
# manager has framed it. mutter 48 draws its frames in windows of a process of its own that
# bear the title too: the program's window is the one with the frame's extents.
wait_for_window() {
    local pattern=$1 id
    for ((i = 0; i < 100; i++)); do
        for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
            if [ -n "$(frame_extents "$id")" ]; then
                sleep 0.2  # let the window manager finish placing it
                echo "$id"
                return 0
            fi
        done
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

# The window with its frame lies wholly on the work area; one taller or wider than the work
# area (a small screen where even scale 1 does not fit) stands at its top or left edge, so
# that its title bar stays in reach.
check_inside_work_area() {
    local name=$1 id=$2 x y w h l r t b ax ay aw ah
    read -r x y w h <<<"$(client_geometry "$id")"
    read -r l r t b <<<"$(frame_extents "$id")"
    read -r ax ay aw ah <<<"$(work_area)"
    if [ $((w + l + r)) -gt "$aw" ] || [ $((h + t + b)) -gt "$ah" ]; then
        echo "$name: with its frame $((w + l + r))x$((h + t + b)), larger than the work area ${aw}x$ah"
        [ $((w + l + r)) -le "$aw" ] || [ $((x - l)) -eq "$ax" ] || fail "$name: wider than the work area but not at its left edge"
        [ $((h + t + b)) -le "$ah" ] || [ $((y - t)) -eq "$ay" ] || fail "$name: taller than the work area but not at its top edge"
        return
    fi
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
    # Larger than the work area: at its top or left edge, checked above.
    [ $((w + l + r)) -gt "$aw" ] && dx=0
    [ $((h + t + b)) -gt "$ah" ] && dy=0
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

# --- The quiz, driven as a pupil would: shared by the Linux and the Windows runs. ---

# Layout of the main window in twips (left top width height), 15 twips per pixel at scale 1.
declare -gA layout=(
    [Command1]="3240 960 3015 495"  [Command2]="600 6360 3015 495"   [Command3]="3720 7200 1935 495"
    [Command4]="5640 6360 3015 495" [Command5]="600 6960 2295 255"   [Command6]="600 7320 2295 255"
    [Command7]="600 7680 2295 255"  [Command8]="2040 1920 2295 375"
    [Text4]="360 2760 495 375"  # row 1 of column A
    [Command2_last]="3200 6300 3015 495"  # Проверить on the last question
)
declare -gA reference_caption=(
    [Form2]="Некоторые логические операции"
    [Form3]="Таблица истинности логического выражения А \\* \\(- В\\)"
    [Form4]="Порядок выполнения логических операций"
)
declare -gA reference_size=([Form2]="572 336" [Form3]="582 258" [Form4]="501 75")
declare -gA reference_place=([Form2]="95 406" [Form3]="436 472" [Form4]="85 443")
declare -gA reference_button=([Form2]=Command5 [Form3]=Command6 [Form4]=Command7)

# Moves the pointer to X Y and clicks there. xdotool's --sync waits for the pointer to move,
# and under mutter it waits out its 15-s limit where the pointer stands there already.
click_at() {
    if [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" = "x:$1 y:$2" ]; then
        xdotool click 1
    else
        xdotool mousemove --sync "$1" "$2" click 1
    fi
}

# Clicks the centre of a main window button, where the pupil would click it.
click_button() {
    local name=$1 left top width height
    read -r left top width height <<<"${layout[$name]}"
    local x y
    x=$(scaled $(( (2 * left + width) / 2 )))
    y=$(scaled $(( (2 * top + height) / 2 )))
    local absolute_x=$((main_x + x)) absolute_y=$((main_y + y))
    if ! point_in_work_area "$absolute_x" "$absolute_y"; then
        fail "$name: its centre $absolute_x,$absolute_y is off the work area"
        return
    fi
    click_at "$absolute_x" "$absolute_y"
}

# Reads the main window's place and size and the scale the program chose from its width, and
# checks that scale against the expected one and the window against the work area.
# Usage: measure_main_window EXPECTED_SCALE (sets main_x, main_y, main_width, main_height, scale)
measure_main_window() {
    read -r main_x main_y main_width main_height <<<"$(client_geometry "$main")"
    scale=$(awk -v w="$main_width" 'BEGIN { printf "%.2f", w / 622 }')
    echo "Form1: client $main_x,$main_y ${main_width}x$main_height, frame $(frame_extents "$main"), scale $scale"
    [ "$scale" = "$(awk -v s="$1" 'BEGIN { printf "%.2f", s }')" ] || fail "Form1: scale $scale, expected $1"
    # At a fractional scale Qt rounds the window's edges, not its size: one pixel either way.
    local height_error=$((main_height - $(scaled 8190)))
    [ "${height_error#-}" -le 1 ] || fail "Form1: client height $main_height at scale $scale"
    check_inside_work_area Form1 "$main"
}

# Twips of the main window to device pixels at the program's scale.
scaled() { awk -v t="$1" -v s="$scale" 'BEGIN { printf "%d", t / 15 * s + 0.5 }'; }

expect_message_box() {
    local what=$1 box
    if ! box=$(wait_for_window '^Внимание!$'); then
        fail "$what: no message box"
        return
    fi
    check_inside_work_area "message box after $what" "$box"
    xdotool windowactivate --sync "$box" key --clearmodifiers Return
    wait_until_gone "$box" || fail "$what: the message box did not close on Enter"
}

# The time of the last click or key press that the program took in the main window: Qt and
# Wine keep it in _NET_WM_USER_TIME, on the window that _NET_WM_USER_TIME_WINDOW names.
user_time() {
    local holder
    holder=$(xprop -id "$main" _NET_WM_USER_TIME_WINDOW 2>/dev/null | awk -F'# ' 'NF == 2 { print $2 }')
    xprop -id "${holder:-$main}" _NET_WM_USER_TIME 2>/dev/null | awk -F' = ' 'NF == 2 { print $2 }'
}

# The pupil clicks the first cell of column A and types an answer there. The key is typed
# once the program has taken the click: a window manager that sees every click first (as
# openbox does, to raise the window) holds it back until it has dealt with it, later on a busy
# machine, and a key typed meanwhile reaches the program first, before the cell has the focus.
answer_one_cell() {
    local before
    before=$(user_time)
    click_button Text4
    retry 50 eval '[ "$(user_time)" != "$before" ]' || fail "the program did not take the click on the cell"
    xdotool type --delay 20 0
}

expect_no_message_box() {
    local what=$1
    sleep 0.4
    if xdotool search --name '^Внимание!$' >/dev/null 2>&1; then
        fail "$what: an unexpected message box"
        xdotool search --name '^Внимание!$' | while read -r box; do xdotool windowactivate --sync "$box" key Return; done
    fi
}

# The pupil clicks the main window's title bar: it comes in front of the reference windows.
click_to_activate_main_window() {
    local frame_top
    read -r _ _ frame_top _ <<<"$(frame_extents "$main")"
    # A third of the way along: clear of the buttons at either end (KDE's window menu at the left).
    click_at $((main_x + main_width / 3)) $((main_y - frame_top / 2))
    # A window manager takes the clicks that follow soon on its title bar as a double click.
    sleep 0.5
}
activate_main_window() {
    local stacking main_rank rank window
    click_to_activate_main_window
    retry 20 eval '[ "$(active_window)" = "$main" ]' || fail "Form1: not active after a click on its title bar"
    stacking=$(stacking_order)
    main_rank=$(grep -nx "$main" <<<"$stacking" | cut -d: -f1)
    for window in "${reference_windows[@]}"; do
        rank=$(grep -nx "$window" <<<"$stacking" | cut -d: -f1)
        [ "${rank:-0}" -lt "${main_rank:-0}" ] || fail "Form1 is not in front of reference window $window once activated"
    done
    echo "Form1 activated: stacking bottom to top $(tr '\n' ' ' <<<"$stacking")"
}

# Every button of the main window, clicked at its centre, in an order that shows it worked,
# ending with the second Выход, which must end the program with status 0.
press_every_button_then_exit() {
    click_button Command2; expect_message_box "Проверить before the start"
    click_button Command8; expect_message_box "Проверить черновик before the start"
    click_button Command4; expect_message_box "Следующий вопрос before the start"
    click_button Command1; expect_no_message_box "Начать тест"
    click_button Command4; expect_message_box "Следующий вопрос on an unchecked question"
    click_button Command3; expect_message_box "Выход on an unchecked question"
    click_button Command8; expect_no_message_box "Проверить черновик during the test"
    click_button Command2; expect_message_box "Проверить on an empty grid"
    answer_one_cell
    click_button Command2; expect_no_message_box "Проверить"
    click_button Command4; expect_no_message_box "Следующий вопрос after a check"
    answer_one_cell
    click_button Command2; expect_no_message_box "Проверить on question 2"
    click_button Command3; expect_no_message_box "Выход on question 2 (grade screen)"
    program_running || fail "the program ended at the first Выход on question 2"
    click_button Command3
    if wait_for_exit 10; then
        echo "Выход on the grade screen: the program ended with status $program_status"
        [ "$program_status" -eq 0 ] || fail "the program ended with status $program_status"
        [ -z "$(program_windows)" ] || fail "windows left after Выход: $(program_windows)"
    else
        fail "the second Выход did not end the program"
    fi
}

# A second run: the main window closed by its close box (the window manager's close) while
# a reference window is open leaves the program running; closing that window, the last one,
# ends it with status 0. HOW closes the last window: `close` (its close box) or a key such
# as `alt+F4`. Usage: close_main_window_then_last HOW COMMAND [ARGUMENT...]
close_main_window_then_last() {
    local how=$1 form4
    shift
    start_program "$@"
    main=$(wait_for_window '^Таблицы истинности$') || { fail "the main window did not appear again"; return; }
    read -r main_x main_y main_width main_height <<<"$(client_geometry "$main")"
    click_button Command7
    form4=$(wait_for_window "^${reference_caption[Form4]}\$") || fail "Form4 did not open"
    wmctrl -i -c "$main"
    wait_until_gone "$main" || fail "Form1 did not close on its close box"
    sleep 0.5
    if ! program_running; then
        fail "the program ended while Form4 was still open"
    elif [ -n "${form4:-}" ]; then
        echo "Form1 closed by its close box: the program runs on with $(program_windows | grep -c .) window(s)"
        if [ "$how" = close ]; then
            wmctrl -i -c "$form4"
        else
            xdotool windowactivate --sync "$form4" key --clearmodifiers "$how"
        fi
        if wait_for_exit 15; then
            echo "Form4 closed ($how): the program ended with status $program_status"
            [ "$program_status" -eq 0 ] || fail "the program ended with status $program_status"
        else
            fail "the program did not end when its last window was closed ($how)"
        fi
    fi
}
