#!/usr/bin/env bash
# Builds the benchmark and runs it: start-up on the offscreen platform and on a private
# X server, every handler, the pictures. Options go to Google Benchmark, for example
#     bench/run.sh --benchmark_filter=startup
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/ensure-packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_project -DBUILD_TESTING=ON truth-tables-bench >/dev/null
exec build/bin/truth-tables-bench "$@"
