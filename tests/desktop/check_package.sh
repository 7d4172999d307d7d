#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what it holds: the
# program, the launcher, the icon at every size and the AppStream metadata, the
# control fields, and that its dependencies name the Qt 6 libraries the program uses.
# Usage: check_package.sh CPACK BUILD_FOLDER VERSION APP_ID ICON_SIZE...
set -euo pipefail
readonly skip=77
cpack=$1 build=$2 version=$3 id=$4
shift 4

for tool in dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian package dpkg-dev)"
        exit $skip
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The file name the README tells teachers to install.
deb=$work/truth-tables_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); cpack made:" "$work"/*.deb
    exit 1
fi

dpkg-deb -c "$deb" >"$work/contents"
expected=(
    usr/bin/truth-tables
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
)
for size in "$@"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expected[@]}"; do
    # A listing line: mode, owner, size, date, time, ./path
    line=$(awk -v want="./$path" '$6 == want' "$work/contents")
    if [ -z "$line" ]; then
        fail "$path is not in the package"
    elif [ "$path" = usr/bin/truth-tables ] && [[ $line != -rwxr-xr-x* ]]; then
        fail "the program is not an executable file: $line"
    fi
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = truth-tables ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# Depends as a list of package names, version constraints and alternatives dropped.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g')
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qx "$library" <<<"$depends" || fail "Depends does not name $library: $(field Depends)"
done

if [ $failures -gt 0 ]; then
    echo "package contents:"
    cat "$work/contents"
    exit 1
fi
echo "$(basename "$deb"): ${#expected[@]} files checked, Depends: $(field Depends)"
