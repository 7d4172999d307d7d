#!/usr/bin/env bash
# Makes the Windows installer from the program's folder (the program, the DLLs it needs and
# its licence) with NSIS (packaging/windows/installer.nsi): the installer puts exactly these
# files into the installation folder, and its uninstaller removes exactly these.
#
#   make_installer.sh PROGRAM_FOLDER DEFINES.nsh OUTPUT-setup.exe
#
# DEFINES.nsh names the program, its version and publisher (build-windows/windows-package.nsh,
# written by CMake).
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 PROGRAM_FOLDER DEFINES.nsh OUTPUT-setup.exe" >&2
    exit 2
fi
folder=$(realpath "$1")
defines=$(realpath "$2")
output=$(realpath -m "$3")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An NSIS string holds a path as it is, but for $ and the double quote.
nsis_path() { sed -e 's/\$/$$/g' -e 's/"/$\\"/g' <<<"$1"; }
# A relative path with Windows' separators.
windows_path() { tr / '\\' <<<"$1"; }

{
    echo '; The program'"'"'s files: written by make_installer.sh from its folder.'
    echo '!macro TT_INSTALL_FILES'
    (cd "$folder" && find . -type d | sort) | while read -r dir; do
        dir=${dir#.}
        echo "  SetOutPath \"\$INSTDIR$(windows_path "$dir")\""
        (cd "$folder$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
            echo "  File \"$(nsis_path "$folder$dir/${file#./}")\""
        done
    done
    echo '!macroend'
    echo '!macro TT_UNINSTALL_FILES'
    (cd "$folder" && find . -type f | sort) | while read -r file; do
        echo "  Delete \"\$INSTDIR\\$(windows_path "${file#./}")\""
    done
    # Folders deepest first; a folder that holds anything else stays.
    (cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        echo "  RMDir \"\$INSTDIR\\$(windows_path "${dir#./}")\""
    done
    echo '!macroend'
} >"$work/files.nsh"

mkdir -p "$(dirname "$output")"
# Warnings are errors: each one means a file, a page or a text not as meant.
makensis -V2 -WX -INPUTCHARSET UTF8 -DTT_DEFINES="$defines" -DTT_FILES="$work/files.nsh" -DTT_OUTFILE="$output" \
    "$here/installer.nsi"
