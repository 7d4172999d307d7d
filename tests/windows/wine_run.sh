#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: CTest's launcher for that build
# (CMAKE_CROSSCOMPILING_EMULATOR), in the build's own Wine prefix. The program's exit status
# is passed on.
#
#   wine_run.sh [--qtest|--gtest] PROGRAM.exe [ARGUMENT...]
#
# --qtest, --gtest: a QtTest or GoogleTest program. It writes a report to a file (QtTest's
# report Wine loses on the way to a pipe), shown from there, and a run whose report is not
# complete fails: a Windows program whose Wine server is ended under it ends at once, with
# no word of its own and often with status 0, which would pass for a test run.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/wine_loader.sh"
kind=program
case ${1:-} in
    --qtest) kind=qtest; shift ;;
    --gtest) kind=gtest; shift ;;
esac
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
[ $kind = program ] && exec "$wine" "$program" "$@"

report=$(mktemp)
trap 'rm -f "$report"' EXIT
report_for_windows="Z:${report//\//\\}"
if [ $kind = qtest ]; then
    "$wine" "$program" "$@" -o "$report_for_windows,txt"
    status=$?
    cat "$report"
    last_line='^Totals: '
else
    "$wine" "$program" "$@" "--gtest_output=xml:$report_for_windows"
    status=$?
    last_line='^</testsuites>'
fi
if ! grep -q "$last_line" "$report"; then
    echo "FAIL: $(basename "$program") ended with status $status before its test report was complete"
    echo "(as a program that crashed does, or one whose Wine server, $WINEPREFIX's, was ended under it)"
    [ "$status" -ne 0 ] || status=1
fi
exit $status
