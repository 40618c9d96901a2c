#!/usr/bin/env bash
# Load test of query-service on loopback: starts the service on a free 127.0.0.1 port with its
# default limits, first times single requests while --idle connections sit open sending nothing,
# then sends the poets-of-a-dynasty query a fixed number of times from --threads client threads
# (bounded in time too), prints requests per second and latency percentiles, and stops the service.
#
#   scripts/load_test_service.sh [--db FILE] [--requests 2000] [--seconds 30] [--threads 4]
#                                [--workers 4] [--idle 80] [--dynasty 7] [--client keepalive|program]
# Without --db it uses <build>/bin/query-service.db (service/build_poem_db.sh makes it) or, when
# that is missing, a database built from the committed seed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NW_BUILD_DIR:-$root/build}"
db="" requests=2000 seconds=30 threads=4 workers=4 idle=80 dynasty=7 client=keepalive
while [ $# -gt 0 ]; do
  case "$1" in
    --db) db="$2" ;;
    --requests) requests="$2" ;;
    --seconds) seconds="$2" ;;
    --threads) threads="$2" ;;
    --workers) workers="$2" ;;
    --idle) idle="$2" ;;
    --dynasty) dynasty="$2" ;;
    --client) client="$2" ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done

tmp="$(mktemp -d)"
service_pid=""
cleanup() {
  if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

if [ -z "$db" ]; then
  db="$build/bin/query-service.db"
  if [ ! -f "$db" ]; then
    db="$tmp/seed.db"
    "$build/bin/query-service" build-db --from "$root/service/seed/poems.tsv" --to "$db" >/dev/null
  fi
fi

"$build/bin/query-service" --listen 127.0.0.1:0 --db "$db" --workers "$workers" >"$tmp/out" 2>"$tmp/log" &
service_pid=$!
for _ in $(seq 100); do
  grep -q "listening on" "$tmp/out" 2>/dev/null && break
  sleep 0.1
done
port="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$tmp/out")"
[ -n "$port" ] || { echo "query-service did not start:" >&2; cat "$tmp/log" >&2; exit 1; }

echo "database: $db ($(du -h "$db" | cut -f1))"
timeout $((seconds + 30)) "$build/bench/query-load" --port "$port" --threads "$threads" --requests "$requests" \
  --seconds "$seconds" --dynasty "$dynasty" --client "$client" --idle "$idle"
