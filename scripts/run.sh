#!/usr/bin/env bash
# Installs what is needed, builds, starts the query service on 127.0.0.1 in the background, prints
# the address of the web app it serves, and then starts the program pointed at it; the service
# stops when the program ends. Arguments go to the program (--quit-after-start ends it once its
# window is up, which times the start). On first use the full poem library is built in the
# background while the service answers from the committed seed list, and the service moves to the
# library when it is ready. Without a display the service keeps serving the web app until Ctrl-C
# (the window can still be had on a virtual screen:  xvfb-run -a scripts/run.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
build="${NW_BUILD_DIR:-$root/build}"
bin="$build/bin"

display=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then display=0; fi

listen="${NW_SERVICE_LISTEN:-127.0.0.1:8766}"
host="${listen%:*}"
port="${listen##*:}"
service_pid=""
builder_pid=""
program_pid=""
stop_service() {
  if [ -n "$service_pid" ]; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
    service_pid=""
  fi
}
cleanup() {
  stop_service
  # The poem library builder has a process group of its own (setsid): stop all of it.
  if [ -n "$builder_pid" ]; then kill -- "-$builder_pid" 2>/dev/null || true; fi
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_service() {
  "$bin/query-service" --listen "$listen" --db "$1" &
  service_pid=$!
  for _ in $(seq 50); do
    if (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; then return 0; fi
    if ! kill -0 "$service_pid" 2>/dev/null; then
      echo "query-service did not start; the program runs without it" >&2
      service_pid=""
      return 1
    fi
    sleep 0.1
  done
}

if [ -x "$bin/query-service" ]; then
  db="$bin/query-service.db"
  if [ -f "$db" ]; then
    start_service "$db" || true
  else
    # First start: the service answers at once from the small committed seed while the full poem
    # library is built in the background; the program copes with either, and the service moves to
    # the full library when it is ready.
    seed_db="$bin/query-service.seed.db"
    "$bin/query-service" build-db --from "$root/service/seed/poems.tsv" --to "$seed_db" >/dev/null
    start_service "$seed_db" || true
    builder="${NW_POEM_DB_BUILDER:-$root/service/build_poem_db.sh}"
    if [ -x "$builder" ]; then
      log="$bin/poem-db-build.log"
      echo "building the full poem library in the background (log: $log); until then the service answers from the seed list"
      setsid "$builder" "$db" >"$log" 2>&1 &
      builder_pid=$!
    else
      cp "$seed_db" "$db"
    fi
  fi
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
  [ -n "$service_pid" ] || exit 1
else
  "$bin/nameworkbench" "$@" &
  program_pid=$!
fi
running() {
  if [ -n "$program_pid" ]; then kill -0 "$program_pid" 2>/dev/null; else [ -n "$service_pid" ] && kill -0 "$service_pid" 2>/dev/null; fi
}
# While the window is open (without a display: while the service runs): once the full library is
# built, the service is restarted on it (a request in that moment finds no answer, which the
# program shows as such). When the build fails, the seed list stays the service's database.
while running; do
  if [ -n "$builder_pid" ] && ! kill -0 "$builder_pid" 2>/dev/null; then
    if wait "$builder_pid" && [ -f "$db" ]; then
      stop_service
      start_service "$db" && echo "the query service now answers from the full poem library" || true
    else
      echo "the full poem library could not be built (see $log); the service keeps the seed list" >&2
      cp "$seed_db" "$db"
    fi
    builder_pid=""
  fi
  sleep 1
done
status=0
if [ -n "$program_pid" ]; then
  wait "$program_pid" || status=$?
  program_pid=""
fi
exit "$status"
