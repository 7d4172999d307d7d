# Installs the Debian packages that are missing, or says which ones and stops.
# Sourced by run.sh and test.sh.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "Missing Debian packages: ${missing[*]}. Install them as root: apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing missing Debian packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program and its tests needs.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev fonts-liberation)
# Window placement and the X11 window manager hints.
BUILD_PACKAGES+=(qt6-base-private-dev libxcb1-dev pkg-config)
# What the test suite, its validators and the benchmark need besides.
TEST_PACKAGES=(libbenchmark-dev strace desktop-file-utils appstream dpkg-dev lintian file xvfb xauth dbus-daemon at-spi2-core)
# The real-display tests: window managers, a panel, a Wayland compositor, input and X tools.
TEST_PACKAGES+=(openbox xfwm4 xfconf tint2 weston xwayland qt6-wayland xdotool wmctrl x11-utils x11-xserver-utils dbus-bin)
# The screen reader a blind pupil hears the quiz with; pgrep, to run one Orca at a time.
TEST_PACKAGES+=(orca procps)
# The benchmark's desktop with many fonts (bench/count_instructions.sh): Debian's Noto set
# in truetype/noto, 2 400 faces, where each font the program asks for by a family that is
# not installed costs a search through them all.
TEST_PACKAGES+=(fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-noto-mono
                fonts-noto-color-emoji)

# Configures build/ with the given -D options and builds the given targets (all when
# none are named). Usage: build_project [-DNAME=VALUE...] [TARGET...]
build_project() {
    local options=() targets=() argument
    for argument in "$@"; do
        case $argument in
            -D*) options+=("$argument") ;;
            *) targets+=("$argument") ;;
        esac
    done
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
    [ ${#targets[@]} -gt 0 ] && targets=(--target "${targets[@]}")
    cmake --build build -j"$(nproc)" "${targets[@]}"
}

# The Windows build (packaging/windows/build.sh): MinGW-w64, Debian's Qt for its host tools
# (moc, rcc, uic of the same version), its source through apt, GoogleTest's source copy.
WINDOWS_BUILD_PACKAGES=(cmake make ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 perl
                        qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgtest-dev dpkg-dev)
# The icon tool, built for the build machine with its Qt; the installer and the zip.
WINDOWS_BUILD_PACKAGES+=(g++ libgl-dev nsis zip)
# Running the Windows build's tests: Wine (64-bit) on a virtual X server with a window manager
# and a panel, X tools, and the fonts that stand in for Arial.
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xauth openbox tint2 xdotool wmctrl x11-utils x11-xserver-utils fonts-liberation)
# The installer and portable-folder tests: the zip unpacked, shortcuts read.
WINDOWS_TEST_PACKAGES+=(unzip python3)
