#!/usr/bin/env bash
# Runs the real program on a virtual X screen under a real window manager with a panel,
# drives it with real mouse clicks (xdotool) and checks what the window manager sees.
#
#   real_display.sh PROGRAM WM WIDTHxHEIGHT DPI EXPECTED_SCALE
#
# WM is openbox or xfwm4; DPI is the desktop's Xft.dpi (96 = scale 1, 120 = 1.25, 144 = 1.5,
# 192 = 2), set through the X resources as desktops do; EXPECTED_SCALE is the scale the
# program must choose there (the screen's own where the main window fits, less where not).
set -uo pipefail
readonly skip=77

if [ $# -ne 5 ]; then
    echo "usage: $0 PROGRAM WM WIDTHxHEIGHT DPI EXPECTED_SCALE" >&2
    exit 2
fi
program=$(realpath "$1")
wm=$2
screen_size=$3
dpi=$4
expected_scale=$5

for tool in Xvfb xdotool xprop xwininfo xrdb wmctrl tint2 dbus-run-session "$wm"; do
    if ! command -v "$tool" >/dev/null; then
        echo "not run: $tool is not installed"
        exit $skip
    fi
done

# xfwm4 keeps its settings in xfconf, reached over a D-Bus session: give it a private one.
if [ -z "${TT_IN_PRIVATE_SESSION:-}" ]; then
    TT_IN_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v -e 'dbus-daemon' -e 'SpiRegistry' >&2)
fi

here=$(dirname "$(realpath "$0")")
. "$here/x_session.sh"

work=$(mktemp -d)
trap 'stop_session; rm -rf "$work"' EXIT

start_x_server "$screen_size" "$dpi" || exit 1
start_window_manager "$wm" || exit 1
echo "screen $screen_size at Xft.dpi $dpi under $wm; work area $(work_area)"

# Layout of the main window in twips (left top width height), 15 twips per pixel at scale 1.
declare -A layout=(
    [Command1]="3240 960 3015 495"  [Command2]="600 6360 3015 495"   [Command3]="3720 7200 1935 495"
    [Command4]="5640 6360 3015 495" [Command5]="600 6960 2295 255"   [Command6]="600 7320 2295 255"
    [Command7]="600 7680 2295 255"  [Command8]="2040 1920 2295 375"
    [Text4]="360 2760 495 375"  # row 1 of column A
)
declare -A reference_caption=(
    [Form2]="Некоторые логические операции"
    [Form3]="Таблица истинности логического выражения А \\* \\(- В\\)"
    [Form4]="Порядок выполнения логических операций"
)
declare -A reference_size=([Form2]="572 336" [Form3]="582 258" [Form4]="501 75")
declare -A reference_place=([Form2]="95 406" [Form3]="436 472" [Form4]="85 443")
declare -A reference_button=([Form2]=Command5 [Form3]=Command6 [Form4]=Command7)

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
    xdotool mousemove --sync "$absolute_x" "$absolute_y" click 1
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

# The pupil clicks the first cell of column A and types an answer there.
answer_one_cell() {
    click_button Text4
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

# --- First run: placement, the reference windows, stacking, every button, Exit. ---
start_program "$program"
main=$(wait_for_window '^Таблицы истинности$') || { fail "the main window did not appear"; exit 1; }
read -r main_x main_y main_width main_height <<<"$(client_geometry "$main")"
scale=$(awk -v w="$main_width" 'BEGIN { printf "%.2f", w / 622 }')
echo "Form1: client $main_x,$main_y ${main_width}x$main_height, frame $(frame_extents "$main"), scale $scale"
[ "$scale" = "$(awk -v s="$expected_scale" 'BEGIN { printf "%.2f", s }')" ] ||
    fail "Form1: scale $scale, expected $expected_scale"
[ "$main_height" -eq "$(scaled 8190)" ] || fail "Form1: client height $main_height at scale $scale"
check_inside_work_area Form1 "$main"
check_stored_place Form1 "$main" 187 55
check_no_minimise_maximise Form1 "$main"

# The pupil clicks the main window's title bar: it comes in front of the reference windows.
activate_main_window() {
    local frame_top stacking main_rank rank window
    read -r _ _ frame_top _ <<<"$(frame_extents "$main")"
    xdotool mousemove --sync $((main_x + 40)) $((main_y - frame_top / 2)) click 1
    # A window manager takes the clicks that follow soon on its title bar as a double click.
    sleep 0.5
    retry 20 eval '[ "$(active_window)" = "$main" ]' || fail "Form1: not active after a click on its title bar"
    stacking=$(stacking_order)
    main_rank=$(grep -nx "$main" <<<"$stacking" | cut -d: -f1)
    for window in "${reference_windows[@]}"; do
        rank=$(grep -nx "$window" <<<"$stacking" | cut -d: -f1)
        [ "${rank:-0}" -lt "${main_rank:-0}" ] || fail "Form1 is not in front of reference window $window once activated"
    done
    echo "Form1 activated: stacking bottom to top $(tr '\n' ' ' <<<"$stacking")"
}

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
    [ "$width" -eq "$(awk -v p="$stored_width" -v s="$scale" 'BEGIN { printf "%d", p * s + 0.5 }')" ] ||
        fail "$form: client width $width at scale $scale"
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

# Every button of the main window, clicked at its centre, in an order that shows it worked.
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

# --- Second run: the window manager closes the main window while a reference window is open. ---
start_program "$program"
main=$(wait_for_window '^Таблицы истинности$') || { fail "the main window did not appear again"; exit 1; }
read -r main_x main_y main_width main_height <<<"$(client_geometry "$main")"
click_button Command7
form4=$(wait_for_window "^${reference_caption[Form4]}\$") || fail "Form4 did not open"
wmctrl -i -c "$main"
wait_until_gone "$main" || fail "Form1 did not close on the window manager's close"
sleep 0.3
if ! program_running; then
    fail "the program ended while Form4 was still open"
elif [ -n "${form4:-}" ]; then
    echo "Form1 closed by $wm: the program runs on with $(program_windows | grep -c .) window(s)"
    wmctrl -i -c "$form4"
    if wait_for_exit 10; then
        echo "Form4 closed by $wm: the program ended with status $program_status"
        [ "$program_status" -eq 0 ] || fail "the program ended with status $program_status"
    else
        fail "the program did not end when its last window closed"
    fi
fi

finish
