#!/usr/bin/env python3
"""Makes the converted poem list fit GBK, the program's inner text: a filter between OpenCC and build-db.

Reads the poem list (UTF-8, "dynasty<TAB>poet<TAB>title<TAB>lines[<TAB>tag]") on standard input and
writes it to standard output with every character GBK lacks in the poet, title and lines replaced:
by its stand-in of data/gbk_stand_ins.tsv (the character the text had before OpenCC simplified it
into a form GBK lacks, or a variant GBK has), else by □, the usual mark of a character that cannot
be printed. An ideographic description (⿰言叟) is one such character, so it becomes one □. Without
this, each of them would show as "?". A poet's name gets stand-ins only: build-db tells poets apart
by name, and two names differing in characters without one (赵希㯝, 赵希𩇕) must not both become
赵希□.

  python3 service/fit_gbk.py [--count] < converted.tsv > fitted.tsv
    --count   also tell on standard error how many poets, titles and texts were changed, and how
              many titles keep a □
"""
import sys
from pathlib import Path

TABLE = Path(__file__).resolve().parent.parent / "data" / "gbk_stand_ins.tsv"
MISSING = "□"
# Ideographic description characters and how many parts each describes.
DESCRIBES = {chr(c): 2 for c in range(0x2FF0, 0x2FFC)}
DESCRIBES.update({"⿲": 3, "⿳": 3})


def stand_ins():
    out = {}
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            char, stand_in, _ = line.split("\t")
            out[char] = stand_in
    return out


def fits(c, cache={}):
    ok = cache.get(c)
    if ok is None:
        try:
            c.encode("gbk")
            ok = True
        except UnicodeEncodeError:
            ok = False
        cache[c] = ok
    return ok


def fit(text, table, mark=True):
    """The text with every character GBK lacks replaced; without mark, only those with a stand-in."""
    if text.isascii():
        return text
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c in DESCRIBES and mark:  # skip the description and the parts it describes
            need = 1
            while need and i < len(text):
                need += DESCRIBES.get(text[i], 0) - 1
                i += 1
            out.append(MISSING)
            continue
        out.append(c if fits(c) else table.get(c, MISSING if mark else c))
        i += 1
    return "".join(out)


def main():
    count = "--count" in sys.argv[1:]
    table = stand_ins()
    changed = [0, 0, 0]
    marked = 0
    out = sys.stdout
    for line in sys.stdin:
        fields = line.rstrip("\n").split("\t")
        for k in (1, 2, 3):
            if k < len(fields):
                fitted = fit(fields[k], table, mark=k != 1)
                if fitted != fields[k]:
                    changed[k - 1] += 1
                    fields[k] = fitted
        if len(fields) > 2 and MISSING in fields[2]:
            marked += 1
        out.write("\t".join(fields) + "\n")
    if count:
        print("changed: %d poets, %d titles, %d texts; titles with %s: %d" % (*changed, MISSING, marked),
              file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
