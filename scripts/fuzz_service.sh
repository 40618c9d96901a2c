#!/usr/bin/env bash
# Runs route-fuzz against query-service built with AddressSanitizer and UndefinedBehaviorSanitizer,
# on 127.0.0.1, and fails on any sanitizer report or when the service stops answering.
# Usage: scripts/fuzz_service.sh [REQUESTS] [SECONDS]
#   NW_BUILD_DIR      the ordinary build (route-fuzz is built there); default build
#   NW_SAN_BUILD_DIR  the sanitizer build (only query-service is built there); default build-asan
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
requests="${1:-100000}"
seconds="${2:-1800}"
build="${NW_BUILD_DIR:-$root/build}"
san="${NW_SAN_BUILD_DIR:-$root/build-asan}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$san/build.ninja" ]; then
  # Without the shared precompiled headers, so this build also shows a file missing an include.
  cmake -S "$root" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNW_BUILD_GUI=OFF "${launcher[@]}" \
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
    "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$san" --target query-service -j "${NW_JOBS:-2}"
cmake --build "$build" --target route-fuzz -j "${NW_JOBS:-2}"

work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$san/bin/query-service" build-db --from "$root/service/seed/poems.tsv" --to "$work/poems.db" >/dev/null
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
"$san/bin/query-service" --listen 127.0.0.1:0 --db "$work/poems.db" --names-db "$san/bin/data/data.dll" \
  >"$work/out.txt" 2>"$work/log.txt" &
pid=$!
for _ in $(seq 1 100); do
  grep -q 'listening on' "$work/out.txt" && break
  sleep 0.1
done
port="$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/out.txt" | head -n 1)"
[ -n "$port" ] || { cat "$work/log.txt" >&2; echo "fuzz_service: the service did not start" >&2; exit 1; }

status=0
"$build/bench/route-fuzz" --port "$port" --requests "$requests" --seconds "$seconds" --threads 4 || status=$?
kill -TERM "$pid"
wait "$pid" || status=$?
pid=""
if grep -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/log.txt" >"$work/reports.txt"; then
  grep -B2 -A30 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/log.txt" | head -n 80 >&2
  echo "fuzz_service: sanitizer reports: $(wc -l <"$work/reports.txt")" >&2
  exit 1
fi
echo "fuzz_service: service log $(wc -l <"$work/log.txt") lines, no sanitizer report; exit status $status"
exit "$status"
