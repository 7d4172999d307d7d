#!/usr/bin/env bash
# Builds the quiz with its tests and runs the whole suite headless. Takes Qt 6 where Debian
# has it, else Qt 5.15; QT_MAJOR_VERSION=5 or 6 chooses.
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# The project's own check: here a warning is an error.
build_project -DBUILD_TESTING=ON -DTT_WARNINGS_AS_ERRORS=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
