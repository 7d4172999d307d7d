#!/usr/bin/env bash
# The installer in a fresh Windows (Wine) as a lab script uses it: a silent install; the
# program started from the target of its Start-menu shortcut, its window found on the X
# server with its title and size, ended by Выход; its entry in the list of installed
# programs read back from the registry; a silent uninstall, after which the files, the
# Start menu and the registry are as they were before the install.
#
#   installer.sh SETUP.exe PROGRAM_FOLDER VERSION PUBLISHER
#
# PROGRAM_FOLDER is the folder the installer was made from (build-windows/package/…).
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/deploy_session.sh"

expect_arguments 4 'SETUP.exe PROGRAM_FOLDER VERSION PUBLISHER' "$@"
setup=$(realpath "$1")
program_folder=$(realpath "$2")
version=$3
publisher=$4
[ -f "$setup" ] || { echo "FAIL: no installer $setup: packaging/windows/build.sh makes it"; exit 1; }

require_tools Xvfb xdotool xprop xwininfo tint2 openbox wine wineserver winepath python3 iconv
make_windows_work_folder

fresh_windows || exit 1
start_x_server 1024x768 96 || exit 1
start_window_manager openbox || exit 1
snapshot before

# --- Silent install. ---
started=$(date +%s.%N)
wine_wait "$setup" /S
status=$?
echo "silent install: status $status in $(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }') s"
[ "$status" -eq 0 ] || fail "the installer ended with status $status"

install_dir=$program_files/truth-tables
expected=$( (cd "$program_folder" && find . -type f | sort; echo ./uninstall.exe) | sort)
installed=$( (cd "$install_dir" 2>/dev/null && find . -type f) | sort)
[ "$installed" = "$expected" ] || fail "installed files differ from the program's folder: $(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"
while read -r file; do
    cmp -s "$program_folder/$file" "$install_dir/$file" || fail "installed $file differs from the program's folder"
done < <(cd "$program_folder" && find . -type f)
[ ! -e "$public_desktop/Таблицы истинности.lnk" ] || fail "a desktop shortcut, which is off by default"

# --- The Start-menu shortcut and what it starts. ---
shortcut_file=$start_menu/Таблицы\ истинности.lnk
if [ ! -f "$shortcut_file" ]; then
    fail "no Start-menu entry: $(ls "$start_menu")"
    finish
fi
shortcut=$(python3 "$here/read_shortcut.py" "$shortcut_file")
echo "Start-menu shortcut: $(tr '\n' ' ' <<<"$shortcut")"
target=$(shortcut_field "$shortcut" target)
[ "$target" = "$program_files_windows\\truth-tables\\truth-tables.exe" ] || fail "the shortcut starts $target"
[ "$(shortcut_field "$shortcut" icon)" = "$target,0" ] || fail "the shortcut's icon is not the program's"
[ "$(shortcut_field "$shortcut" working_dir)" = "$program_files_windows\\truth-tables" ] || fail "the shortcut's working folder"

start_program "$wine" "$target"
if expect_main_window "installed program"; then
    exit_program "installed program"
fi
wineserver --wait

# --- The entry in the list of installed programs. ---
entry=$(registry_key "$uninstall_key") || fail "no entry $uninstall_key"
echo "installed-programs entry:"
sed 's/^/  /' <<<"$entry"
check_value() {
    local actual
    actual=$(registry_value "$entry" "$1")
    [ "$actual" = "$2" ] || fail "$1 is '$actual', expected '$2'"
}
check_value DisplayName "Таблицы истинности"
check_value DisplayVersion "$version"
check_value Publisher "$publisher"
check_value DisplayIcon "$target,0"
check_value InstallLocation "$program_files_windows\\truth-tables"
check_value UninstallString "\"$program_files_windows\\truth-tables\\uninstall.exe\""
check_value QuietUninstallString "\"$program_files_windows\\truth-tables\\uninstall.exe\" /S"
check_value NoModify 1
check_value NoRepair 1
estimated=$(registry_value "$entry" EstimatedSize)
actual_size=$(du -sk "$install_dir" | cut -f1)
echo "EstimatedSize ${estimated:-none} KB, the installed folder $actual_size KB"
[ -n "$estimated" ] && [ $((estimated * 10)) -ge $((actual_size * 9)) ] && [ $((estimated * 10)) -le $((actual_size * 11)) ] ||
    fail "EstimatedSize ${estimated:-none} KB is not the installed $actual_size KB"

# --- Silent uninstall with the entry's quiet command. ---
quiet=$(registry_value "$entry" QuietUninstallString)
uninstaller=$(sed -n 's/^"\(.*\)" \/S$/\1/p' <<<"$quiet")
started=$(date +%s.%N)
wine_wait "$uninstaller" /S
status=$?
echo "silent uninstall: status $status in $(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }') s"
[ "$status" -eq 0 ] || fail "the uninstaller ended with status $status"
# The uninstaller runs from a copy of itself in the user's Temp folder, which Windows
# deletes when it next starts: so does Wine on a restart.
wine_wait wineboot --restart || fail "Wine's restart ended with status $?"
[ -z "$(temp_files)" ] || fail "files left in Temp after a restart: $(temp_files)"
snapshot after
compare_snapshots before after "after the uninstall"
[ ! -e "$install_dir" ] || fail "the program's folder is left"
finish
