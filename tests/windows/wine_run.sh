#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: CTest's launcher for that build
# (CMAKE_CROSSCOMPILING_EMULATOR), in the build's own Wine prefix. The program's exit status
# is passed on.
#
#   wine_run.sh [--qtest] PROGRAM.exe [ARGUMENT...]
#
# --qtest: a QtTest program, whose report Wine loses on the way to a pipe: it is written to
# a file and shown from there.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/wine_loader.sh"
qtest=false
if [ "${1:-}" = --qtest ]; then
    qtest=true
    shift
fi
program=$(realpath "$1")
shift
build=$(dirname "$(dirname "$program")")

WINEPREFIX=$(test_prefix "$build")
export WINEPREFIX
"$here/wine_prefix.sh" "$WINEPREFIX" || exit 1
choose_wine_loader
export WINEDEBUG=${WINEDEBUG:--all}
# Qt's offscreen platform on Windows reads its fonts from one folder: Liberation Sans, which
# has Arial's metrics, alone there, so every font the windows ask for resolves to it.
fonts=$build/wine/fonts
if [ ! -e "$fonts/LiberationSans-Regular.ttf" ]; then
    mkdir -p "$fonts"
    ln -sf /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$fonts/"
fi
export QT_QPA_FONTDIR="Z:${fonts//\//\\}"
# Wine keeps the QT_… variables of Linux from Windows programs; it hands WINEQT_… over as QT_….
for name in ${!QT_@}; do
    export "WINE$name=${!name}"
done
export WINEDLLOVERRIDES="mscoree,mshtml="
if ! $qtest; then
    exec "$wine" "$program" "$@"
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
"$wine" "$program" "$@" -o "Z:${report//\//\\},txt"
status=$?
cat "$report"
exit $status
