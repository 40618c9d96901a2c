#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test with ctest. The core's independence from Qt
# is checked within this one build (tests layering_check, core_without_qt,
# core_configures_without_qt; see cmake/CoreWithoutQt.cmake). NW_CORE_BUILD=1 also builds the core
# alone (-DNW_BUILD_GUI=OFF, no benchmarks) into ${NW_CORE_BUILD_DIR:-build-core} and runs its tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
build="${NW_BUILD_DIR:-$root/build}"
(cd "$build" && ctest --output-on-failure -j 2 "$@")
if [ "${NW_CORE_BUILD:-0}" = 1 ]; then
  core="${NW_CORE_BUILD_DIR:-$root/build-core}"
  NW_BUILD_DIR="$core" bash "$root/scripts/build.sh" -DNW_BUILD_GUI=OFF -DNW_BUILD_BENCH=OFF
  (cd "$core" && ctest --output-on-failure -j 2 "$@")
fi
