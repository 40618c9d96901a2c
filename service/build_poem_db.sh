#!/usr/bin/env bash
# Builds the query service's poem database from the npm package chinese-poetry, converted to
# simplified characters with OpenCC. The package lives in service/work/ (git-ignored); nothing of
# the corpus is committed.
#
#   service/build_poem_db.sh [--seed] [--out FILE | FILE]
#     --seed     build from the committed seed list instead (no network needed)
#     --out      where the database goes (default: <build>/bin/query-service.db)
# Environment: NW_BUILD_DIR (default build/), NW_UPDATE_NEWEST / NW_UPDATE_ADDRESS for the sys rows.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NW_BUILD_DIR:-$root/build}"
work="$root/service/work"
out="$build/bin/query-service.db"
seed=0
version="2.0.1"
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=1; shift ;;
    --out) out="$2"; shift 2 ;;
    -*) echo "usage: $0 [--seed] [--out FILE | FILE]" >&2; exit 2 ;;
    *) out="$1"; shift ;;
  esac
done

tool="$build/bin/query-service"
[ -x "$tool" ] || { echo "build query-service first (scripts/build.sh)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"

if [ "$seed" = 1 ]; then
  "$tool" build-db --from "$root/service/seed/poems.tsv" --to "$out"
  exit 0
fi

command -v opencc >/dev/null || { echo "opencc is missing (scripts/deps.sh installs it)" >&2; exit 1; }
command -v npm >/dev/null || { echo "npm is missing" >&2; exit 1; }
start=$(date +%s)
mkdir -p "$work/npm"
dist="$work/npm/node_modules/chinese-poetry/dist"
if [ ! -d "$dist" ]; then
  echo "installing chinese-poetry@$version into $work/npm"
  npm install --prefix "$work/npm" --no-audit --no-fund --ignore-scripts --no-save "chinese-poetry@$version" >/dev/null
fi
echo "converting the corpus"
# One stream: the corpus read, converted to simplified characters, fitted to GBK (a character GBK
# lacks, often a simplified form OpenCC made, gets the GBK character it stands for, else □) and
# stored, each stage on the lines the one before has finished (the conversion is the slowest).
# build-db writes a temporary file and renames it when complete.
python3 "$root/service/corpus_to_tsv.py" "$dist" | opencc -c t2s.json --noflush 1 |
  python3 "$root/service/fit_gbk.py" | "$tool" build-db --from /dev/stdin --to "$out"
end=$(date +%s)
echo "built $out: $(du -h "$out" | cut -f1) in $((end - start)) s"
