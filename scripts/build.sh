#!/usr/bin/env bash
# Configures and builds into ${NW_BUILD_DIR:-build}. Extra arguments go to cmake's configure step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NW_BUILD_DIR:-$root/build}"
launcher=()
# A compiler cache pays off only once it holds something: on a fresh machine (as in CI) an empty
# cache only adds its own hashing and storing to every compile (a clean build here: 8½ min with
# it, 6 without). So it is used when NW_CCACHE=1 or when the cache already holds files.
use_ccache=0
if command -v ccache >/dev/null; then
  if [ "${NW_CCACHE:-}" = 1 ]; then use_ccache=1
  elif [ "${NW_CCACHE:-}" != 0 ] && [ "$(ccache --print-stats 2>/dev/null | awk '$1 == "files_in_cache" {print $2}')" -gt 0 ] 2>/dev/null; then
    use_ccache=1
  fi
fi
if [ "$use_ccache" = 1 ]; then
  # Paths relative to the checkout, so clones and worktrees share one cache. Depend mode takes
  # the compiler's own dependency list rather than running the preprocessor a second time.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
else
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${NW_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@"
cmake --build "$build" -j "${NW_JOBS:-2}"
