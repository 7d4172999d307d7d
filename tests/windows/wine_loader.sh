# Which Wine loader runs the programs of the Windows in $WINEPREFIX. Debian's `wine` is the
# 32-bit loader wherever 32-bit Wine is installed too: it starts a 64-bit program through
# another process, so the process started is not the program (whose id its X windows
# carry, and whose status the tests read), and `wine reg` is the 32-bit reg, which sees the
# 32-bit view of the registry. A 64-bit Windows is run with the 64-bit loader itself, as
# Debian's `wine` runs it where 64-bit Wine alone is installed.
# Sourced; WINEARCH, where set, names the Windows a prefix is to be made as.

# Sets $wine to the loader.
choose_wine_loader() {
    local arch=${WINEARCH:-} loader
    [ -n "$arch" ] || arch=$(sed -n 's/^#arch=//p' "$WINEPREFIX/system.reg" 2>/dev/null)
    wine=wine
    if [ "${arch:-win64}" = win64 ]; then
        for loader in wine64 /usr/lib/wine/wine64; do
            if command -v "$loader" >/dev/null; then
                wine=$(command -v "$loader")
                export WINELOADER=$wine
                return
            fi
        done
    fi
}
