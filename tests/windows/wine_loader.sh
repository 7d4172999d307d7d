# Which Windows the tests of a Windows build run in, and which Wine loader runs its programs.
#
# The Windows: a 64-bit Windows 10 for the 64-bit build. For the 32-bit build
# (TT_WINDOWS_ARCHITECTURE=x86), a 32-bit Windows 7, the oldest it is made for, or with
# TT_WINDOWS_VERSION=win10 a 64-bit Windows 10, which runs it as every 64-bit Windows runs a
# 32-bit program (in C:\Program Files (x86), its registry keys in the 32-bit view). Each
# Windows of a build has a folder of its own (windows_root).
#
# The loader: Debian's `wine` is the 32-bit loader wherever 32-bit Wine is installed too. It
# starts a 64-bit program through another process, so the process started is not the
# program (whose id its X windows carry, and whose status the tests read). A 64-bit
# program is therefore run by the 64-bit loader, as Debian's `wine` runs it where 64-bit
# Wine alone is installed, and a 32-bit one by the 32-bit loader, in either Windows.
# Sourced.

# The Windows the tests run in: win7 or win10.
windows_version() {
    if [ -n "${TT_WINDOWS_VERSION:-}" ]; then
        echo "$TT_WINDOWS_VERSION"
    elif [ "${TT_WINDOWS_ARCHITECTURE:-}" = x86 ]; then
        echo win7
    else
        echo win10
    fi
}

# Whether the program is a 32-bit one in a 64-bit Windows (which runs it through WoW64).
on_wow64() { [ "${TT_WINDOWS_ARCHITECTURE:-}" = x86 ] && [ "$(windows_version)" = win10 ]; }

# The folder of the Windows prefixes of the build in BUILD: wine/, or wine-win10/ for the
# 32-bit build's tests in a 64-bit Windows 10.
windows_root() {
    if on_wow64; then
        echo "$1/wine-win10"
    else
        echo "$1/wine"
    fi
}

# Sets TT_WINDOWS_ARCHITECTURE from a program's file: x86 for a 32-bit one (its PE header
# names the i386 machine, 0x014c).
export_program_architecture() {
    local header
    header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    if [ "$(od -An -tx1 -j$((header + 4)) -N2 "$1" | tr -d ' ')" = 4c01 ]; then
        export TT_WINDOWS_ARCHITECTURE=x86
    fi
}

# Sets $wine to the loader, and $registry_view to reg's option for the registry view the
# program's installer writes in.
choose_wine_loader() {
    local loader
    wine=wine registry_view=/reg:32
    [ "${TT_WINDOWS_ARCHITECTURE:-}" = x86 ] && return
    registry_view=/reg:64
    for loader in wine64 /usr/lib/wine/wine64; do
        if command -v "$loader" >/dev/null; then
            wine=$(command -v "$loader")
            export WINELOADER=$wine
            return
        fi
    done
}
