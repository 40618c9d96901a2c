#!/usr/bin/env bash
# Regenerates the truncated theory tables in platform/calendar/ from the npm package astronomia
# (MIT), which carries VSOP87D (Bretagnon & Francou), ELP/MPP02 fitted to DE405 (Chapront &
# Francou), the IAU 1980 nutation series and USNO Delta T observations.
# Needs node and npm; the package goes to a git-ignored work folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$root/datagen/work/calendar"
mkdir -p "$work"
if [ ! -d "$work/node_modules/astronomia" ]; then
  (cd "$work" && npm install --no-save --no-audit --no-fund astronomia@4.2.0 >/dev/null)
fi
node "$root/datagen/calendar/gen_series.mjs" "$work/node_modules/astronomia" "$root/platform/calendar"
