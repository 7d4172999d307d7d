#!/usr/bin/env bash
# Runs a Qt program as if a screen reader were listening: in a private D-Bus session
# whose AT-SPI accessibility bus is switched on, on a virtual X display. Only with such
# a bridge does Qt send the accessibility events a screen reader hears.
# Usage: with_accessibility_bus.sh PROGRAM [ARGUMENT...]
set -euo pipefail
readonly skip=77

if [ -z "${TT_IN_PRIVATE_SESSION:-}" ]; then
    for tool in dbus-run-session dbus-send xvfb-run xauth; do
        if ! command -v "$tool" >/dev/null; then
            echo "not run: $tool is not installed"
            exit $skip
        fi
    done
    if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
        echo "not run: the AT-SPI bus launcher is not installed (Debian package at-spi2-core)"
        exit $skip
    fi
    TT_IN_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

# The accessibility bus launcher, started by this session's bus, opens its bus in the bus's
# runtime folder: without one of this run's own, every launcher of the user listens on the
# one socket ~/.cache/at-spi/bus, which the bus of another test started later takes over
# (see private_session_services in tests/real_display/x_session.sh).
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.UpdateActivationEnvironment dict:string:string:XDG_RUNTIME_DIR,"$runtime" >/dev/null

# What a screen reader does when it starts: it switches the accessibility bus on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum "$@"
