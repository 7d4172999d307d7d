# Shared by the tests that run the Windows build under Wine on an X session: the session
# itself (tests/real_display/x_session.sh, sourced here), a work folder removed with Wine's
# processes, the build's shared Windows or a fresh Windows of the test's own (a Wine prefix
# in the test's temporary folder, with a home folder of its own, so that nothing of Wine's
# reaches the machine's desktop menus), and before/after pictures of its files and registry.
# Sourced; expects $here to be tests/windows.

. "$here/../real_display/x_session.sh"
. "$here/wine_loader.sh"

readonly uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.school.TruthTables'

# Makes $work, removed when the test ends, after the session and the Windows the test ran
# (its Wine server and every process in it); made writable first, as a test may make part of
# it read-only. Only a Windows the test chose (shared_windows, fresh_windows) is ended: a
# WINEPREFIX handed down from the caller's shell may be the one the build's other tests are
# running in, so it is dropped here.
make_windows_work_folder() {
    unset WINEPREFIX
    make_work_folder '[ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null; chmod -R u+w "$work"'
}

# The build's Windows at PREFIX, made once and shared by its tests.
shared_windows() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    "$here/wine_prefix.sh" "$WINEPREFIX" || return 1
    choose_wine_loader
}

# A Windows made for this test alone (wine_prefix.sh). Wine's menu builder, which would copy
# every Start-menu shortcut into the Linux desktop's menus, is switched off. So is Wine's
# debugger: on a crash it writes its own settings and a console's into the user's registry,
# which the before/after pictures would report as the installer's doing, and shows nothing
# the test reads. A process that crashes ends with its exception's status instead, which
# the tests check for every program they start.
fresh_windows() {
    export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$HOME"
    private_session_bus || return 1
    "$here/wine_prefix.sh" "$WINEPREFIX" >"$work/prefix.log" 2>&1 || { cat "$work/prefix.log"; return 1; }
    choose_wine_loader
    local view
    for view in /reg:64 /reg:32; do  # 64-bit and 32-bit programs each read their own view
        "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ \
            /d 'no-debugger.exe' /f "$view" >>"$work/prefix.log" 2>&1 || { cat "$work/prefix.log"; return 1; }
    done
    drive_c=$WINEPREFIX/drive_c
    # Where the installer puts the program, as Windows names it: a 32-bit program on a
    # 64-bit Windows goes to Program Files (x86).
    program_files_windows='C:\Program Files'
    if on_wow64; then
        program_files_windows='C:\Program Files (x86)'
    fi
    program_files=$drive_c/${program_files_windows#C:\\}
    start_menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
    public_desktop=$drive_c/users/Public/Desktop
}

# A D-Bus session bus of the test's own, as a desktop session has one. Without any, a client
# that asks for the session bus (Wine's own services do) has libdbus autolaunch one through
# dbus-launch where dbus-x11 is installed, and that writes its address into the home, which
# the before/after pictures would count as the installer's doing. Ended with the session.
private_session_bus() {
    command -v dbus-daemon >/dev/null || { echo "FAIL: dbus-daemon is not installed"; return 1; }
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus.address" 2>"$work/bus.log" &
    session_pids+=($!)
    retry 100 test -s "$work/bus.address" || { echo "FAIL: the private session bus did not start"; cat "$work/bus.log"; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Wine's output of the commands a test runs goes to $work/wine.log, each command's under a
# line that names it. A Windows process that crashes says so there, or in the program's or
# the prefix's log (Wine's services write where the command that started them did), as
# "wine: Unhandled …", even with WINEDEBUG=-all.
log_wine_command() { echo "--- $*" >>"$work/wine.log"; }

# Runs a Windows command and waits for every process it started.
wine_wait() {
    log_wine_command "$@"
    "$wine" "$@" >>"$work/wine.log" 2>&1
    local status=$?
    wineserver --wait
    return $status
}

# Fails for every 32-bit Windows process that crashed during the test, whichever started it:
# the program, its installer and uninstaller are 32-bit. A process's status does not tell it
# all: an uninstaller hands its work to a copy of itself in Temp and ends at once with 0,
# whatever the copy does then. A crash at a 64-bit address is one of Wine's own services
# in a 64-bit Windows (they write where the command that started them did); it is shown,
# and is not the program's doing.
final_checks() {
    local crashes line
    crashes=$(cd "$work" && grep -H '^wine: Unhandled' *.log 2>/dev/null)
    while read -r line; do
        if [[ $line =~ at\ address\ [0-9A-Fa-f]{9,} ]]; then
            echo "a process of Wine's own (64-bit) crashed: $line"
        elif [ -n "$line" ]; then
            fail "a Windows process crashed: $line"
        fi
    done <<<"$crashes"
}

# The picture of this Windows now: every folder and file of drive C: (a file with its size
# and time of change), the registry of the machine and the user, and the home folder (where
# Wine's menu builder would write, were it on). Left out, as Windows' and Wine's own doing:
# the user's Temp folder (checked on its own, see temp_files), the time stamps of the
# registry's keys, the devices Wine enumerates each time it starts (their keys hold the
# time and the screen's work area), and the host's fonts that Wine lists as it finds them
# (a colour font may be listed only once a program has drawn text).
snapshot() {
    local name=$1
    wineserver --wait
    (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -type d -printf 'folder %p\n' -o -printf '%y %s %T+ %p\n' | sort) \
        >"$work/$name.files"
    for hive in system user userdef; do
        awk '/^\[/ { sub(/\] [0-9]+$/, "]"); skipped = $0 ~ /^\[System\\\\CurrentControlSet\\\\(Enum|Control\\\\Class|Control\\\\DeviceClasses|Control\\\\Video)\\\\/ ||
                                           $0 ~ /^\[Software\\\\(Microsoft\\\\Windows( NT)?\\\\CurrentVersion\\\\Fonts|Wine\\\\Fonts\\\\External Fonts)\]$/ }
             !skipped && !/^#time=/' "$WINEPREFIX/$hive.reg"
    done >"$work/$name.registry"
    # The panel of the X session keeps its icon cache there.
    (cd "$HOME" && find . -path ./.cache/tint2 -prune -o -printf '%y %s %p\n' | sort -k3) >"$work/$name.home"
}

# Fails for every difference between two pictures.
compare_snapshots() {
    local before=$1 after=$2 what=$3 part differences
    for part in files registry home; do
        differences=$(diff "$work/$before.$part" "$work/$after.$part")
        if [ -n "$differences" ]; then
            fail "$what: the $part changed:"
            head -n 40 <<<"$differences"
        fi
    done
}

# Files in the user's Temp folder (folders left empty do not count).
temp_files() { find "$drive_c"/users/*/Temp -type f 2>/dev/null; }

# The values of a registry key as a .reg file holds them (UTF-8, one "name"=value a line),
# read back through Windows' own reg command. In the registry's view that the program's
# installer writes in (see choose_wine_loader): a 64-bit Windows keeps a 64-bit and a 32-bit
# view; a 32-bit Windows has one, whatever is asked.
registry_key() {
    rm -f "$work/key.reg"
    log_wine_command reg export "$1"
    "$wine" reg export "$1" "$(winepath -w "$work/key.reg" 2>>"$work/wine.log")" /y "$registry_view" \
        >/dev/null 2>>"$work/wine.log" || return 1
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
}

# One value of registry_key's output: the text of a string, or a dword in decimal.
registry_value() {
    local line
    line=$(grep -m1 "^\"$2\"=" <<<"$1") || return 1
    line=${line#*=}
    case $line in
        dword:*) echo $((16#${line#dword:})) ;;
        \"*\") line=${line:1:-1}; line=${line//\\\"/\"}; echo "${line//\\\\/\\}" ;;
        *) echo "$line" ;;
    esac
}

# Field of read_shortcut.py's output.
shortcut_field() { sed -n "s/^$2=//p" <<<"$1"; }

# The program's main window at 100 %: found on the X server with its title and the size of
# its client area (622 × 546 pixels); sets main, main_x, main_y and scale for click_button.
expect_main_window() {
    local where=$1 width height
    main=$(wait_for_window '^Таблицы истинности$') || { fail "$where: the main window did not appear"; cat "$work/program.log"; return 1; }
    read -r main_x main_y width height <<<"$(client_geometry "$main")"
    echo "$where: main window \"$(xdotool getwindowname "$main")\", client $main_x,$main_y ${width}x$height"
    [ "$width" -eq 622 ] && [ "$height" -eq 546 ] || fail "$where: the main window is ${width}x$height, not 622x546"
    scale=1
}

# Выход before a test is started ends the program at once, with status 0.
exit_program() {
    local where=$1
    click_button Command3
    if wait_for_exit 20; then
        echo "$where: Выход ended the program with status $program_status"
        [ "$program_status" -eq 0 ] || fail "$where: the program ended with status $program_status"
    else
        fail "$where: Выход did not end the program"
    fi
}
