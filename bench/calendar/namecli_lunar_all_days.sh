#!/usr/bin/env bash
# Whole-process time of `namecli lunar -` over every day of 1901-02-19..2048-12-31 (54,000-odd
# queries; the moments of 1880-2079 come from the generated table).
# Usage: bench/calendar/namecli_lunar_all_days.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-${NW_BUILD_DIR:-$root/build}}"
days="$(mktemp)"
trap 'rm -f "$days"' EXIT
python3 - "$days" <<'PY'
import datetime, sys
d, last = datetime.date(1901, 2, 19), datetime.date(2048, 12, 31)
with open(sys.argv[1], "w") as f:
    while d <= last:
        f.write(d.isoformat() + "\n")
        d += datetime.timedelta(days=1)
PY
echo "queries: $(wc -l < "$days")"
TIMEFORMAT='whole process: %R s real, %U s user'
time "$build/bin/namecli" lunar - < "$days" > /dev/null
