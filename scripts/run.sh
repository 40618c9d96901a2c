#!/usr/bin/env bash
# Installs what is needed, builds, starts the query service on 127.0.0.1 in the background, prints
# the address of the web app it serves, and then starts the program pointed at it; the service
# stops when the program ends. Without a display the service keeps serving the web app until
# Ctrl-C (the window can still be had on a virtual screen:  xvfb-run -a scripts/run.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
build="${NW_BUILD_DIR:-$root/build}"
bin="$build/bin"

display=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then display=0; fi

listen="${NW_SERVICE_LISTEN:-127.0.0.1:8766}"
service_pid=""
stop_service() {
  if [ -n "$service_pid" ]; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
    service_pid=""
  fi
}
trap stop_service EXIT
trap 'exit 130' INT TERM

if [ -x "$bin/query-service" ]; then
  db="$bin/query-service.db"
  if [ ! -f "$db" ]; then
    # The full poem library when its builder is there, else the small committed seed.
    builder="${NW_POEM_DB_BUILDER:-$root/service/build_poem_db.sh}"
    if [ -x "$builder" ] && "$builder" "$db"; then
      :
    else
      echo "building the query service's poem database from the committed seed"
      "$bin/query-service" build-db --from "$root/service/seed/poems.tsv" --to "$db"
    fi
  fi
  "$bin/query-service" --listen "$listen" --db "$db" &
  service_pid=$!
  host="${listen%:*}"
  port="${listen##*:}"
  for _ in $(seq 50); do
    if (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; then break; fi
    if ! kill -0 "$service_pid" 2>/dev/null; then
      echo "query-service did not start; the program runs without it" >&2
      service_pid=""
      break
    fi
    sleep 0.1
  done
  export NW_QUERY_SERVICE_BASE="http://$listen/shujuku/"
  # The fortune tools ask the same service, unless pointed elsewhere.
  for service in NW_NAME_TEST_SERVICE NW_FORTUNE_SERVICE NW_PAIRING_SERVICE NW_ZODIAC_PAIRING_SERVICE NW_POEM_SERVICE; do
    if [ -z "${!service:-}" ]; then export "$service=http://$listen"; fi
  done
  if [ -z "${NW_KNOWLEDGE_SITE:-}" ]; then export NW_KNOWLEDGE_SITE="http://$listen"; fi
  if [ -n "$service_pid" ]; then
    echo "The web app: http://$listen/   (open it in a browser on this machine)"
  fi
else
  echo "query-service is not built; the program starts without the remote service" >&2
fi

if [ "$display" = 0 ]; then
  cat >&2 <<MSG
No display to show the window on: the query service keeps serving the web app until Ctrl-C.
For the window, run the program on a virtual screen:

  xvfb-run -a -s "-screen 0 1280x900x24" $root/scripts/run.sh

or take pictures of every page without a display:  bash $root/scripts/screenshot.sh
MSG
  if [ -n "$service_pid" ]; then
    wait "$service_pid" || true
    service_pid=""
    exit 0
  fi
  exit 1
fi

status=0
"$bin/nameworkbench" || status=$?
exit "$status"
