#!/usr/bin/env bash
# Installs what is needed, builds, and runs the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
build="${NW_BUILD_DIR:-$root/build}"
# Until the window exists: show what the engine says about an example name.
"$build/bin/namecli" char 王浩 || true
"$build/bin/namecli" grids 王浩 || true
