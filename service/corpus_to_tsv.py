#!/usr/bin/env python3
"""Turns the chinese-poetry corpus (npm package, its dist/ folder) into the query service's poem list.

Writes UTF-8 lines "dynasty<TAB>poet<TAB>title<TAB>line<br>line..." to standard output, dynasty by
dynasty. The texts stay as the corpus has them (partly traditional); the build script converts the
whole list to simplified characters afterwards.

Dynasty numbers: 1 先秦, 2 汉, 3 魏晋, 4 南北朝, 5 隋, 6 唐, 7 宋, 8 元, 9 辽, 10 金, 11 明, 12 清,
13 现当代, 14 不详. Collections the corpus has twice (the anthologies 唐诗三百首, 宋词三百首, 水墨唐诗,
the second edition of the Tang corpus) are left out, as are primers. A fifth field tags the texts
source lines list first ("famous": 诗经, 楚辞, the poems of the 唐诗三百首 and 宋词三百首 selections) and
the prose classics ("classic": 论语, 孟子, 大学, 中庸), which are indexed but not listed as poems.
"""
import json
import re
import sys
from pathlib import Path

# Authors of the Chu songs who wrote under the Han.
HAN_CHUCI_AUTHORS = {"东方朔", "刘向", "庄忌", "淮南小山", "王褒", "王逸", "贾谊"}

UNKNOWN_POET = "佚名"
UNTITLED = "无题"


def clean(text):
    """One field on one line: no tabs or line breaks, blanks trimmed."""
    return re.sub(r"[\t\r\n]+", " ", str(text or "")).strip()


def numbered(folder, pattern):
    """Files like poet.tang.1000.json in numeric order."""
    found = []
    for p in folder.glob(pattern):
        m = re.search(r"\.(\d+)\.json$", p.name)
        if m:
            found.append((int(m.group(1)), p))
    return [p for _, p in sorted(found)]


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class Writer:
    def __init__(self, out, famous=()):
        self.out = out
        self.count = 0
        self.famous = set(famous)

    def poem(self, dynasty, poet, title, lines, tag=""):
        poet = clean(poet) or UNKNOWN_POET
        title = clean(title) or UNTITLED
        body = "<br>".join(x for x in (clean(l) for l in (lines or [])) if x)
        if not body:
            return
        if not tag and (poet, title) in self.famous:
            tag = "famous"
        self.out.write(f"{dynasty}\t{poet}\t{title}\t{body}" + (f"\t{tag}" if tag else "") + "\n")
        self.count += 1


def convert(dist, w):
    # 1 先秦 (and the Han part of the Chu songs)
    for p in load(dist / "shijing" / "shijing.json"):
        w.poem(1, UNKNOWN_POET, p.get("title"), p.get("content"), "famous")
    chuci = load(dist / "chuci" / "chuci.json")
    for p in chuci:
        if clean(p.get("author")) not in HAN_CHUCI_AUTHORS:
            w.poem(1, p.get("author"), p.get("title"), p.get("content"), "famous")
    # 2 汉
    for p in chuci:
        if clean(p.get("author")) in HAN_CHUCI_AUTHORS:
            w.poem(2, p.get("author"), p.get("title"), p.get("content"), "famous")
    # Prose classics of the 先秦
    for p in load(dist / "lunyu" / "lunyu.json"):
        w.poem(1, "孔子", "论语·" + clean(p.get("chapter")), p.get("paragraphs"), "classic")
    for name, book, author in (("mengzi", "孟子", "孟子"), ("daxue", "大学", "曾子"), ("zhongyong", "中庸", "子思")):
        data = load(dist / "sishuwujing" / f"{name}.json")
        for p in data if isinstance(data, list) else [data]:
            chapter = clean(p.get("chapter"))
            title = book if chapter in ("", book, "大學") else f"{book}·{chapter}"
            w.poem(1, author, title, p.get("paragraphs"), "classic")
    # 3 魏晋
    for p in load(dist / "caocaoshiji" / "caocao.json"):
        w.poem(3, "曹操", p.get("title"), p.get("paragraphs"))
    # 6 唐, with the Five Dynasties (五代) poets, who have no button of their own
    tang = dist / "quantangshi"
    for f in numbered(tang, "poet.tang.*.json"):
        for p in load(f):
            w.poem(6, p.get("author"), p.get("title"), p.get("paragraphs"))
    for p in load(tang / "唐诗补录.json"):
        w.poem(6, p.get("author"), p.get("title"), p.get("paragraphs"))
    for f in sorted((dist / "wudaishici" / "huajianji").glob("huajianji-*-juan.json")):
        for p in load(f):
            w.poem(6, p.get("author"), p.get("title") or p.get("rhythmic"), p.get("paragraphs"))
    for p in load(dist / "wudaishici" / "nantang" / "poetrys.json"):
        w.poem(6, p.get("author"), p.get("title") or p.get("rhythmic"), p.get("paragraphs"))
    # 7 宋: poems, then ci (titled by their tune)
    for f in numbered(tang, "poet.song.*.json"):
        for p in load(f):
            w.poem(7, p.get("author"), p.get("title"), p.get("paragraphs"))
    ci = dist / "songci"
    for f in numbered(ci, "ci.song.*.json") + sorted(ci.glob("ci.song.*y.json")):
        for p in load(f):
            w.poem(7, p.get("author"), p.get("rhythmic"), p.get("paragraphs"))
    # 8 元
    for p in load(dist / "yuanqu" / "yuanqu.json"):
        w.poem(8, p.get("author"), p.get("title"), p.get("paragraphs"))
    # 12 清
    for f in sorted((dist / "nalanxingde").glob("*.json")):
        for p in load(f):
            w.poem(12, p.get("author") or "纳兰性德", p.get("title"), p.get("para") or p.get("paragraphs"))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: corpus_to_tsv.py <chinese-poetry dist folder>")
    out = open(sys.stdout.fileno(), "w", encoding="utf-8", newline="\n", buffering=1 << 20)
    dist = Path(sys.argv[1])
    famous = set()
    for f in (dist / "quantangshi" / "唐诗三百首.json", dist / "songci" / "宋词三百首.json"):
        for p in load(f):
            famous.add((clean(p.get("author")) or UNKNOWN_POET, clean(p.get("title") or p.get("rhythmic")) or UNTITLED))
    w = Writer(out, famous)
    convert(dist, w)
    out.flush()
    print(f"{w.count} poems", file=sys.stderr)


if __name__ == "__main__":
    main()
