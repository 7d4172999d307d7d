#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what it holds: the
# program, the launcher, the icon at every size, the AppStream metadata, the copyright
# file, the changelog and the manual pages, the control fields, and that its
# dependencies name the package of every library the program links. Then lintian must
# find neither an error nor a warning in it.
# QT_MAJOR is the Qt the program was built with (5 or 6).
# Usage: check_package.sh CPACK BUILD_FOLDER VERSION APP_ID QT_MAJOR ICON_SIZE...
set -euo pipefail
readonly skip=77
cpack=$1 build=$2 version=$3 id=$4 qt=$5
shift 5

for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog objdump lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages dpkg-dev, binutils and lintian)"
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
    usr/share/doc/truth-tables/copyright
    usr/share/doc/truth-tables/changelog.gz
    usr/share/man/man1/truth-tables.1.gz
    usr/share/man/ru/man1/truth-tables.1.gz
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

# Every library the program links must come with a package that Depends names. Which
# package holds a library differs between releases (libqt6core6 became libqt6core6t64),
# so it is asked of this machine's package database, where the build found the library.
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/truth-tables
# The package database knows a library under /lib or /usr/lib, however merged /usr links them.
owner() {
    local path=$1 other
    case $path in
        /usr/*) other=${path#/usr} ;;
        *) other=/usr$path ;;
    esac
    dpkg-query -S "$path" 2>/dev/null || dpkg-query -S "$other" 2>/dev/null || true
}
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "the program in the package links no library: objdump -p found no NEEDED entry"
grep -qx "libQt${qt}Widgets\\.so\\.$qt" <<<"$needed" || fail "the program does not link Qt $qt Widgets: $(echo $needed)"
! grep -q "^libQt$((11 - qt))" <<<"$needed" || fail "the program links Qt $((11 - qt)) besides Qt $qt: $(echo $needed)"
libraries=0
while read -r library path; do
    grep -qx "$library" <<<"$needed" || continue
    libraries=$((libraries + 1))
    # "libqt6core6t64:amd64: /usr/lib/x86_64-linux-gnu/libQt6Core.so.6"
    package=$(owner "$path" | head -n 1 | cut -d: -f1)
    if [ -z "$package" ]; then
        fail "$library ($path) belongs to no installed Debian package"
    elif ! grep -qx "$package" <<<"$depends"; then
        fail "Depends does not name $package, which holds $library: $(field Depends)"
    fi
done < <(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }')
[ "$libraries" -eq "$(wc -l <<<"$needed")" ] ||
    fail "ldd resolved $libraries of the $(wc -l <<<"$needed") libraries the program links: $(echo $needed)"

# On a Wayland desktop without XWayland the program needs Qt's Wayland plugin.
wayland=$([ "$qt" = 5 ] && echo qtwayland5 || echo qt6-wayland)
field Recommends | grep -qw "$wayland" || fail "Recommends does not name $wayland: $(field Recommends)"

# The changelog's newest entry is this package: its version, signed by its maintainer.
# (lintian reads the changelog of a binary package without comparing the two.)
changelog=$work/root/usr/share/doc/truth-tables/changelog.gz
if [ -f "$changelog" ]; then
    gzip -dc "$changelog" >"$work/changelog"
    entry() { dpkg-parsechangelog -l "$work/changelog" -S "$1"; }
    [ "$(entry Version)" = "$version" ] || fail "the changelog's newest entry is version '$(entry Version)', not $version"
    [ "$(entry Maintainer)" = "$(field Maintainer)" ] ||
        fail "the changelog's newest entry is signed by '$(entry Maintainer)', the package's Maintainer is '$(field Maintainer)'"
fi

# lintian as a packager runs it: any error or warning fails, info tags are shown only.
# A tag may be overridden only with the reason written in a comment above it.
overrides=$work/root/usr/share/lintian/overrides/truth-tables
if [ -f "$overrides" ]; then
    while read -r line; do
        fail "lintian override without a reason above it: $line"
    done < <(awk '/^[[:space:]]*$/ { reason = 0; next }
                  /^[[:space:]]*#/ { reason = 1; next }
                  !reason' "$overrides")
fi
lintian --version
status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v 'running with root privileges is not recommended' "$work/lintian" || true
if [ $status -ne 0 ] || grep -qE '^[EW]: ' "$work/lintian"; then
    fail "lintian found errors or warnings (exit status $status)"
fi

if [ $failures -gt 0 ]; then
    echo "package contents:"
    cat "$work/contents"
    exit 1
fi
echo "$(basename "$deb"): ${#expected[@]} files checked, Depends: $(field Depends)"
