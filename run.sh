#!/usr/bin/env bash
# Builds the quiz and opens it. Takes Qt 6 where Debian has it, else Qt 5.15;
# QT_MAJOR_VERSION=5 or 6 chooses.
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-packages.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No graphical display found (neither DISPLAY nor WAYLAND_DISPLAY is set): run ./run.sh from a desktop session." >&2
    exit 1
fi

ensure_packages "${BUILD_PACKAGES[@]}"
build_project -DBUILD_TESTING=OFF truth-tables
exec build/bin/truth-tables
