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
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program and its tests needs.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev fonts-liberation)
# Window placement and the X11 window manager hints.
BUILD_PACKAGES+=(qt6-base-private-dev libxcb1-dev pkg-config)
# What the test suite, its validators and the benchmark need besides.
TEST_PACKAGES=(libbenchmark-dev strace desktop-file-utils appstream dpkg-dev file xvfb xauth dbus-daemon at-spi2-core)
# The real-display tests: window managers, a panel, a Wayland compositor, input and X tools.
TEST_PACKAGES+=(openbox xfwm4 xfconf tint2 weston xwayland qt6-wayland xdotool wmctrl x11-utils x11-xserver-utils dbus-bin)
# The screen reader a blind pupil hears the quiz with; pgrep, to run one Orca at a time.
TEST_PACKAGES+=(orca procps)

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
