#!/usr/bin/env bash
# Regenerates platform/calendar/moment_table.inc, the new moons and terms of 1880-2079 that the
# calendar reads at run time, from our own astronomy (platform/calendar/astronomy.cpp).
# Usage: datagen/calendar/make_moment_table.sh [--check]   (--check: exit 1 when the file differs)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${NW_BUILD_DIR:-$root/build}"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DNW_BUILD_GUI=OFF >/dev/null
cmake --build "$build" -j2 --target gen_moment_table >/dev/null
out="$root/platform/calendar/moment_table.inc"
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
"$build/bin/gen_moment_table" > "$tmp"
if [ "${1:-}" = "--check" ]; then
  cmp -s "$tmp" "$out" || { echo "moment_table.inc differs from the astronomy" >&2; exit 1; }
else
  cp "$tmp" "$out"
fi
