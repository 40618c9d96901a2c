#!/usr/bin/env python3
"""Writes data/readings.inc, the one reading table: for every GBK ideograph its naming reading (as a
given name reads it), its surname reading, and a second naming reading where two are in common use;
for every compound surname of the 百家姓 the reading of its two characters as a surname.

Sources: the npm package pinyin-pro (MIT), its answers kept in datagen/readings/pinyin_pro.tsv so
that regenerating and checking need neither node nor the network; Unihan (kMandarin, kHanyuPinlu,
kXHC1983, kHanyuPinyin), which every reading is checked against; datagen/readings/overrides.txt.

    python3 datagen/readings/gen_readings.py            # rewrite data/readings.inc
    python3 datagen/readings/gen_readings.py --check    # exit 1 when the committed file differs
    python3 datagen/readings/gen_readings.py --dump     # ask pinyin-pro again (npm), rewrite the .tsv
    ... --check --missing-ok                            # exit 77 (skip) when Unihan is not installed
"""
import argparse
import os
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
import gen_chardata  # noqa: E402  (Unihan and the GBK ideographs, shared with the character table)

OUTPUT = os.path.join(ROOT, "data", "readings.inc")
DUMP = os.path.join(HERE, "pinyin_pro.tsv")
OVERRIDES = os.path.join(HERE, "overrides.txt")
BAIJIAXING = os.path.join(ROOT, "data", "knowledge", "baijiaxing.txt")
PINYIN_PRO = "pinyin-pro@3.29.5"
WORK = os.path.join(ROOT, "datagen", "work", "readings")
MARKS = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}


def numbered(marked):
    """'zhōng' -> 'zhong1', 'lǜ' -> 'lv4', 'zi' -> 'zi5'."""
    tone, out = 5, ""
    for c in unicodedata.normalize("NFD", marked.lower()):
        if c in MARKS:
            tone = MARKS[c]
        elif c == "\u0308":
            out = out[:-1] + "v" if out.endswith("u") else out
        else:
            out += c
    return "%s%d" % (out, tone)


def unihan_readings(entry):
    """Every reading Unihan gives the character, the customary one (kMandarin) first."""
    out = [numbered(r) for r in entry.get("kMandarin", "").split()]
    for field in ("kHanyuPinlu", "kXHC1983", "kHanyuPinyin"):
        for item in entry.get(field, "").split():
            out += [numbered(r.split("(")[0]) for r in item.split(":")[-1].split(",") if r]
    return list(dict.fromkeys(out))


def pp_reading(text):
    """pinyin-pro's 'lv4' / 'de0' -> 'lv4' / 'de5'."""
    return text[:-1] + "5" if text.endswith("0") else text


def load_dump():
    """{text: (ordinary, surname, [all])} with 5 for the neutral tone; texts pinyin-pro does not know left out."""
    table = {}
    with open(DUMP, encoding="utf-8") as f:
        for line in f:
            text, plain, surname, every = line.rstrip("\n").split("\t")
            if plain == text:
                continue
            table[text] = (" ".join(map(pp_reading, plain.split())), " ".join(map(pp_reading, surname.split())),
                           [pp_reading(r) for r in every.split()])
    return table


def load_overrides():
    table = {}
    with open(OVERRIDES, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split(None, 3)
            if parts[0] == "compound":  # compound WORD reading reading reason
                parts = line.split(None, 4)
                if len(parts) != 5 or len(parts[1]) != 2:
                    sys.exit("%s:%d: want `compound 复姓 reading reading reason`" % (OVERRIDES, number))
                table[("compound", parts[1])] = [parts[2], parts[3]]
                continue
            if len(parts) != 4 or parts[0] not in ("surname", "naming", "naming2") or len(parts[1]) != 1:
                sys.exit("%s:%d: want `surname|naming|naming2 character reading reason`" % (OVERRIDES, number))
            table[(parts[0], parts[1])] = parts[2]
    return table


def compound_surnames():
    """The two-character surnames of the 百家姓, as its generator split them."""
    out = []
    with open(BAIJIAXING, encoding="utf-8") as f:
        for line in f:
            if "\t" in line:
                out += [w for w in line.rstrip("\n").split("\t")[1].split() if len(w) == 2]
    return sorted(set(out))


def toned(candidates, same_as):
    """A character in a name is never neutral: the first toned candidate, one with the same syllable first."""
    toned_ = [r for r in candidates if not r.endswith("5")]
    same = [r for r in toned_ if r[:-1] == same_as[:-1]]
    return (same or toned_ or [same_as])[0]


class Readings:
    def __init__(self, unihan, dump, overrides):
        self.unihan, self.dump, self.overrides = unihan, dump, overrides
        self.disagreements = []  # (char, kind, pinyin-pro's, taken)

    def checked(self, ch, kind, reading, fallback):
        """pinyin-pro's reading where Unihan knows its syllable for the character, otherwise Unihan's.
        A tone alone may differ: pinyin-pro follows today's standard readings (迹 jì, 卓 zhuó), where
        Unihan keeps older ones (jī, zhuō)."""
        known = unihan_readings(self.unihan.get(ch, {}))
        if not known or reading[:-1] in {r[:-1] for r in known} or fallback.endswith("5") or fallback == reading:
            return reading
        self.disagreements.append((ch, kind, reading, fallback))
        return fallback

    def of(self, ch):
        """(naming, surname, naming2) of one character. A compatibility ideograph (郎, 裏 in GBK's
        own block) reads as the unified character it stands for."""
        ch = unicodedata.normalize("NFC", ch)
        known = unihan_readings(self.unihan.get(ch, {}))
        pp = self.dump.get(ch)
        if pp:
            every = pp[2] + known
            naming = self.checked(ch, "naming", toned(every, pp[0]) if pp[0].endswith("5") else pp[0],
                                  toned(known, known[0]) if known else pp[0])
            surname = self.checked(ch, "surname", toned(every, pp[1]) if pp[1].endswith("5") else pp[1], naming)
        else:
            naming = surname = toned(known, known[0]) if known else ""
        naming = self.overrides.get(("naming", ch), naming)
        surname = self.overrides.get(("surname", ch), surname)
        return naming, surname, self.overrides.get(("naming2", ch), "")

    def compound(self, word):
        if ("compound", word) in self.overrides:
            return self.overrides[("compound", word)]
        pp = self.dump.get(word)
        if pp and len(pp[1].split()) == 2:
            return [self.checked(c, "surname " + word, r, self.of(c)[1]) for c, r in zip(word, pp[1].split())]
        return [self.of(c)[1] for c in word]


def render(unihan, version, dump, overrides):
    readings = Readings(unihan, dump, overrides)
    rows, missing = [], []
    for code, ch in gen_chardata.gbk_ideographs(unihan):
        naming, surname, naming2 = readings.of(ch)
        if not naming:
            missing.append(ch)
            continue
        rows.append('NW_READING(0x%04X, "%s", "%s", "%s")  // %s' % (code, naming, surname, naming2, ch))
    for word in compound_surnames():
        a, b = (int.from_bytes(c.encode("gbk"), "big") for c in word)
        r = readings.compound(word)
        rows.append('NW_COMPOUND_SURNAME(0x%04X, 0x%04X, "%s", "%s")  // %s' % (a, b, r[0], r[1], word))
    head = ("// Generated by datagen/readings/gen_readings.py; do not edit. Sources: pinyin-pro %s (MIT),"
            " checked with Unihan %s.\n" % (PINYIN_PRO.split("@")[1], version) +
            "// NW_READING(GBK code, naming reading, surname reading, second naming reading or \"\")\n"
            "// NW_COMPOUND_SURNAME(first GBK code, second GBK code, their readings as a surname)\n"
            "// Readings carry their tone number, 1..4; 5 (neutral) only where no source gives a tone.\n")
    return head + "\n".join(rows) + "\n", readings.disagreements, missing


def dump():
    """Asks pinyin-pro (installed with npm into the git-ignored work folder) about every character."""
    unihan, _ = gen_chardata.load_unihan()
    os.makedirs(WORK, exist_ok=True)
    subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix", WORK, PINYIN_PRO], check=True)
    texts = [ch for _, ch in gen_chardata.gbk_ideographs(unihan)] + compound_surnames()
    out = subprocess.run(["node", os.path.join(HERE, "dump_pinyin_pro.js"),
                          os.path.join(WORK, "node_modules", "pinyin-pro")],
                         input="\n".join(texts) + "\n", capture_output=True, text=True, check=True).stdout
    with open(DUMP, "w", encoding="utf-8", newline="\n") as f:
        f.write(out)
    print("%d answers written to %s" % (len(texts), DUMP))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("--missing-ok", action="store_true")
    args = parser.parse_args()
    if args.missing_ok:
        gen_chardata.missing_status = 77
    if args.dump:
        dump()
    unihan, version = gen_chardata.load_unihan()
    text, disagreements, missing = render(unihan, version, load_dump(), load_overrides())
    if args.check:
        try:
            with open(OUTPUT, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        print("up to date" if same else "%s differs from what the sources give" % OUTPUT)
        return 0 if same else 1
    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("%d rows written; %d readings of pinyin-pro Unihan does not know for the character (Unihan's taken):"
          % (text.count("\n") - 4, len(disagreements)))
    for ch, kind, theirs, ours in disagreements:
        print("  %s %s: pinyin-pro %s, taken %s" % (ch, kind, theirs, ours))
    if missing:
        print("no reading at all: " + "".join(missing))
    return 0


if __name__ == "__main__":
    sys.exit(main())
