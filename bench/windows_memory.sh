#!/usr/bin/env bash
# What the Windows program costs an old PC, measured under Wine on a private X server with
# openbox: the time from its start until its main window is on the screen, its memory
# (the resident set of its process) once started, and its peak through a whole test: 22
# answers, each checked, and the grade screen.
#
#   bench/windows_memory.sh PROGRAM.exe [RUNS]
#
# Runs in the Windows of the build's tests (tests/windows/wine_loader.sh: a 32-bit Windows 7,
# or with TT_WINDOWS_VERSION=win10 a 64-bit Windows 10). The figures
# are each run's, then their medians.
set -uo pipefail
root=$(dirname "$(realpath "$0")")/..
here=$root/tests/windows
. "$here/deploy_session.sh"

[ $# -ge 1 ] || { echo "usage: $0 PROGRAM.exe [RUNS]" >&2; exit 2; }
program=$(realpath "$1")
runs=${2:-5}
require_tools Xvfb xdotool openbox wine wineserver
make_windows_work_folder
build=$(dirname "$(dirname "$program")")
shared_windows "$(windows_root "$build")/desktop" || exit 1
start_x_server 1366x768 96 || exit 1
start_window_manager openbox || exit 1
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

# The Linux process that runs the Windows program (the loader may start it as another).
program_process() { pgrep -f -n 'truth-tables\.exe'; }
status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "run  start-up ms  RSS after start-up KB  peak RSS through a test KB"
for ((run = 1; run <= runs; run++)); do
    begin=$(date +%s%N)
    start_program "$wine" "$program"
    main=$(wait_for_window '^Таблицы истинности$') || { echo "no main window"; exit 1; }
    startup=$((($(date +%s%N) - begin) / 1000000))
    sleep 2
    pid=$(program_process)
    started=$(status_kb "$pid" VmRSS)
    measure_main_window 1
    click_button Command1                # Начать тест
    for ((question = 1; question <= 22; question++)); do
        answer_one_cell
        if [ "$question" -lt 22 ]; then
            click_button Command2        # Проверить
            click_button Command4        # Следующий вопрос
        else
            click_button Command2_last   # Проверить, moved below the grid on the last question
        fi
    done
    click_button Command3                # Выход: the grade screen
    if xdotool search --onlyvisible --name '^Внимание!$' >/dev/null 2>&1; then
        echo "a warning box stands where the grade screen should: the clicks missed"
        exit 1
    fi
    sleep 1
    peak=$(status_kb "$pid" VmHWM)
    echo "$run    $startup    $started    $peak" | tee -a "$work/figures"
    click_button Command3                # Выход: the end
    wait_for_exit 20 || { kill "$program_pid"; wineserver -k; }
    wineserver --wait
done
printf 'median %s ms, %s KB after start-up, %s KB peak\n' \
    "$(awk '{ print $2 }' "$work/figures" | median)" "$(awk '{ print $3 }' "$work/figures" | median)" \
    "$(awk '{ print $4 }' "$work/figures" | median)"
