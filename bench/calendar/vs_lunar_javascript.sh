#!/usr/bin/env bash
# Side by side in one run: `namecli lunar -` over every day of 1901-02-19..2048-12-31 and
# `namecli pillars -` over 20,000 random moments of the same range, against lunar-javascript 1.7.7
# on node answering the same queries. Each is timed as a whole process, the two alternating, and
# the answers are compared. lunar-javascript is installed with npm into bench/work/ (git-ignored).
# Usage: bench/calendar/vs_lunar_javascript.sh [build folder] [rounds, default 5]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-${NW_BUILD_DIR:-$root/build}}"
rounds="${2:-5}"
work="$root/bench/work/calendar"
mkdir -p "$work"
if [ ! -d "$work/node_modules/lunar-javascript" ]; then
  (cd "$work" && npm install --no-save --no-audit --no-fund lunar-javascript@1.7.7 >/dev/null)
fi
[ -x "$build/bin/namecli" ] || { echo "build namecli first: $build/bin/namecli" >&2; exit 1; }
NODE_PATH="$work/node_modules" python3 - "$build/bin/namecli" "$root/bench/calendar/lunar_javascript_run.js" \
  "$work" "$rounds" <<'PY'
import datetime, os, random, resource, statistics, subprocess, sys, time

namecli, js, work, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
day, last = datetime.date(1901, 2, 19), datetime.date(2048, 12, 31)
days = []
while day <= last:
    days.append(day.isoformat())
    day += datetime.timedelta(days=1)
rng = random.Random(20130204)
start = datetime.datetime(1901, 2, 19)
span = int((datetime.datetime(2048, 12, 31, 23, 59, 59) - start).total_seconds())
moments = [(start + datetime.timedelta(seconds=rng.randint(0, span))).strftime("%Y-%m-%d %H:%M:%S")
           for _ in range(20000)]

def run(cmd, path):
    """One whole process: (cpu seconds user+sys, wall seconds, output)."""
    with open(path, "rb") as stdin:
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        t0 = time.perf_counter()
        out = subprocess.run(cmd, stdin=stdin, stdout=subprocess.PIPE, check=True).stdout
        wall = time.perf_counter() - t0
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall, out

for name, queries in (("lunar", days), ("pillars", moments)):
    path = os.path.join(work, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(queries) + "\n")
    ours_cmd, theirs_cmd = [namecli, name, "-"], ["node", js, name]
    _, _, ours_out = run(ours_cmd, path)  # warm-up, and the answers to compare
    _, _, theirs_out = run(theirs_cmd, path)
    differ = sum(a != b for a, b in zip(ours_out.split(b"\n"), theirs_out.split(b"\n")))
    ours, theirs = [], []
    for _ in range(rounds):
        ours.append(run(ours_cmd, path)[:2])
        theirs.append(run(theirs_cmd, path)[:2])
    med = lambda xs, i: statistics.median(x[i] for x in xs)
    print(f"{name}: {len(queries)} queries, {differ} answers differ")
    for label, i in (("cpu", 0), ("wall", 1)):
        a, b = med(ours, i), med(theirs, i)
        print(f"  {label:4} median of {rounds}: namecli {a:.3f} s, lunar-javascript {b:.3f} s, ratio {b / a:.0f}x")
PY
