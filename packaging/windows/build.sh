#!/usr/bin/env bash
# Builds the Windows program on a Debian 12 machine, from nothing: one 32-bit program with
# Qt 5.15, for every Windows PC from 7 to 11, 32- and 64-bit.
#
#   packaging/windows/build.sh [-DNAME=VALUE...]
#
# (--x86, which once chose this build beside a 64-bit one, is still taken and changes nothing.)
#
# 1. installs what is missing (MinGW-w64 for i686, CMake, Ninja, Debian's Qt for the icon tool);
# 2. builds a small Qt 5.15 for Windows from Debian's own qtbase source, of the version apt
#    offers, and GoogleTest from Debian's source copy; both go into a cache folder outside the
#    tree ($TT_WINDOWS_QT_CACHE, by default ~/.cache/truth-tables/windows-qt) and are used
#    again while intact;
# 3. builds the program into build-windows/ ($TT_WINDOWS_BUILD; the given -D options are
#    passed on, e.g. -DBUILD_TESTING=ON -DTT_WARNINGS_AS_ERRORS=ON for the tests) and puts the
#    DLLs it needs beside it: build-windows/bin/truth-tables.exe runs as it is, on Windows or Wine;
# 4. packs the program with the DLLs it needs, stripped, for a school's PCs:
#    build-windows/truth-tables-VERSION-setup.exe, the installer (NSIS), and
#    build-windows/truth-tables-VERSION-portable.zip, one folder that runs from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
readonly source_root=$PWD
. tools/ensure-packages.sh
. tools/apt-mirror.sh

die() { echo "windows build: $*" >&2; exit 1; }

[ "${1:-}" != --x86 ] || shift
readonly triplet=i686-w64-mingw32
readonly cache=${TT_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/truth-tables/windows-qt}
readonly build=${TT_WINDOWS_BUILD:-build-windows}
readonly toolchain=packaging/windows/mingw-i686-toolchain.cmake
readonly qt_source_package=qtbase-opensource-src compiler_package=g++-mingw-w64-i686-posix
jobs=$(nproc)

ensure_packages "${WINDOWS_BUILD_PACKAGES[@]}"

# The Qt for Windows is built from the source of the Qt 5.15 apt offers here; it builds its
# own host tools (moc, rcc, uic).
qt_version=$(apt-cache policy libqt5core5a | awk '$1 == "Candidate:" { print $2 }')
[ -n "$qt_version" ] && [ "$qt_version" != "(none)" ] || die "apt offers no Qt 5 (libqt5core5a)"
gtest_version=$(dpkg-query -W -f='${Version}' libgtest-dev)
compiler_version=$($triplet-g++-posix -dumpversion)

# A Qt with what a Widgets program needs and no more: Core, Gui, Widgets and Test; the
# windows and offscreen platform plugins; zlib, libpng, FreeType, HarfBuzz and PCRE2 built
# in from Qt's own copies, so the DLL set needs nothing else. The program brings its own
# style and draws its pictures, so no style or image-format plugins. Direct2D stays: Qt 5's
# DirectWrite font engine, which it takes under high-DPI scaling, is built with it.
qt_options=(
    -opensource -confirm-license -release -shared -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-openssl -qt-zlib -qt-libpng -no-libjpeg -no-gif -no-ico
    -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent -no-feature-printer
    -no-style-windowsvista
    # Debian's source has no copy of the Wintab headers that tablet input needs.
    -no-feature-tabletevent
)

# What the cached Qt was made from: it is made anew when any of it changes.
stamp_text() {
    printf 'qtbase %s\ngoogletest %s\ncompiler %s %s\n' "$qt_version" "$gtest_version" "$triplet" "$compiler_version"
    printf 'option %s\n' "${qt_options[@]}"
    sha256sum <"$toolchain"
}

readonly prefix=$cache/qt
cached_qt_intact() {
    [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$(stamp_text)" ] &&
        [ -f "$prefix/bin/Qt5Widgets.dll" ] && [ -f "$prefix/bin/Qt5Test.dll" ] &&
        [ -f "$prefix/plugins/platforms/qwindows.dll" ] && [ -f "$prefix/plugins/platforms/qoffscreen.dll" ] &&
        [ -f "$prefix/debian-copyright" ] &&
        [ -f "$prefix/lib/cmake/Qt5/Qt5Config.cmake" ] && [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]
}

# Qt 5.15 with its own configure and qmake; it builds moc, rcc and uic for this machine too.
# Its mkspec calls the compiler without the -posix suffix: a folder of links first on PATH
# names the POSIX-threads one, whatever the machine's alternatives say.
configure_and_build_qt() {
    local source=$1 work=$2 tool
    mkdir -p "$work/compilers" "$work/build"
    for tool in gcc g++; do
        ln -s "$(command -v "$triplet-$tool-posix")" "$work/compilers/$triplet-$tool"
    done
    (
        export PATH=$work/compilers:$PATH
        cd "$work/build"
        "$source/configure" -xplatform win32-g++ -device-option CROSS_COMPILE="$triplet-" -prefix "$prefix" \
            "${qt_options[@]}" >"$cache/configure.log" 2>&1 ||
            { tail -n 40 "$cache/configure.log" >&2; die "configuring Qt failed (whole log: $cache/configure.log)"; }
        make -j"$jobs" >"$cache/build.log" 2>&1 ||
            { grep -E 'error|Error' "$cache/build.log" | head -n 30 >&2; die "building Qt failed (whole log: $cache/build.log)"; }
        make install >"$cache/install.log" 2>&1 || die "installing Qt failed"
    )
}

build_qt() {
    local work=$cache/work start=$SECONDS source
    echo "Qt for Windows: building qtbase $qt_version with MinGW-w64 $compiler_version ($triplet) into $prefix"
    # Installed in place: its toolchain file names the folder. The stamp, written last,
    # marks it whole.
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"
    fetch_source_package "$qt_source_package" "$qt_version" "$work/source" "$cache/apt" "$cache/apt.log"
    source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name "$qt_source_package-*" | head -n 1)
    [ -n "$source" ] || die "the qtbase source was not unpacked"
    configure_and_build_qt "$source" "$work"
    # Debian's record of Qt's licences, for the packages' licence folder.
    cp "$source/debian/copyright" "$prefix/debian-copyright"

    # GoogleTest for the core tests, from the copy Debian ships with libgtest-dev.
    cmake -S /usr/src/googletest -B "$work/googletest" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$source_root/$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >"$cache/googletest.log" 2>&1 &&
        cmake --build "$work/googletest" --parallel "$jobs" >>"$cache/googletest.log" 2>&1 &&
        cmake --install "$work/googletest" >>"$cache/googletest.log" 2>&1 ||
        { tail -n 30 "$cache/googletest.log" >&2; die "building GoogleTest failed"; }

    rm -rf "$work"
    stamp_text >"$prefix/.stamp"
    cached_qt_intact || die "the new Qt for Windows does not pass its own check"
    echo "Qt for Windows: built in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
}

# Where a DLL that a program needs is found: the Qt for Windows, then MinGW's runtime.
dll_folders=("$prefix/bin" "/usr/lib/gcc/$triplet/$compiler_version" "/usr/$triplet/lib")

# Prints the DLLs a Windows program or DLL imports by name.
imported_dlls() {
    $triplet-objdump -p "$1" | awk '/DLL Name:/ { print $3 }'
}

# Copies beside the programs of FOLDER every DLL they need, directly or through another,
# from the Qt for Windows and MinGW's runtime, and the platform plugins: `windows`, and
# `offscreen` for the tests. Windows' own DLLs are found on the system and not copied.
deploy_dlls() {
    local folder=$1 queue=() seen=" " file name found dir
    mkdir -p "$folder/platforms"
    cp -u "$prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
    if compgen -G "$folder/test_*.exe" >/dev/null; then
        cp -u "$prefix/plugins/platforms/qoffscreen.dll" "$folder/platforms/"
    fi
    queue=("$folder"/*.exe "$folder"/platforms/*.dll)
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        for name in $(imported_dlls "$file"); do
            case $seen in *" ${name,,} "*) continue ;; esac
            seen+="${name,,} "
            found=""
            for dir in "${dll_folders[@]}"; do
                [ -f "$dir/$name" ] && { found=$dir/$name; break; }
            done
            [ -n "$found" ] || continue  # one of Windows' own
            cp -u "$found" "$folder/"
            queue+=("$found")
        done
    done
}

mkdir -p "$cache"
# One build of the cached Qt at a time.
exec 9>"$cache/.lock"
flock 9
if cached_qt_intact; then
    echo "Qt for Windows: the cached build in $prefix is intact, used again"
else
    build_qt
fi
flock -u 9

# The program, the same sources as on Linux.
start=$SECONDS
# Qt 5 has no toolchain file of its own: MinGW's, with the Qt and GoogleTest folder as one
# more root to find Windows packages in.
qt_configuration=(-DCMAKE_TOOLCHAIN_FILE="$source_root/$toolchain" -DQT_MAJOR_VERSION=5
                  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix")
cmake -S . -B "$build" "${qt_configuration[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$build" --parallel "$jobs"
deploy_dlls "$build/bin"
echo "Windows program: $build/bin/truth-tables.exe, built in $((SECONDS - start)) s"

# The installer may be at most 10 MB and the zip 14 MB: a school copies them over its network.
readonly installer_limit=$((10 * 1024 * 1024)) zip_limit=$((14 * 1024 * 1024))

# The program's folder as it is installed or unpacked: the program and what it needs, and
# no test programs, QtTest or offscreen plugin. Then the installer and the zip made of it.
package_program() {
    local version name folder installer zip size start=$SECONDS
    version=$(sed -n 's/^!define TT_VERSION "\(.*\)"$/\1/p' "$build/windows-package.nsh")
    [ -n "$version" ] || die "no version in $build/windows-package.nsh"
    name=truth-tables-$version
    folder=$build/package/$name
    installer=$build/$name-setup.exe
    zip=$build/$name-portable.zip
    rm -rf "$build/package" "$installer" "$zip"
    mkdir -p "$folder"
    cp "$build/bin/truth-tables.exe" "$folder/"
    deploy_dlls "$folder"
    $triplet-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/platforms/*.dll
    # The licence travels with the program, in the line ends Windows' Notepad has always read.
    sed 's/$/\r/' LICENSE >"$folder/LICENSE.txt"
    # And the licences of what the folder holds besides the program, as Debian records them:
    # Qt (LGPL-3), GCC's runtime (GPL-3 with the runtime library exception), MinGW-w64's.
    mkdir -p "$folder/licenses"
    local entry qt_copyright=$prefix/debian-copyright qt_upstream=${qt_version%%+*}
    for entry in Qt:$qt_copyright GCC-runtime:/usr/share/doc/gcc-mingw-w64-base/copyright \
                 MinGW-w64:/usr/share/doc/mingw-w64-common/copyright LGPL-3:/usr/share/common-licenses/LGPL-3 \
                 GPL-3:/usr/share/common-licenses/GPL-3; do
        sed 's/$/\r/' "${entry#*:}" >"$folder/licenses/${entry%%:*}.txt"
    done
    printf '%s\r\n' \
        "Qt $qt_upstream in this folder is built, with no change of ours, from Debian's source package" \
        "$qt_source_package $qt_version (with Debian's patches), configured by packaging/windows/build.sh of this program's source." \
        "The GCC runtime and MinGW-w64 DLLs are those of Debian's $compiler_package $compiler_version." \
        >"$folder/licenses/README.txt"

    packaging/windows/make_installer.sh "$folder" "$build/windows-package.nsh" "$installer"
    (cd "$build/package" && zip -q -r -9 -X "../${zip##*/}" "$name")

    echo "Windows packages, made in $((SECONDS - start)) s from $(du -sk "$folder" | cut -f1) KB of files:"
    for file in "$installer" "$zip"; do
        size=$(stat -c %s "$file")
        printf '  %s  %s bytes (%s MB)\n' "$file" "$size" "$(awk -v s="$size" 'BEGIN { printf "%.1f", s / 1048576 }')"
    done
    [ "$(stat -c %s "$installer")" -le $installer_limit ] || die "the installer is larger than 10 MB"
    [ "$(stat -c %s "$zip")" -le $zip_limit ] || die "the zip is larger than 14 MB"
}
package_program
