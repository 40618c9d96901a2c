#!/usr/bin/env bash
# Regenerates the reference tables in tests/calendar/fixtures/ with the npm package
# lunar-javascript (MIT), an independent implementation of the Chinese calendar. The package goes
# to a git-ignored work folder; the test run needs neither node nor the network.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$root/datagen/work/calendar"
mkdir -p "$work"
if [ ! -d "$work/node_modules/lunar-javascript" ]; then
  (cd "$work" && npm install --no-save --no-audit --no-fund lunar-javascript@1.7.7 >/dev/null)
fi
NODE_PATH="$work/node_modules" node "$root/datagen/calendar/gen_fixture.js" "$root/tests/calendar/fixtures"
