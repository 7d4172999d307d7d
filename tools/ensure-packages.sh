# Installs the Debian packages that are missing, or says which ones and stops.
# Sourced by run.sh and test.sh.

# Runs a command as root: directly, through sudo, or not at all (then says what to run).
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Needs root: $*" >&2
        exit 1
    fi
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
installable() { [ -n "$(apt-cache policy "$1" 2>/dev/null | awk '$1 == "Candidate:" && $2 != "(none)" { print $2 }')" ]; }

apt_lists_read=""
read_apt_lists() {
    [ -n "$apt_lists_read" ] && return 0
    as_root apt-get update -qq
    apt_lists_read=1
}

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "Missing Debian packages: ${missing[*]}. Install them as root: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing missing Debian packages: ${missing[*]}"
    read_apt_lists
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

# The Qt the build takes, 5 or 6, into qt_major: the one QT_MAJOR_VERSION names; without it
# Qt 6 where Debian has it (installed or to be installed), else Qt 5.15, as on Debian 11.
choose_qt() {
    case ${QT_MAJOR_VERSION:-} in
        5 | 6) qt_major=$QT_MAJOR_VERSION; return 0 ;;
        "") ;;
        *) echo "QT_MAJOR_VERSION is '$QT_MAJOR_VERSION': 5 or 6" >&2; exit 1 ;;
    esac
    local attempt
    for attempt in 1 2; do
        if installed qt6-base-dev || installable qt6-base-dev; then
            qt_major=6; return 0
        elif installed qtbase5-dev || installable qtbase5-dev; then
            qt_major=5; return 0
        fi
        # Neither known: the package lists may not have been read yet.
        [ "$attempt" -eq 1 ] && read_apt_lists
    done
    echo "Neither Qt 6 (qt6-base-dev) nor Qt 5.15 (qtbase5-dev) is available from apt" >&2
    exit 1
}
choose_qt

# What building the program and its tests needs; Qt's private headers for window placement,
# and XCB for the X11 window manager hints.
BUILD_PACKAGES=(cmake make g++ libgl-dev libgtest-dev fonts-liberation libxcb1-dev pkg-config)
if [ "$qt_major" = 5 ]; then
    BUILD_PACKAGES+=(qtbase5-dev qtbase5-private-dev qttranslations5-l10n)
    QT_WAYLAND_PACKAGE=qtwayland5
else
    BUILD_PACKAGES+=(qt6-base-dev qt6-base-private-dev qt6-translations-l10n)
    QT_WAYLAND_PACKAGE=qt6-wayland
fi
# What the test suite, its validators and the benchmark need besides.
TEST_PACKAGES=(libbenchmark-dev strace desktop-file-utils appstream dpkg-dev lintian file xvfb xauth at-spi2-core)
# A private D-Bus session: Debian 12 and later split dbus-daemon and dbus-send out of dbus.
if installed dbus-bin || installable dbus-bin; then
    PRIVATE_BUS_PACKAGES=(dbus-daemon dbus-bin)
else
    PRIVATE_BUS_PACKAGES=(dbus)
fi
TEST_PACKAGES+=("${PRIVATE_BUS_PACKAGES[@]}")
# The real-display tests: window managers, a panel, a Wayland compositor, input and X tools.
TEST_PACKAGES+=(openbox xfwm4 xfconf tint2 weston xwayland "$QT_WAYLAND_PACKAGE" xdotool wmctrl x11-utils x11-xserver-utils)
# GNOME's and KDE's window managers, KDE's with its usual title bar (Breeze).
TEST_PACKAGES+=(mutter kwin-x11 kwin-style-breeze)
# The screen reader a blind pupil hears the quiz with; pgrep, to run one Orca at a time.
TEST_PACKAGES+=(orca procps)

# The benchmark (bench/), besides the test packages: callgrind, and a desktop with many fonts
# (bench/count_instructions.sh): Debian's Noto set in truetype/noto, 2 400 faces, where each
# font the program asks for by a family that is not installed costs a search through them all.
BENCH_PACKAGES=(valgrind fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-noto-mono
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
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_MAJOR_VERSION="$qt_major" "${options[@]}" >/dev/null
    [ ${#targets[@]} -gt 0 ] && targets=(--target "${targets[@]}")
    cmake --build build -j"$(nproc)" "${targets[@]}"
}

# The Windows build (packaging/windows/build.sh): MinGW-w64 for 32-bit Windows, Qt 5's Russian
# texts, Qt 5.15's source through apt (it builds its own host tools), GoogleTest's source copy.
# The web build (packaging/web/build.sh, on Debian 13): emscripten, Debian's Qt 6 for the host
# tools Qt for WebAssembly is built with and for the icon tool, Qt's Russian texts, the fonts
# the program brings along, the compressors.
WEB_BUILD_PACKAGES=(cmake ninja-build emscripten qt6-base-dev qt6-base-dev-tools qt6-translations-l10n dpkg-dev
                    g++ libgl-dev fonts-liberation brotli gzip zip)
# Its tests, on this machine: Debian's Chromium driven with Selenium, and Pillow for comparing
# the start screen with the desktop build's.
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium python3-pil)

WINDOWS_BUILD_PACKAGES=(cmake make ninja-build g++-mingw-w64-i686-posix binutils-mingw-w64-i686 perl
                        qttranslations5-l10n libgtest-dev dpkg-dev)
# The icon tool, built for the build machine with its Qt 6; the installer and the zip.
WINDOWS_BUILD_PACKAGES+=(g++ libgl-dev qt6-base-dev nsis zip)
# Running the Windows build's tests: Wine on a virtual X server with a window manager and a
# panel, X tools, and the fonts that stand in for Arial. 32-bit Wine comes from Debian's i386
# architecture (see ensure_i386_architecture), for a 32-bit Windows 7; 64-bit Wine runs a
# 64-bit Windows 10, where the program runs as every 64-bit Windows runs a 32-bit one.
# Installing wine32 may bring the machine's amd64 libraries up to the mirror's version, as
# both architectures must match.
WINDOWS_TEST_PACKAGES=(wine wine64 wine32:i386 xvfb xauth openbox tint2 xdotool wmctrl x11-utils x11-xserver-utils
                       fonts-liberation)
# The installer and portable-folder tests: the zip unpacked, shortcuts read, a session bus
# of their own.
WINDOWS_TEST_PACKAGES+=(unzip python3 "${PRIVATE_BUS_PACKAGES[@]}")

# Lets dpkg install i386 packages (32-bit Wine), and reads the package lists again when it
# could not before.
ensure_i386_architecture() {
    dpkg --print-foreign-architectures | grep -qx i386 && return 0
    echo "Adding the i386 architecture to dpkg, for 32-bit Wine"
    as_root dpkg --add-architecture i386
    apt_lists_read=""
}
