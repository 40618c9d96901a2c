#!/usr/bin/env bash
# Pictures of the web app at a phone's width (360 px) and a desktop's (1440 px), taken by headless
# Chromium against the built query-service on a free loopback port:
#   scripts/screenshot_web.sh [DIR]      (default /tmp/web-shots)
# NAME-WIDTH.png is the whole page, NAME-WIDTH-screen.png its first screen.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NW_BUILD_DIR:-$root/build}"
out="${1:-/tmp/web-shots}"
bash "$root/scripts/deps.sh"
cmake --build "$build" --target query-service
# Debian's python3, where python3-selenium is installed.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$root/tests/web/screenshots.py" "$build/bin/query-service" "$root/service/seed/poems.tsv" "$out"
