#!/usr/bin/env bash
# The Windows that the test programs of the build share (wine_run.sh), kept running while
# CTest runs them: its Wine server, made to stay, and Windows' own services, started here
# with their output going to a log of their own.
#
#   wine_session.sh start|stop BUILD
#
# Started by whichever test program comes first, the server and the services would inherit
# that program's output. CTest waits until a test's output is closed, so that one test
# would last until the server ends, a few seconds after the last program of any test: a
# core test of a few milliseconds took minutes while the random-use test ran beside it.
# A server that stays up also spares each program the start of a new one and Windows'
# services.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/wine_loader.sh"

[ $# -eq 2 ] || { echo "usage: $0 start|stop BUILD" >&2; exit 2; }
build=$(realpath "$2")
export WINEPREFIX
WINEPREFIX=$(test_prefix "$build")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
log=$WINEPREFIX.session.log

case $1 in
    start)
        "$here/wine_prefix.sh" "$WINEPREFIX" || exit 1
        # A server of an earlier program (the tests' listing) ends first, so that the one
        # started here is the one that stays.
        wineserver --wait
        wineserver --persistent </dev/null >"$log" 2>&1 || { cat "$log"; exit 1; }
        choose_wine_loader
        "$wine" wineboot </dev/null >>"$log" 2>&1 || { cat "$log"; exit 1; }
        echo "Wine server and services up for $WINEPREFIX"
        ;;
    stop)
        wineserver --kill
        ;;
    *)
        echo "usage: $0 start|stop BUILD" >&2
        exit 2
        ;;
esac
