#!/usr/bin/env bash
# Makes a Wine prefix for the tests of the Windows build, once: the Windows that
# wine_loader.sh names (a 32-bit Windows 7, or a 64-bit Windows 10),
# with Liberation Sans standing in for Arial, which a Windows PC has and Wine does not.
#
#   wine_prefix.sh PREFIX
#
# Safe to call from tests running in parallel: one makes it, the others wait.
set -euo pipefail
. "$(dirname "$(realpath "$0")")/wine_loader.sh"
prefix=$1
ready=$prefix/.truth-tables-ready
[ -f "$ready" ] && exit 0

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$ready" ] && exit 0

rm -rf "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
# No Mono or Gecko: their installers would ask for downloads.
export WINEDLLOVERRIDES="mscoree,mshtml="
echo "making the Wine prefix $prefix"
version=$(windows_version)
if [ "$version" = win7 ]; then
    export WINEARCH=win32
fi
wineboot --init >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; exit 1; }
# wineboot returns before the prefix is written out.
wineserver --wait
if [ "$version" = win7 ]; then
    winecfg -v win7 >>"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; exit 1; }
    wineserver --wait
fi
choose_wine_loader
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f >>"$prefix.log" 2>&1
wineserver --wait
touch "$ready"
