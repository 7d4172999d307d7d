#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: CTest's launcher for that build
# (CMAKE_CROSSCOMPILING_EMULATOR), in the build's own Wine prefix. The program's exit status
# is passed on.
#
#   wine_run.sh PROGRAM.exe [ARGUMENT...]
set -uo pipefail
here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
shift
build=$(dirname "$(dirname "$program")")

export WINEPREFIX=${TT_WINEPREFIX:-$build/wine/prefix}
"$here/wine_prefix.sh" "$WINEPREFIX" || exit 1
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$program" "$@"
