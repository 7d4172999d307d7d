#!/usr/bin/env bash
# The portable folder as a teacher uses it, in a fresh Windows (Wine): the zip unpacked into
# a folder whose path has spaces and Cyrillic letters, on a drive letter of its own, made
# read-only like a network share; the program started from there, its window found on the
# X server with its title and size, ended by Выход. Nothing may be written: neither in its
# folder nor anywhere in the Windows (files and registry) nor in the home folder.
# The zip itself holds one folder with the program and the DLLs it needs and no more.
#
#   portable.sh PORTABLE.zip VERSION
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/deploy_session.sh"

expect_arguments 2 'PORTABLE.zip VERSION' "$@"
zip=$(realpath "$1")
version=$2
qt=Qt5
[ -f "$zip" ] || { echo "FAIL: no zip $zip: packaging/windows/build.sh makes it"; exit 1; }
objdump=${TT_MINGW_OBJDUMP:-i686-w64-mingw32-objdump}

require_tools Xvfb xdotool xprop xwininfo tint2 openbox wine wineserver unzip "$objdump"
make_windows_work_folder

# --- What the zip holds. ---
readonly folder_name=truth-tables-$version
share=$work/share
place="$share/Уроки информатики/Программы для 8 класса"
mkdir -p "$place"
unzip -q "$zip" -d "$place" || { echo "FAIL: the zip does not unpack"; exit 1; }
[ "$(ls "$place")" = "$folder_name" ] || fail "the zip holds $(ls "$place" | tr '\n' ' ') instead of one folder $folder_name"
program_folder=$place/$folder_name
echo "the zip holds: $( (cd "$program_folder" && find . -type f | sort) | tr '\n' ' ')"
for file in truth-tables.exe "${qt}Core.dll" "${qt}Gui.dll" "${qt}Widgets.dll" platforms/qwindows.dll LICENSE.txt; do
    [ -f "$program_folder/$file" ] || fail "the zip has no $file"
done
for file in "${qt}Test.dll" platforms/qoffscreen.dll qt.conf; do
    [ ! -e "$program_folder/$file" ] || fail "the zip holds $file, which the program does not need"
done
(cd "$program_folder" && find . -iname 'test_*' -o -iname '*probe*' -o -iname 'file_properties*') | grep . &&
    fail "the zip holds test programs"
# Every DLL in it is one that the program or its platform plugin needs, directly or through another.
needed=" "
queue=("$program_folder/truth-tables.exe" "$program_folder/platforms/qwindows.dll")
while [ ${#queue[@]} -gt 0 ]; do
    for name in $("$objdump" -p "${queue[0]}" | awk '/DLL Name:/ { print $3 }'); do
        case $needed in *" ${name,,} "*) continue ;; esac
        needed+="${name,,} "
        [ -f "$program_folder/$name" ] && queue+=("$program_folder/$name")
    done
    queue=("${queue[@]:1}")
done
for dll in "$program_folder"/*.dll; do
    name=$(basename "$dll")
    case $needed in *" ${name,,} "*) ;; *) fail "the zip holds $name, which nothing in it needs" ;; esac
done

# --- A read-only share on drive P:, the program started from there. ---
fresh_windows || exit 1
ln -s "$share" "$WINEPREFIX/dosdevices/p:"
chmod -R a-w "$share"
start_x_server 1024x768 96 || exit 1
start_window_manager openbox || exit 1
(cd "$share" && find . -printf '%y %s %T+ %m %p\n' | sort) >"$work/share.before"
snapshot before

program='P:\Уроки информатики\Программы для 8 класса\'$folder_name'\truth-tables.exe'
# Started from a working folder elsewhere, as a shortcut or Explorer may start it.
cd "$drive_c" || exit 1
start_program "$wine" "$program"
if expect_main_window "from $program"; then
    exit_program "from $program"
fi
wineserver --wait

(cd "$share" && find . -printf '%y %s %T+ %m %p\n' | sort) >"$work/share.after"
differences=$(diff "$work/share.before" "$work/share.after") && echo "nothing written in the read-only folder" ||
    { fail "the read-only folder changed:"; echo "$differences"; }
snapshot after
compare_snapshots before after "after a run of the portable program"
[ -z "$(temp_files)" ] || fail "files written to Temp: $(temp_files)"
finish
