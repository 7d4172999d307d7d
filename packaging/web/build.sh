#!/usr/bin/env bash
# Builds the quiz for web browsers (WebAssembly), from nothing, with Debian 13's packages only.
#
#   packaging/web/build.sh [-DNAME=VALUE...]
#
# 1. on a machine that is not Debian 13, runs itself in a Debian 13 chroot made by
#    .ci/debian-chroot (needs root there); on Debian 13 it runs as it is;
# 2. installs what is missing (Debian's emscripten, Qt 6 host tools, CMake, Ninja, fonts);
# 3. builds a small static Qt for WebAssembly from Debian's own qt6-base source, of the
#    version apt offers, into a cache folder outside the tree ($TT_WEB_QT_CACHE, by default
#    ~/.cache/truth-tables/web-qt), used again while intact;
# 4. builds the program into build-web/ ($TT_WEB_BUILD; the given -D options are passed on)
#    and makes the folder a school puts on a web server, build-web/site/, and its zip,
#    build-web/truth-tables-VERSION-web.zip; and the quiz as one file that opens from a USB
#    stick or a shared folder without a server, build-web/truth-tables-VERSION.html.
set -euo pipefail
cd "$(dirname "$0")/../.."
readonly source_root=$PWD
. tools/ensure-packages.sh
. tools/apt-mirror.sh

die() { echo "web build: $*" >&2; exit 1; }

readonly cache=${TT_WEB_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/truth-tables/web-qt}
readonly build=${TT_WEB_BUILD:-build-web}
readonly qt_source_package=qt6-base
jobs=$(nproc)

# Debian 13's emscripten and Qt are the ones this build is made with; elsewhere it runs in a
# Debian 13 chroot, with this tree and the cache mounted at their own paths.
if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" != trixie ]; then
    [ -z "${TT_WEB_IN_CHROOT:-}" ] || die "the chroot is not Debian 13"
    [ "$(id -u)" -eq 0 ] || die "this is not Debian 13: the build runs in a Debian 13 chroot, which needs root"
    ensure_packages debootstrap
    .ci/debian-chroot make trixie
    exec .ci/debian-chroot run trixie "$cache" -- \
        env TT_WEB_IN_CHROOT=1 TT_WEB_QT_CACHE="$cache" TT_WEB_BUILD="$build" packaging/web/build.sh "$@"
fi

ensure_packages "${WEB_BUILD_PACKAGES[@]}"

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)

# Qt's WebAssembly build finds emscripten through an emsdk folder: EMSDK/.emscripten names
# the emscripten folder inside it, which here is a link to Debian's.
readonly emsdk=$cache/emsdk
make_emsdk_folder() {
    rm -rf "$emsdk"
    mkdir -p "$emsdk/upstream"
    ln -s /usr/share/emscripten "$emsdk/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
}
export EMSDK=$emsdk

# A static Qt with what the quiz uses: Core, Gui, Widgets and the wasm platform plugin, with
# Qt's own zlib, libpng, FreeType, HarfBuzz and PCRE2 built in. OpenGL stays, as the wasm
# platform plugin of Qt 6.8 needs it. Threads are off (Qt's default for WebAssembly), so a
# modal message box runs its own event loop with asyncify.
qt_options=(
    -platform wasm-emscripten -static -release -nomake tests -nomake examples
    -no-dbus -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-testlib -no-feature-xml -no-feature-jpeg -no-feature-gif -no-feature-ico
    -no-feature-pdf -no-feature-textodfwriter -no-feature-sessionmanager
)

stamp_text() {
    printf 'qt6-base %s\nemscripten %s\n' "$qt_version" "$emscripten_version"
    printf 'option %s\n' "${qt_options[@]}"
}

readonly prefix=$cache/qt
cached_qt_intact() {
    [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$(stamp_text)" ] &&
        [ -f "$emsdk/.emscripten" ] && [ -f "$prefix/lib/libQt6Widgets.a" ] &&
        [ -f "$prefix/plugins/platforms/libqwasm.a" ] && [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] &&
        [ -f "$prefix/debian-copyright" ]
}

build_qt() {
    local work=$cache/work start=$SECONDS source
    echo "Qt for WebAssembly: building qt6-base $qt_version with emscripten $emscripten_version into $prefix"
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"
    make_emsdk_folder
    fetch_source_package "$qt_source_package" "$qt_version" "$work/source" "$cache/apt" "$cache/apt.log"
    source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name "$qt_source_package-*" | head -n 1)
    [ -n "$source" ] || die "the qt6-base source was not unpacked"
    mkdir -p "$work/build"
    # The host tools (moc, rcc, uic) are Debian's, of the same version.
    (cd "$work/build" && "$source/configure" -prefix "$prefix" -qt-host-path /usr "${qt_options[@]}" \
        -- -G Ninja -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake") \
        >"$cache/configure.log" 2>&1 ||
        { tail -n 40 "$cache/configure.log" >&2; die "configuring Qt failed (whole log: $cache/configure.log)"; }
    cmake --build "$work/build" --parallel "$jobs" >"$cache/build.log" 2>&1 ||
        { grep -E 'error|Error' "$cache/build.log" | head -n 30 >&2; die "building Qt failed (whole log: $cache/build.log)"; }
    cmake --install "$work/build" >"$cache/install.log" 2>&1 || die "installing Qt failed"
    # Debian's record of Qt's licences, for the site's licence folder.
    cp "$source/debian/copyright" "$prefix/debian-copyright"
    rm -rf "$work"
    stamp_text >"$prefix/.stamp"
    cached_qt_intact || die "the new Qt for WebAssembly does not pass its own check"
    echo "Qt for WebAssembly: built in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
}

mkdir -p "$cache"
# One build of the cached Qt at a time.
exec 9>"$cache/.lock"
flock 9
if cached_qt_intact; then
    echo "Qt for WebAssembly: the cached build in $prefix is intact, used again"
else
    build_qt
fi
flock -u 9
[ "${TT_WEB_QT_ONLY:-}" != 1 ] || exit 0

# The program, the same sources as on the desktop, with Qt's toolchain file, which loads
# emscripten's. Debian's Qt leaves the platform plugin out of static programs unless told.
start=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$build" --parallel "$jobs"
echo "Web program: $build/bin/truth-tables.wasm, built in $((SECONDS - start)) s"

# The icon, drawn by the windows' own icon code with a tool built for this machine (the
# Windows build's icon tool: an .ico is what every browser takes as a page's icon).
make_icon() {
    local tool_build=$build/host-tools/icon
    cmake -S packaging/windows/icon -B "$tool_build" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build "$tool_build" --parallel "$jobs" >/dev/null &&
        QT_QPA_PLATFORM=offscreen "$tool_build/render_windows_icon" "$1" 16 24 32 48 64 256
}

# The folder a school puts on its web server, and its zip: the page, the program, Qt's
# loader, the icon, the licences, and the large files precompressed beside themselves for a
# server that sends them as they are (.br, .gz).
make_site() {
    local version site name zip file size start=$SECONDS
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    [ -n "$version" ] || die "no version in $build/CMakeCache.txt"
    name=truth-tables-$version-web
    site=$build/site
    zip=$build/$name.zip
    rm -rf "$site" "$zip" "$build/package"
    mkdir -p "$site/licenses"
    cp "$build/bin/truth-tables.js" "$build/bin/truth-tables.wasm" "$build/bin/qtloader.js" \
        packaging/web/page.js packaging/web/page.css "$site/"
    sed -e "s/@VERSION@/$version/" -e "s/@WASM_SIZE@/$(stat -c %s "$site/truth-tables.wasm")/" \
        packaging/web/index.html >"$site/index.html"
    make_icon "$site/truth-tables.ico" || die "drawing the icon failed"

    cp LICENSE "$site/licenses/LICENSE.txt"
    local entry
    for entry in Qt:$prefix/debian-copyright Liberation-fonts:/usr/share/doc/fonts-liberation/copyright \
                 Emscripten:/usr/share/doc/emscripten/copyright LGPL-3:/usr/share/common-licenses/LGPL-3 \
                 GPL-3:/usr/share/common-licenses/GPL-3; do
        cp "${entry#*:}" "$site/licenses/${entry%%:*}.txt"
    done
    printf '%s\n' \
        "Qt ${qt_version%%+*} in truth-tables.wasm and qtloader.js is built, with no change of ours, from Debian's" \
        "source package $qt_source_package $qt_version (with Debian's patches), configured by" \
        "packaging/web/build.sh of this program's source. The C and C++ runtime and the JavaScript" \
        "around the program are those of Debian's emscripten $emscripten_version. The program brings" \
        "the Liberation Sans fonts of Debian's fonts-liberation $(dpkg-query -W -f='${Version}' fonts-liberation)." \
        >"$site/licenses/README.txt"

    for file in "$site/truth-tables.wasm" "$site/truth-tables.js" "$site/qtloader.js"; do
        brotli -k -f -q 11 "$file"
        gzip -k -f -9 -n "$file"
    done

    # The same quiz as one file, for a USB stick or a shared folder: it opens without a server.
    python3 packaging/web/single_file.py "$site" "$build/truth-tables-$version.html"

    mkdir -p "$build/package"
    cp -r "$site" "$build/package/$name"
    (cd "$build/package" && zip -q -r -9 -X "../${zip##*/}" "$name")
    rm -rf "$build/package"

    echo "Web site, made in $((SECONDS - start)) s: $site ($(du -sk "$site" | cut -f1) KB), $zip ($(stat -c %s "$zip") bytes)"
    echo "One-file quiz: $build/truth-tables-$version.html ($(stat -c %s "$build/truth-tables-$version.html") bytes)"
    for file in "$site/truth-tables.wasm" "$site/truth-tables.wasm.br" "$site/truth-tables.wasm.gz"; do
        size=$(stat -c %s "$file")
        printf '  %s  %s bytes (%s MiB)\n' "${file##*/}" "$size" "$(awk -v s="$size" 'BEGIN { printf "%.2f", s / 1048576 }')"
    done
}
make_site
