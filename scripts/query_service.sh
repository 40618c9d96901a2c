#!/usr/bin/env bash
# Starts or stops the local query service the program talks to (poetry mode, update check).
#   scripts/query_service.sh start   build the poem database if missing, start on 127.0.0.1:8766
#   scripts/query_service.sh stop    stop the instance this script started
# The database is built from the chinese-poetry corpus (npm); when that cannot be fetched, from the
# committed seed list. Log: <build>/query-service.log; pid: <build>/query-service.pid.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NW_BUILD_DIR:-$root/build}"
db="$build/bin/query-service.db"
pidfile="$build/query-service.pid"
listen="${NW_QUERY_SERVICE_LISTEN:-127.0.0.1:8766}"

running() { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

case "${1:-}" in
  start)
    if running; then echo "query-service already running (pid $(cat "$pidfile"))"; exit 0; fi
    if [ ! -f "$db" ]; then
      bash "$root/service/build_poem_db.sh" --out "$db" || {
        echo "the corpus could not be fetched; using the seed poems" >&2
        bash "$root/service/build_poem_db.sh" --seed --out "$db"
      }
    fi
    "$build/bin/query-service" --listen "$listen" --db "$db" >>"$build/query-service.log" 2>&1 &
    echo $! >"$pidfile"
    sleep 0.3
    if ! running; then echo "query-service did not start; see $build/query-service.log" >&2; exit 1; fi
    echo "query-service running on $listen (pid $(cat "$pidfile"))"
    ;;
  stop)
    if running; then kill "$(cat "$pidfile")"; fi
    rm -f "$pidfile"
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
