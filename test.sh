#!/usr/bin/env bash
# Builds the quiz with its tests and runs the whole suite headless.
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_project
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
