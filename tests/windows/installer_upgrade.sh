#!/usr/bin/env bash
# The installer over an installed copy, in a fresh Windows (Wine): over an older version
# that had files this one no longer has, then over the same version; each time the result
# is what a fresh install with the new choices gives, and a file of the user's in the
# program's folder is left alone, by the installs and by the uninstall. Once the user's file
# is taken away too, the Windows is as it was before the first install.
#
#   installer_upgrade.sh SETUP.exe PROGRAM_FOLDER DEFINES.nsh VERSION
#
# The older version is made here from the same folder with two files more, by the same
# installer script (packaging/windows/make_installer.sh).
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/deploy_session.sh"

expect_arguments 4 'SETUP.exe PROGRAM_FOLDER DEFINES.nsh VERSION' "$@"
setup=$(realpath "$1")
program_folder=$(realpath "$2")
defines=$(realpath "$3")
version=$4
[ -f "$setup" ] || { echo "FAIL: no installer $setup: packaging/windows/build.sh makes it"; exit 1; }

require_tools Xvfb wine wineserver winepath makensis python3 iconv
make_windows_work_folder

# The older version: the same program with a file and a plug-in folder it no longer has.
readonly old_version=0.9.0
mkdir -p "$work/old"
cp -r "$program_folder" "$work/old/program"
echo "old notes" >"$work/old/program/ЧИТАЙТЕ.txt"
mkdir -p "$work/old/program/styles"
cp "$program_folder/platforms/qwindows.dll" "$work/old/program/styles/qoldstyle.dll"
sed -e "s/^!define TT_VERSION .*/!define TT_VERSION \"$old_version\"/" \
    -e "s/^!define TT_VERSION_QUAD .*/!define TT_VERSION_QUAD \"$old_version.0\"/" "$defines" >"$work/old/defines.nsh"
"$here/../../packaging/windows/make_installer.sh" "$work/old/program" "$work/old/defines.nsh" "$work/old/setup-$old_version.exe" ||
    { echo "FAIL: could not make the older installer"; exit 1; }

fresh_windows || exit 1
start_x_server 1024x768 96 || exit 1
snapshot before

install_dir=$program_files/truth-tables
shortcut_name="Таблицы истинности.lnk"
# The installed files, the user's notes left out.
installed_files() { (cd "$install_dir" 2>/dev/null && find . -type f ! -name notes.txt) | sort; }
files_of() { (cd "$1" && find . -type f; echo ./uninstall.exe) | sort; }

# Checks the state after an install of VERSION from FOLDER, with or without the desktop shortcut.
expect_installed() {
    local what=$1 expected_version=$2 folder=$3 desktop=$4 entry
    if [ "$(installed_files)" != "$(files_of "$folder")" ]; then
        fail "$what: installed files differ: $(diff <(files_of "$folder") <(installed_files) | grep '^[<>]' | tr '\n' ' ')"
    fi
    find "$install_dir" -mindepth 1 -type d -empty | grep -q . && fail "$what: empty folders left: $(find "$install_dir" -mindepth 1 -type d -empty)"
    entry=$(registry_key "$uninstall_key") || fail "$what: no installed-programs entry"
    [ "$(registry_value "$entry" DisplayVersion)" = "$expected_version" ] ||
        fail "$what: the entry names version $(registry_value "$entry" DisplayVersion)"
    [ -f "$start_menu/$shortcut_name" ] || fail "$what: no Start-menu entry"
    [ "$(find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" -name '*.lnk' | wc -l)" -eq 1 ] ||
        fail "$what: Start-menu shortcuts: $(find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" -name '*.lnk')"
    if [ "$desktop" = with ]; then
        if [ -f "$public_desktop/$shortcut_name" ]; then
            [ "$(shortcut_field "$(python3 "$here/read_shortcut.py" "$public_desktop/$shortcut_name")" target)" = \
                "$program_files_windows\\truth-tables\\truth-tables.exe" ] || fail "$what: the desktop shortcut starts something else"
        else
            fail "$what: no desktop shortcut with /DESKTOP"
        fi
    else
        [ ! -e "$public_desktop/$shortcut_name" ] || fail "$what: a desktop shortcut without /DESKTOP"
    fi
    [ "$(cat "$install_dir/notes.txt" 2>/dev/null)" = "the user's" ] || fail "$what: the user's file in the program's folder is gone"
    echo "$what: version $expected_version, $(installed_files | wc -l) files, desktop shortcut: $desktop"
}

wine_wait "$work/old/setup-$old_version.exe" /S || fail "the older installer failed"
echo "the user's" >"$install_dir/notes.txt"
expect_installed "older version" "$old_version" "$work/old/program" without

wine_wait "$setup" /S /DESKTOP || fail "the install over the older version failed"
expect_installed "over the older version, with /DESKTOP" "$version" "$program_folder" with

wine_wait "$setup" /S || fail "the install over the same version failed"
expect_installed "over the same version" "$version" "$program_folder" without

wine_wait "$install_dir/uninstall.exe" /S || fail "the uninstaller failed"
wine_wait wineboot --restart
if [ "$( (cd "$install_dir" 2>/dev/null && find . -mindepth 1) )" != ./notes.txt ]; then
    fail "after the uninstall the program's folder holds: $( (cd "$install_dir" 2>/dev/null && find . -mindepth 1) | tr '\n' ' ')"
fi
rm -f "$install_dir/notes.txt"
rmdir "$install_dir" 2>/dev/null
[ -z "$(temp_files)" ] || fail "files left in Temp after a restart: $(temp_files)"
snapshot after
compare_snapshots before after "after the uninstall"
finish
