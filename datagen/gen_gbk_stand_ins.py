#!/usr/bin/env python3
"""Writes the GBK stand-ins the poem library uses for characters GBK lacks.

  data/gbk_stand_ins.tsv   char<TAB>stand-in<TAB>where it comes from

The program speaks GBK; a poem text holding a character GBK lacks would show "?". Two kinds of such
characters reach the library: the simplified forms OpenCC makes of traditional characters GBK has
(讌 -> 䜩, 鸂鶒 -> 㶉𫛶), and rare characters the corpus has in the first place (荼䕷). The stand-in is
  opencc          the GBK character that OpenCC's t2s turns into it: the text's own character
                  before the conversion (where several do, the one Unihan names its traditional
                  form, else a GB2312 one, else the lowest code point);
  kSimplifiedVariant, kTraditionalVariant, kSemanticVariant, kZVariant, kSpecializedSemanticVariant,
  kCompatibilityVariant
                  else the first of the character's Unihan variants, in that order, that GBK has
                  (a GB2312 one first); then a variant of its simplified or traditional form.
A character with none is left out; the library shows it as □ (service/fit_gbk.py).

  python3 datagen/gen_gbk_stand_ins.py            rewrite the table
  python3 datagen/gen_gbk_stand_ins.py --check    exit 1 when the committed table differs
                                                  (--missing-ok: exit 77 where the sources are missing)

Sources (data/README.md): Unihan_Variants (Debian unicode-data), OpenCC's t2s (Debian opencc).
"""
import argparse
import bz2
import collections
import glob
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "data" / "gbk_stand_ins.tsv"
sys.path.insert(0, str(ROOT / "datagen"))
import gen_chardata  # noqa: E402  (the walk over GBK's two-byte codes)
UNIHAN_DIR = "/usr/share/unicode"
FIELDS = ["kSimplifiedVariant", "kTraditionalVariant", "kSemanticVariant", "kZVariant",
          "kSpecializedSemanticVariant", "kCompatibilityVariant"]


MISSING_OK = False


def missing(what):
    print(f"{what} (install Debian unicode-data and opencc: scripts/deps.sh unicode-data opencc)", file=sys.stderr)
    sys.exit(77 if MISSING_OK else 1)


def in_gbk(c):
    try:
        c.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def in_gb2312(c):
    try:
        c.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


def is_han(c):
    o = ord(c)
    return (0x3400 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF or 0x20000 <= o <= 0x3FFFF)


def variants():
    """({char: {field: [chars]}}, Unicode version)."""
    paths = glob.glob(os.path.join(UNIHAN_DIR, "Unihan_Variants.txt*"))
    if not paths:
        missing(f"no Unihan_Variants in {UNIHAN_DIR}")
    opener = bz2.open if paths[0].endswith(".bz2") else open
    out = collections.defaultdict(dict)
    version = "unknown"
    with opener(paths[0], "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("# Unicode version:"):
                version = line.split(":", 1)[1].strip()
            if not line.startswith("U+"):
                continue
            cp, field, value = line.rstrip("\n").split("\t")
            if field in FIELDS:
                out[chr(int(cp[2:], 16))][field] = [chr(int(m, 16)) for m in re.findall(r"U\+([0-9A-F]+)", value)]
    return out, version


def gbk_ideographs():
    """Every character of the GBK double-byte area that is a Han ideograph, in code order."""
    return [ch for _, ch in gen_chardata.gbk_double_byte() if is_han(ch)]


def opencc_t2s(chars):
    """OpenCC's t2s of each character, one per line, as the poem build runs it."""
    try:
        done = subprocess.run(["opencc", "-c", "t2s.json"], input="\n".join(chars) + "\n", capture_output=True,
                              text=True, check=True)
    except FileNotFoundError:
        missing("opencc not found")
    out = done.stdout.split("\n")
    if len(out) < len(chars) or any(len(o) != 1 for o in out[:len(chars)]):
        sys.exit("opencc did not answer one character a line")
    return out[:len(chars)]


def table():
    var, version = variants()
    prefer = lambda cs: sorted(cs, key=lambda c: (not in_gb2312(c), ord(c)))
    rows = {}
    # What the conversion makes of a GBK character and GBK lacks: back to the character it was.
    gbk = gbk_ideographs()
    made = collections.defaultdict(list)
    for t, s in zip(gbk, opencc_t2s(gbk)):
        if not in_gbk(s):
            made[s].append(t)
    for s, ts in made.items():
        named = [t for t in var.get(s, {}).get("kTraditionalVariant", []) if t in ts]
        rows[s] = ((named or prefer(ts))[0], "opencc")
    # Every other ideograph GBK lacks that has a variant GBK holds.
    for c in sorted(var, key=ord):
        if c in rows or in_gbk(c) or not is_han(c):
            continue
        found = None
        for field in FIELDS:
            cands = prefer(v for v in var[c].get(field, []) if v != c and in_gbk(v))
            if cands:
                found = (cands[0], field)
                break
        if not found:
            for field in ("kSimplifiedVariant", "kTraditionalVariant"):
                for v in var[c].get(field, []):
                    for g in FIELDS[2:]:
                        cands = prefer(w for w in var.get(v, {}).get(g, []) if w != c and in_gbk(w))
                        if cands and not found:
                            found = (cands[0], f"{field}>{g}")
        if found:
            rows[c] = found
    lines = ["# Generated by datagen/gen_gbk_stand_ins.py; do not edit. Sources: Unihan %s (Unicode License),"
             % version, "# OpenCC t2s (Apache 2.0). char<TAB>GBK stand-in<TAB>where it comes from"]
    lines += [f"{c}\t{s}\t{how}" for c, (s, how) in sorted(rows.items(), key=lambda kv: ord(kv[0]))]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--missing-ok", action="store_true")
    args = parser.parse_args()
    global MISSING_OK
    MISSING_OK = args.missing_ok
    text = table()
    if args.check:
        same = OUTPUT.exists() and OUTPUT.read_text(encoding="utf-8") == text
        print("up to date" if same else f"{OUTPUT} differs from what the sources give")
        return 0 if same else 1
    OUTPUT.write_text(text, encoding="utf-8")
    print(f"{text.count(chr(10)) - 2} stand-ins written to {OUTPUT}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
