#!/usr/bin/env python3
"""Agreement of data/chartable.inc with public naming tables over the commonest given-name characters.

Not part of the build: it reads tables that are not committed (their sources are in data/README.md).

    python3 datagen/measure_agreement.py --names givenname.csv --goodgoodname full_wuxing_dict.py \\
        --kids-strokes name_char_strokes.json --kids-elements char_wuxing.json \\
        --aetheria kangxi_strokes.json [--table data/chartable.inc] [--top 700]

Prints, for the top characters of the frequency list, how many Kangxi counts and elements agree
with each table, with the tables where they agree with each other (and none says otherwise), and
the characters that differ.
"""

import argparse
import csv
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROW = re.compile(r"NW_CHAR\(0x[0-9A-F]+, (\d+), \d+, \w+\)  // (\S) (\S)")


def chartable(path):
    counts, elements = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = ROW.match(line)
            if m:
                counts[m.group(2)] = int(m.group(1))
                elements[m.group(2)] = m.group(3)
    return counts, elements


def goodgoodname(path):
    """The dictionaries {strokes: [characters]} per element; a character listed twice is left out."""
    names = {"jin_dict": "金", "mu_dict": "木", "shui_dict": "水", "huo_dict": "火", "tu_dict": "土"}
    with open(path, encoding="utf-8") as f:
        source = f.read()
    counts, elements = {}, {}
    for name, element in names.items():
        body = re.search(name + r"\s*=\s*\{(.*?)\n\}", source, re.S).group(1)
        for strokes, chars in re.findall(r"(\d+)\s*:\s*\[([^\]]*)\]", body):
            for ch in re.findall(r"'(.)'", chars):
                counts.setdefault(ch, set()).add(int(strokes))
                elements.setdefault(ch, set()).add(element)
    single = lambda d: {ch: next(iter(v)) for ch, v in d.items() if len(v) == 1}
    return single(counts), single(elements)


def top_names(path, n):
    with open(path, encoding="utf-8-sig") as f:
        rows = list(csv.DictReader(f))
    rows.sort(key=lambda r: -(int(r["n.male"]) + int(r["n.female"])))
    return [r["character"] for r in rows[:n]]


def agreement(label, ours, theirs, chars):
    common = [c for c in chars if c in theirs and c in ours]
    same = sum(1 for c in common if ours[c] == theirs[c])
    print("%-34s %4d / %4d = %5.1f %%" % (label, same, len(common), 100.0 * same / max(1, len(common))))


def where_tables_agree(label, ours, tables, chars):
    agreed = [c for c in chars if c in ours and len({t[c] for t in tables if c in t}) == 1
              and sum(1 for t in tables if c in t) >= 2]
    differ = [c for c in agreed if ours[c] != next(t[c] for t in tables if c in t)]
    print("%-34s %4d / %4d = %5.1f %%   differ: %s" % (
        label, len(agreed) - len(differ), len(agreed), 100.0 * (len(agreed) - len(differ)) / max(1, len(agreed)),
        " ".join("%s %s (%s)" % (c, ours[c], next(t[c] for t in tables if c in t)) for c in differ)))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--table", default=os.path.join(ROOT, "data", "chartable.inc"))
    p.add_argument("--names", required=True, help="ChineseNames data-csv/givenname.csv")
    p.add_argument("--goodgoodname", required=True, help="GoodGoodName data/full_wuxing_dict.py")
    p.add_argument("--kids-strokes", required=True, help="KidsName data/name_char_strokes.json")
    p.add_argument("--kids-elements", required=True, help="KidsName data/char_wuxing.json")
    p.add_argument("--aetheria", required=True, help="Aetheria_Core data/kangxi_strokes.json")
    p.add_argument("--top", type=int, default=700)
    a = p.parse_args()

    counts, elements = chartable(a.table)
    chars = top_names(a.names, a.top)
    g_counts, g_elements = goodgoodname(a.goodgoodname)
    with open(a.kids_strokes, encoding="utf-8") as f:
        k_counts = {c: v["strokes"] for c, v in json.load(f).items()}
    with open(a.kids_elements, encoding="utf-8") as f:
        k_elements = json.load(f)
    with open(a.aetheria, encoding="utf-8") as f:
        ae_counts = json.load(f)

    print("%d commonest given-name characters, table %s" % (len(chars), os.path.relpath(a.table, ROOT)))
    agreement("counts vs GoodGoodName", counts, g_counts, chars)
    agreement("counts vs KidsName", counts, k_counts, chars)
    agreement("counts vs Aetheria_Core", counts, ae_counts, chars)
    where_tables_agree("counts where the tables agree", counts, (g_counts, k_counts, ae_counts), chars)
    agreement("elements vs GoodGoodName", elements, g_elements, chars)
    agreement("elements vs KidsName", elements, k_elements, chars)
    where_tables_agree("elements where the tables agree", elements, (g_elements, k_elements), chars)
    print("counts differing from GoodGoodName: " + " ".join(
        "%s %d (%d)" % (c, counts[c], g_counts[c]) for c in chars
        if c in g_counts and c in counts and counts[c] != g_counts[c]))


if __name__ == "__main__":
    main()
