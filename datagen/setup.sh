#!/usr/bin/env bash
# Installs the sources of the character tables and regenerates data/chartable.inc and
# data/readings.inc (the readings from pinyin-pro's kept answers, datagen/readings/pinyin_pro.tsv).
#   datagen/setup.sh           regenerate
#   datagen/setup.sh --check   only tell whether the committed tables match the sources
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Unihan comes with unicode-data, the simplified/traditional dictionaries and opencc_dict with opencc.
bash "$root/scripts/deps.sh" unicode-data opencc
python3 "$root/datagen/gen_chardata.py" "$@"
python3 "$root/datagen/readings/gen_readings.py" "$@"
