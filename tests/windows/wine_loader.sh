# Which Windows the tests of the Windows build run in, and which Wine loader runs its programs.
#
# The program is a 32-bit one, for every Windows from 7 to 11. Its tests run in a 32-bit
# Windows 7, the oldest it is made for, or with TT_WINDOWS_VERSION=win10 in a 64-bit
# Windows 10, which runs it as every 64-bit Windows runs a 32-bit program (in
# C:\Program Files (x86), its registry keys in the 32-bit view). Each Windows has a folder of
# its own in the build (windows_root).
#
# The loader: Debian's `wine`, the 32-bit loader where 32-bit Wine is installed, in either
# Windows; it runs a 32-bit program in the process it starts, so that process is the program
# (whose id its X windows carry, and whose status the tests read).
# Sourced.

# The Windows the tests run in: win7 or win10.
windows_version() { echo "${TT_WINDOWS_VERSION:-win7}"; }

# Whether the program runs in a 64-bit Windows (through WoW64).
on_wow64() { [ "$(windows_version)" = win10 ]; }

# The folder of the Windows prefixes of the build in BUILD: wine/ for Windows 7, wine-win10/
# for Windows 10.
windows_root() {
    if on_wow64; then
        echo "$1/wine-win10"
    else
        echo "$1/wine"
    fi
}

# The Windows that the test programs of the build in BUILD share (wine_run.sh,
# wine_session.sh); TT_WINEPREFIX names another.
test_prefix() { echo "${TT_WINEPREFIX:-$(windows_root "$1")/prefix}"; }

# Sets $wine to the loader, and $registry_view to reg's option for the registry view the
# program's installer writes in: the 32-bit one (a 32-bit Windows has no other).
choose_wine_loader() {
    wine=wine registry_view=/reg:32
}
