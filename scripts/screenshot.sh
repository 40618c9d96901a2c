#!/usr/bin/env bash
# Pictures of every page of the main window, every fun-tools page, ContactWindow and BusyPopup,
# drawn on a virtual X screen with the program's own skin and fonts. For looking at the layout;
# the pictures are not committed. Usage: scripts/screenshot.sh [OUTDIR]  (default build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NW_BUILD_DIR:-$root/build}"
out="${1:-$build/screenshots}"
if [ ! -x "$build/bin/nameworkbench-pictures" ]; then
  bash "$root/scripts/deps.sh"
  bash "$root/scripts/build.sh"
fi
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1280x900x24" "$build/bin/nameworkbench-pictures" "$out"
echo "pictures in $out"
