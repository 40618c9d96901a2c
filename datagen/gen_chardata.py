#!/usr/bin/env python3
"""Generates data/chartable.inc: what the engine knows of every GBK ideograph.

Sources (see data/README.md): Unihan (Debian unicode-data), OpenCC's character dictionaries
(Debian opencc) and a naming dictionary's element table (datagen/naming_elements.txt). Python
standard library only.

    python3 datagen/gen_chardata.py            # rewrite data/chartable.inc
    python3 datagen/gen_chardata.py --check    # exit 1 if the committed file differs
    ... --check --missing-ok                   # exit 77 (skip) when the sources are not installed

The rules are explained in datagen/README.md; the constants below carry them.
"""

import argparse
import bz2
import collections
import glob
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "data", "chartable.inc")
ELEMENT_OVERRIDES = os.path.join(ROOT, "datagen", "element_overrides.txt")
KANGXI_OVERRIDES = os.path.join(ROOT, "datagen", "kangxi_overrides.txt")
NAMING_ELEMENTS = os.path.join(ROOT, "datagen", "naming_elements.txt")
UNIHAN_DIR = "/usr/share/unicode"
OPENCC_DIR = "/usr/share/opencc"

# Strokes of each Kangxi radical in its full form, from the radical numbering: radicals
# 1-6 have one stroke, 7-29 two, ... 214 (龠) seventeen. This is how the numerology
# convention counts a radical standing inside a larger character: 氵 as 水 4, 扌 as 手 4,
# 忄 as 心 4, 犭 as 犬 4, 礻 as 示 5, 王 as 玉 5, 衤 as 衣 6, 月 (flesh) as 肉 6, 艹 as 艸 6,
# 罒 as 网 6, 辶 as 辵 7, right 阝 as 邑 7, left 阝 as 阜 8, 廴 3 (建 9).
RADICAL_STROKE_STARTS = (1, 7, 30, 61, 95, 118, 147, 167, 176, 187, 195, 201, 205, 209, 211, 212, 214)


def radical_full_strokes(radical):
    return sum(1 for start in RADICAL_STROKE_STARTS if radical >= start)


# Radicals the convention counts as written, not in full: 耂 is 4 strokes in 考 and 者.
RADICAL_WRITTEN_STROKES = {125: 4}

# Numerals count as the number they write.
NUMERALS = {"一": 1, "二": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}

# Element codes in the generated table.
ELEMENT_CODE = {"": "No", "金": "Jin", "木": "Mu", "水": "Shui", "火": "Huo", "土": "Tu"}

# Initials of Mandarin and Cantonese readings, longest first.
MANDARIN_INITIALS = ("zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l",
                     "g", "k", "h", "j", "q", "x", "r", "z", "c", "s")
CANTONESE_INITIALS = ("gw", "kw", "ng", "b", "p", "m", "f", "d", "t", "n", "l",
                      "g", "k", "h", "w", "z", "c", "s", "j")

# The element rules for characters the naming table lacks are learnt from that table: a radical
# decides when at least this share of the table's characters under it (and at least this many)
# carry one element; otherwise the initial of the reading decides.
RADICAL_RULE_SHARE = 0.75
RADICAL_RULE_MIN = 8
SOUND_RULE_MIN = 3

# Exit status when a source is not installed (77 with --missing-ok, which CTest reads as a skip).
missing_status = 1


def missing(message):
    print(message, file=sys.stderr)
    sys.exit(missing_status)


UNIHAN_FIELDS = {"kTotalStrokes", "kRSUnicode", "kRSKangXi", "kTraditionalVariant", "kMandarin", "kCantonese",
                 "kHanyuPinlu", "kXHC1983", "kHanyuPinyin", "kSemanticVariant", "kZVariant"}


# ---------------------------------------------------------------- sources

def unihan_lines():
    """Lines of the Unihan files, whichever packaging the system has."""
    zips = glob.glob(os.path.join(UNIHAN_DIR, "Unihan.zip"))
    if zips:
        with zipfile.ZipFile(zips[0]) as z:
            for name in z.namelist():
                if name.endswith(".txt"):
                    yield from io.TextIOWrapper(z.open(name), encoding="utf-8")
        return
    files = sorted(glob.glob(os.path.join(UNIHAN_DIR, "Unihan_*.txt*")))
    if not files:
        missing("no Unihan files in %s (install Debian unicode-data: datagen/setup.sh)" % UNIHAN_DIR)
    for path in files:
        opener = bz2.open if path.endswith(".bz2") else open
        with opener(path, "rt", encoding="utf-8") as f:
            yield from f


def load_unihan():
    """({char: {field: value}}, Unicode version of the files)."""
    data = collections.defaultdict(dict)
    version = "unknown"
    for line in unihan_lines():
        if not line.startswith("U+"):
            if line.startswith("# Unicode version:"):
                version = line.split(":", 1)[1].strip()
            continue
        cp, field, value = line.rstrip("\n").split("\t", 2)
        if field in UNIHAN_FIELDS:
            data[chr(int(cp[2:], 16))][field] = value
    return data, version


def load_opencc(name):
    """An OpenCC character dictionary as {char: [candidates...]}, read through opencc_dict."""
    tool = shutil.which("opencc_dict")
    if not tool:
        missing("opencc_dict not found (install Debian opencc: datagen/setup.sh)")
    source = os.path.join(OPENCC_DIR, name + ".ocd2")
    if not os.path.exists(source):
        missing("%s not found (install Debian opencc: datagen/setup.sh)" % source)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, name + ".txt")
        subprocess.run([tool, "-i", source, "-o", out,
                        "-f", "ocd2", "-t", "text"], check=True)
        table = {}
        with open(out, encoding="utf-8") as f:
            for line in f:
                key, values = line.rstrip("\n").split("\t")
                table[key] = values.split()
        return table


def opencc_version():
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "opencc"], capture_output=True,
                             text=True, check=True).stdout
        return out.strip() or "unknown"
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def load_overrides(path, parse):
    """`char value reason...` lines; '#' starts a comment. parse(value) gives the value or None."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split(None, 2)
            value = parse(parts[1]) if len(parts) == 3 and len(parts[0]) == 1 else None
            if value is None:
                sys.exit("%s:%d: want `character value reason`" % (path, number))
            if parts[0] in table:
                sys.exit("%s:%d: %s listed twice" % (path, number, parts[0]))
            table[parts[0]] = value
    return table


def parse_element(text):
    return text if text in ("金", "木", "水", "火", "土") else None


def parse_count(text):
    return int(text) if text.isdigit() and 0 < int(text) < 64 else None


# ---------------------------------------------------------------- GBK

def gbk_double_byte():
    """(code, char) for every two-byte GBK code that decodes to one character, in code order."""
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail == 0x7F:
                continue
            try:
                ch = bytes((lead, trail)).decode("gbk")
            except UnicodeDecodeError:
                continue
            if len(ch) == 1:
                yield (lead << 8) | trail, ch


def gbk_ideographs(unihan):
    """(code, char) for every two-byte GBK code that is an ideograph Unihan knows, in code order."""
    return [(code, ch) for code, ch in gbk_double_byte() if "kTotalStrokes" in unihan.get(ch, {})]


def in_hanzi_area(code):
    return 0xB0 <= code >> 8 <= 0xF7 and 0xA1 <= code & 0xFF <= 0xFE


# ---------------------------------------------------------------- rules

def radical_index(entry):
    """The Kangxi dictionary's own radical/residual where Unihan records it (萬 is 艸 9 there,
    禸 8 in the Unicode index), otherwise the first Unicode one."""
    return entry.get("kRSKangXi", entry["kRSUnicode"]).split()[0]


def radical_strokes(entry):
    """(radical number, residual strokes)."""
    rs = radical_index(entry)
    radical, residual = rs.split(".")
    return int(radical.rstrip("'")), int(residual)


def simplified_strokes(entry):
    return int(entry["kTotalStrokes"].split()[0])


def radical_character(radical):
    """The character a Kangxi radical number stands for (鼎 for 206), from the Kangxi Radicals block."""
    return unicodedata.normalize("NFKC", chr(0x2F00 + radical - 1))


def form_strokes(ch, entry):
    """Kangxi count of one traditional form, as the Kangxi dictionary indexes it: the radical in
    its full form plus the residual strokes Unihan records from that dictionary (敬 13, 鸛 29,
    泰 9, 露 20). A character that is a radical itself counts as that radical (鼎 13, 瓦 5, 鬼 10);
    one written with less than its radical (王, under 玉) keeps its own total, and so does one
    indexed under a simplified radical."""
    total = int(entry["kTotalStrokes"].split()[-1])
    if "'" in radical_index(entry):
        return total
    radical, residual = radical_strokes(entry)
    if residual <= 0:
        return radical_full_strokes(radical) if ch == radical_character(radical) else total
    return RADICAL_WRITTEN_STROKES.get(radical, radical_full_strokes(radical)) + residual


def code_points(entry, field):
    # Values look like U+XXXX, some with a source tag: U+XXXX<kMatthews.
    return {chr(int(v.split("<")[0][2:], 16)) for v in entry.get(field, "").split()}


def variants(entry):
    return code_points(entry, "kSemanticVariant") | code_points(entry, "kZVariant")


def traditional_form(ch, unihan, s2t):
    """The traditional form of ch in its ordinary sense: OpenCC's conversion of the character alone
    (the first candidate of STCharacters) where Unihan confirms it: as ch's kTraditionalVariant,
    by naming ch as its kSimplifiedVariant, or as a variant spelling of either (爲 beside 為 for
    为, 巖 for 岩). Later candidates are separate words merged into ch (誌 鞦 髮), not counted."""
    traditional = code_points(unihan[ch], "kTraditionalVariant")
    for f in s2t.get(ch, [])[:1]:
        entry = unihan.get(f, {})
        if "kTotalStrokes" not in entry:
            continue
        if (f == ch or f in traditional or ch in code_points(entry, "kSimplifiedVariant")
                or variants(entry) & (traditional | {ch})):
            return f
    known = sorted(f for f in traditional if "kTotalStrokes" in unihan.get(f, {}))
    return known[0] if known and ch not in traditional else ch


def kangxi_strokes(ch, unihan, s2t, kangxi_overrides):
    if ch in NUMERALS:
        return NUMERALS[ch]
    if ch in kangxi_overrides:
        return kangxi_overrides[ch]
    form = traditional_form(ch, unihan, s2t)
    return form_strokes(form, unihan[form])


def toneless(reading):
    s = unicodedata.normalize("NFD", reading)
    s = "".join(c for c in s if unicodedata.category(c) != "Mn")
    return s.lower()


def pinyin(entry):
    """First Mandarin reading without tones; ü is written u. Falls back to the dictionary
    readings for the rare characters without kMandarin."""
    if "kMandarin" in entry:
        return toneless(entry["kMandarin"].split()[0])
    for field in ("kHanyuPinlu", "kXHC1983", "kHanyuPinyin"):
        if field in entry:
            value = entry[field].split()[0]
            value = value.split(":", 1)[-1].split(",")[0].split("(")[0]
            return toneless(value)
    return ""


def mandarin_initial(syllable):
    for i in MANDARIN_INITIALS:
        if syllable.startswith(i):
            return i
    return ""


def cantonese_initial(entry):
    value = entry.get("kCantonese")
    if not value:
        return None
    first = value.split()[0]
    for i in CANTONESE_INITIALS:
        if first.startswith(i):
            return i
    return ""


def modern_radical(entry):
    # The modern index: a reader sees 钅 in 钱, and 习 has no Kangxi entry of its own.
    return int(entry["kRSUnicode"].split()[0].split(".")[0].rstrip("'"))


def sound_key(entry):
    """The initial of the first Mandarin reading together with the Cantonese initial, which keeps
    apart what Mandarin merged (j q x from old velars and sibilants, the zero initial from old
    ng- and m-)."""
    syllable = pinyin(entry)
    return mandarin_initial(syllable) if syllable else None, cantonese_initial(entry)


def majority(counter, minimum, share=0.0):
    total = sum(counter.values())
    if total < minimum:
        return None
    value, count = counter.most_common(1)[0]
    return value if count >= share * total else None


class ElementRules:
    """The naming tradition's element of a character: the naming table where it lists the
    character, otherwise its rules as the table itself shows them. A radical whose characters the
    table puts overwhelmingly under one element gives that element (氵 水, 钅 金, 日 火); otherwise
    the element the table gives most often to the same initial (h- and x- 水, zh- ch- sh- r- 火,
    old ng- 木)."""

    def __init__(self, table, unihan):
        self.table = table
        by_radical = collections.defaultdict(collections.Counter)
        by_sound = collections.defaultdict(collections.Counter)
        by_initial = collections.defaultdict(collections.Counter)
        for ch, el in table.items():
            entry = unihan.get(ch)
            if not entry or "kRSUnicode" not in entry:
                continue
            by_radical[modern_radical(entry)][el] += 1
            mandarin, cantonese = sound_key(entry)
            by_sound[(mandarin, cantonese)][el] += 1
            by_initial[mandarin][el] += 1
        self.radical = {r: e for r, c in by_radical.items()
                        if (e := majority(c, RADICAL_RULE_MIN, RADICAL_RULE_SHARE))}
        self.sound = {k: e for k, c in by_sound.items() if (e := majority(c, SOUND_RULE_MIN))}
        self.initial = {k: e for k, c in by_initial.items() if (e := majority(c, 1))}

    def __call__(self, ch, entry):
        if ch in self.table:
            return self.table[ch]
        radical = modern_radical(entry)
        if radical in self.radical:
            return self.radical[radical]
        mandarin, cantonese = sound_key(entry)
        return self.sound.get((mandarin, cantonese)) or self.initial.get(mandarin, "")


def load_naming_elements(path):
    """naming_elements.txt: `element characters` lines; a character in two lines takes the later."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2 or parse_element(parts[0]) is None:
                sys.exit("%s:%d: want `element characters`" % (path, number))
            for ch in parts[1]:
                table[ch] = parts[0]
    return table


# ---------------------------------------------------------------- output

def build_rows(unihan, s2t, t2s, overrides, kangxi_overrides, rules):
    chars = gbk_ideographs(unihan)
    gb2312 = {ch for code, ch in chars if in_hanzi_area(code)}
    unknown = (set(overrides) | set(kangxi_overrides)) - gb2312
    if unknown:
        sys.exit("overrides name characters outside GB2312: %s" % "".join(sorted(unknown)))
    elements = {ch: overrides.get(ch) or rules(ch, unihan[ch]) for ch in gb2312}
    rows = []
    for code, ch in chars:
        entry = unihan[ch]
        hanzi = in_hanzi_area(code)
        if hanzi:
            el = elements[ch]
        else:
            # A traditional or variant form shares the element of its GB2312 simplified form; a
            # compatibility ideograph (郎 in GBK's own block) is the unified character it stands for.
            base = unicodedata.normalize("NFC", ch)
            simple = base if base in gb2312 else next((s for s in t2s.get(base, []) if s in gb2312), None)
            el = elements[simple] if simple else rules(base, unihan.get(base, entry)) or rules(ch, entry)
        rows.append((code, ch, kangxi_strokes(ch, unihan, s2t, kangxi_overrides), simplified_strokes(entry), el))
    return rows


def render(rows, versions):
    out = io.StringIO()
    out.write("// Generated by datagen/gen_chardata.py; do not edit. Sources: Unihan %s, OpenCC %s.\n"
              % versions)
    out.write("// NW_CHAR(GBK code, Kangxi strokes, simplified strokes, element); readings: data/readings.inc\n")
    for code, ch, kangxi, simple, el in rows:
        out.write("NW_CHAR(0x%04X, %d, %d, %s)  // %s %s\n" % (code, kangxi, simple, ELEMENT_CODE[el], ch, el or "-"))
    return out.getvalue()


def summary(rows):
    hanzi = [r for r in rows if in_hanzi_area(r[0])]
    groups = collections.Counter(r[2] for r in hanzi)
    elements = collections.Counter(r[4] for r in hanzi)
    lines = ["%d GBK ideographs, %d of them GB2312 Hanzi" % (len(rows), len(hanzi)),
             "GB2312 Hanzi per Kangxi count: " +
             ", ".join("%d:%d" % (k, groups[k]) for k in sorted(groups)),
             "GB2312 Hanzi per element: " +
             ", ".join("%s %d" % (e or "none", elements[e]) for e in ("金", "木", "水", "火", "土", ""))]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed file only")
    parser.add_argument("--missing-ok", action="store_true", help="exit 77 when a source is missing")
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()
    global missing_status
    if args.missing_ok:
        missing_status = 77

    unihan, version = load_unihan()
    s2t = load_opencc("STCharacters")
    t2s = load_opencc("TSCharacters")
    rules = ElementRules(load_naming_elements(NAMING_ELEMENTS), unihan)
    rows = build_rows(unihan, s2t, t2s, load_overrides(ELEMENT_OVERRIDES, parse_element),
                      load_overrides(KANGXI_OVERRIDES, parse_count), rules)
    text = render(rows, (version, opencc_version()))
    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        print("up to date" if same else "%s differs from what the sources give" % args.output)
        return 0 if same else 1
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    print(summary(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
