#!/usr/bin/env bash
# Installs the build into a temporary root the way the package lays it out (prefix /usr)
# and validates one of the desktop files there with its standard validator:
#   launcher  the .desktop file, with desktop-file-validate; its Exec, TryExec and Icon
#             must name the installed program and icons
#   metainfo  the AppStream metadata, with appstreamcli validate-tree, which also
#             checks that the launcher it names is installed
# Usage: check_installation.sh launcher|metainfo CMAKE BUILD_FOLDER APP_ID ICON_SIZE...
set -euo pipefail
readonly skip=77
mode=$1 cmake=$2 build=$3 id=$4
shift 4

case $mode in
    launcher) validator=desktop-file-validate package=desktop-file-utils ;;
    metainfo) validator=appstreamcli package=appstream ;;
    *) echo "unknown check: $mode"; exit 2 ;;
esac
if ! command -v "$validator" >/dev/null; then
    echo "SKIP: $validator is not installed (Debian package $package)"
    exit $skip
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
if ! DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root/install.log" 2>&1; then
    cat "$root/install.log"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if [ "$mode" = metainfo ]; then
    metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    [ -f "$metainfo" ] || fail "$id.metainfo.xml is not installed"
    validate=(appstreamcli validate-tree --no-net)
    # A build names a homepage only where one is published (TT_HOMEPAGE); without one the
    # missing homepage is expected. AppStream 1.0 warns of it; 0.16 and 0.14 know no such
    # issue or no overrides at all, and refuse the option.
    if ! grep -q '<url type="homepage">' "$metainfo"; then
        probe=$(appstreamcli validate --no-net --override=url-homepage-missing=info /dev/null 2>&1 || true)
        [[ $probe == *"not recognized"* || $probe == *"Unknown option"* ]] ||
            validate+=(--override=url-homepage-missing=info)
    fi
    "${validate[@]}" "$root" || fail "${validate[*]}"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
    for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo"); do
        [ -x "$root/usr/bin/$binary" ] || fail "provided binary $binary is not installed"
    done
else
    launcher=$root/usr/share/applications/$id.desktop
    if [ ! -f "$launcher" ]; then
        echo "FAIL: $id.desktop is not installed"
        exit 1
    fi
    # desktop-file-validate fails only on errors; its warnings and hints count here too:
    # a hint says, for one, that the menu would file the program under no main category.
    report=$(desktop-file-validate "$launcher" 2>&1) || fail "desktop-file-validate"
    if [ -n "$report" ]; then
        echo "$report"
        fail "desktop-file-validate reported problems"
    fi

    key() { sed -n "s/^$1=//p" "$launcher"; }
    for command in "$(key Exec)" "$(key TryExec)"; do
        [[ $command != *%* ]] || fail "the program takes no arguments, yet the launcher passes some: $command"
        [ -x "$root/usr/bin/$command" ] || fail "launcher command '$command' is not an installed program"
    done
    icon=$(key Icon)
    [ "$icon" = "$id" ] || fail "Icon is '$icon', not $id"
    for size in "$@"; do
        png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
        if [ ! -f "$png" ]; then
            fail "no ${size}x${size} icon $icon.png"
            continue
        fi
        # Width and height are the big-endian words at bytes 16 and 20 of a PNG file.
        drawn=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print ($1*2^24 + $2*2^16 + $3*2^8 + $4) "x" ($5*2^24 + $6*2^16 + $7*2^8 + $8) }')
        [ "$drawn" = "${size}x${size}" ] || fail "the ${size}x${size} icon is drawn at $drawn"
    done
fi

[ $failures -eq 0 ] || exit 1
echo "$mode of $id: valid"
