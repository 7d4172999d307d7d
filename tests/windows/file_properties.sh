#!/usr/bin/env bash
# The program file and the installer as Explorer shows them, read through the Win32 API
# under Wine (file_properties.exe): file properties in Russian with the product name, the
# version, the publisher and the copyright of LICENSE; the program's icon at 16, 24, 32, 48,
# 64 and 256 pixels, each decoded by Windows at its size and not blank; the program's
# manifest, which names a 32-bit program, the Windows versions from 7 to 11 and the DPI
# awareness that Qt 5.15 handles.
#
#   file_properties.sh FILE_PROPERTIES.exe PROGRAM.exe SETUP.exe VERSION LICENSE PUBLISHER
set -uo pipefail

if [ $# -ne 6 ]; then
    echo "usage: $0 FILE_PROPERTIES.exe PROGRAM.exe SETUP.exe VERSION LICENSE PUBLISHER" >&2
    exit 2
fi
probe=$1
program=$(realpath "$2")
setup=$(realpath "$3")
version=$4
copyright=$(grep -m1 '^Copyright ' "$5")
publisher=$6
here=$(dirname "$(realpath "$0")")

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# What Windows reads from FILE (a Linux path, seen by Wine on drive Z:).
read_properties() {
    local windows_path
    windows_path="Z:$(tr / '\\' <<<"$1")"
    LC_ALL=C.UTF-8 "$here/wine_run.sh" "$probe" "$windows_path" 2>/dev/null | tr -d '\r'
}

expect_line() {
    local what=$1 properties=$2 line=$3
    grep -qxF -- "$line" <<<"$properties" || fail "$what: no line '$line'"
}

expect_icon() {
    local what=$1 properties=$2 size icons
    icons=$(grep '^icon ' <<<"$properties" | awk '{ print $2 }' | sort -n | tr '\n' ' ')
    [ "$icons" = "16 24 32 48 64 256 " ] || fail "$what: icon sizes $icons"
    for size in 16 24 32 48 64 256; do
        # The drawn icon covers most of its square: a blank or cut image would not.
        grep '^icon ' <<<"$properties" | awk -v s="$size" '$2 == s { split($4, o, "="); exit !($3 == "decoded=" s "x" s && o[2] > s * s / 2) }' ||
            fail "$what: the $size-pixel icon as Windows decodes it: $(grep "^icon $size " <<<"$properties")"
    done
}

program_properties=$(read_properties "$program")
echo "$program:"
sed 's/^/  /; s/^\(  manifest .\{0,100\}\).*/\1…/' <<<"$program_properties"
expect_line program "$program_properties" "translation 0419 04b0"
expect_line program "$program_properties" "fixed $version.0 $version.0"
expect_line program "$program_properties" "string ProductName=Таблицы истинности"
expect_line program "$program_properties" "string ProductVersion=$version"
expect_line program "$program_properties" "string FileVersion=$version.0"
expect_line program "$program_properties" "string CompanyName=$publisher"
expect_line program "$program_properties" "string LegalCopyright=$copyright"
expect_line program "$program_properties" "string OriginalFilename=truth-tables.exe"
grep -q '^string FileDescription=Таблицы истинности .' <<<"$program_properties" || fail "program: no description"
# Qt's windows plugin takes the window class's icon by this name.
expect_line program "$program_properties" "icon_group IDI_ICON1"
expect_icon program "$program_properties"
manifest=$(grep '^manifest ' <<<"$program_properties")
# Windows 7, 8, 8.1, 10 and 11, where Qt 5.15 runs; per-monitor DPI awareness version 1,
# the only one Qt 5.15 handles: version 2 would be a lie.
parts=('level="asInvoker"' 'processorArchitecture="x86"' '>true/pm<'
       '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}'
       '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}')
for part in "${parts[@]}"; do
    grep -qF -- "$part" <<<"$manifest" || fail "program: the manifest has no $part"
done
for part in PerMonitorV2 dpiAwareness; do
    ! grep -qF -- "$part" <<<"$manifest" || fail "program: the manifest has $part, which Qt 5.15 does not handle"
done

setup_properties=$(read_properties "$setup")
echo "$setup:"
sed 's/^/  /; /^  manifest/d' <<<"$setup_properties"
# NSIS names the Russian strings with Windows' Cyrillic code page; they are read alike.
grep -q '^translation 0419 ' <<<"$setup_properties" || fail "installer: its properties are not in Russian"
expect_line installer "$setup_properties" "string ProductName=Таблицы истинности"
expect_line installer "$setup_properties" "string ProductVersion=$version"
expect_line installer "$setup_properties" "string CompanyName=$publisher"
expect_icon installer "$setup_properties"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
