#!/usr/bin/env python3
"""Turns the chinese-poetry corpus (npm package, its dist/ folder) into the query service's poem list.

Writes UTF-8 lines "dynasty<TAB>poet<TAB>title<TAB>line<br>line..." to standard output, dynasty by
dynasty. The texts stay as the corpus has them (partly traditional); the build script converts the
whole list to simplified characters afterwards.

Dynasty numbers: 1 先秦, 2 汉, 3 魏晋, 4 南北朝, 5 隋, 6 唐, 7 宋, 8 元, 9 辽, 10 金, 11 明, 12 清,
13 现当代, 14 不详. Collections the corpus has twice (the anthologies 唐诗三百首, 宋词三百首, 水墨唐诗,
the second edition of the Tang corpus) are left out as poems. A fifth field tags where a text's
lines rank among source lines (service/poemdb.h): "canon" (诗经, 楚辞) and "classic" (the prose of
论语, 孟子, 大学, 中庸) first, then "famous" (the poems of the 唐诗三百首, 宋词三百首 and 千家诗
selections) and "primer" (the prose of the primers and of 古文观止), then "poet" (the famous poets),
then the rest. Prose is indexed but not listed as poems.
"""
import json
import re
import sys
from pathlib import Path

# Authors of the Chu songs who wrote under the Han.
HAN_CHUCI_AUTHORS = {"东方朔", "刘向", "庄忌", "淮南小山", "王褒", "王逸", "贾谊"}

UNKNOWN_POET = "佚名"
UNTITLED = "无题"


# Poets whose lines rank after the selections and before everyone else.
FAMOUS_POETS = {
    "屈原", "曹操", "李白", "杜甫", "王维", "白居易", "李商隐", "杜牧", "孟浩然", "王昌龄", "王之涣", "刘禹锡",
    "韩愈", "柳宗元", "岑参", "高适", "贺知章", "张九龄", "陈子昂", "王勃", "骆宾王", "李贺", "韦应物",
    "温庭筠", "李煜", "苏轼", "辛弃疾", "李清照", "陆游", "欧阳修", "王安石", "柳永", "晏殊", "晏几道",
    "秦观", "周邦彦", "姜夔", "范仲淹", "杨万里", "黄庭坚", "岳飞", "文天祥", "纳兰性德",
    # as the corpus spells them before the conversion to simplified characters
    "屈原", "李白", "杜甫", "王維", "白居易", "李商隱", "杜牧", "孟浩然", "王昌齡", "王之渙", "劉禹錫", "韓愈",
    "柳宗元", "岑參", "高適", "賀知章", "張九齡", "陳子昂", "王勃", "駱賓王", "李賀", "韋應物", "溫庭筠",
    "蘇軾", "辛棄疾", "李清照", "陸游", "歐陽修", "王安石", "柳永", "晏殊", "晏幾道", "秦觀", "周邦彥",
    "姜夔", "范仲淹", "楊萬里", "黃庭堅", "岳飛", "文天祥", "納蘭性德",
}

# Characters GBK lacks that titles use, with the GBK character that reads the same. The ideographs
# GBK lacks are replaced after the conversion to simplified characters (service/fit_gbk.py).
GBK_STAND_INS = str.maketrans({"・": "·", "･": "·", "•": "·"})


def clean(text):
    """One field on one line: no tabs or line breaks, blanks trimmed."""
    return re.sub(r"[\t\r\n]+", " ", str(text or "")).strip().translate(GBK_STAND_INS)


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
    def __init__(self, out, famous=(), hits=None):
        self.out = out
        self.count = 0
        self.famous = set(famous)
        self.hits = hits or {}

    def poem(self, dynasty, poet, title, lines, tag=""):
        poet = clean(poet) or UNKNOWN_POET
        title = clean(title) or UNTITLED
        body = "<br>".join(x for x in (clean(l) for l in (lines or [])) if x)
        if not body:
            return
        if not tag and (poet, title) in self.famous:
            tag = "famous"
        if not tag and poet in FAMOUS_POETS:
            tag = "poet"
        if tag in ("famous", "poet") and (poet, title) in self.hits:
            tag += f":{self.hits[(poet, title)]}"  # how well known: ranks the lines within the tier
        self.out.write(f"{dynasty}\t{poet}\t{title}\t{body}" + (f"\t{tag}" if tag else "") + "\n")
        self.count += 1


def convert(dist, w):
    # 1 先秦 (and the Han part of the Chu songs)
    for p in load(dist / "shijing" / "shijing.json"):
        w.poem(1, UNKNOWN_POET, p.get("title"), p.get("content"), "canon")
    chuci = load(dist / "chuci" / "chuci.json")
    for p in chuci:
        if clean(p.get("author")) not in HAN_CHUCI_AUTHORS:
            w.poem(1, p.get("author"), p.get("title"), p.get("content"), "canon")
    # 2 汉
    for p in chuci:
        if clean(p.get("author")) in HAN_CHUCI_AUTHORS:
            w.poem(2, p.get("author"), p.get("title"), p.get("content"), "canon")
    # Prose classics of the 先秦
    for p in load(dist / "lunyu" / "lunyu.json"):
        w.poem(1, "孔子", "论语·" + clean(p.get("chapter")), p.get("paragraphs"), "classic")
    for name, book, author in (("mengzi", "孟子", "孟子"), ("daxue", "大学", "曾子"), ("zhongyong", "中庸", "子思")):
        data = load(dist / "sishuwujing" / f"{name}.json")
        for p in data if isinstance(data, list) else [data]:
            chapter = clean(p.get("chapter"))
            title = book if chapter in ("", book, "大學") else f"{book}·{chapter}"
            w.poem(1, author, title, p.get("paragraphs"), "classic")
    primers(dist / "mengxue", w)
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


def paragraphs(node, title, out):
    """(title, paragraphs) of each piece of a nested primer: content lists down to paragraphs."""
    if isinstance(node, list):
        for n in node:
            paragraphs(n, title, out)
    elif isinstance(node, dict):
        name = clean(node.get("chapter") or node.get("title"))
        here = f"{title}·{name}" if name and name != title else title
        if node.get("paragraphs"):
            out.append((here, clean(node.get("author")), node["paragraphs"]))
        if node.get("content"):
            paragraphs(node["content"], here if node.get("chapter") else title, out)


# Dynasty numbers of the names 古文观止 gives its authors ("先秦：左丘明").
DYNASTY_NUMBERS = {"先秦": 1, "周": 1, "汉": 2, "漢": 2, "两汉": 2, "兩漢": 2, "三国": 3, "三國": 3, "魏晋": 3, "魏晉": 3, "晋": 3, "晉": 3,
                   "南北朝": 4, "隋": 5, "唐": 6, "五代": 6, "宋": 7, "元": 8, "明": 11, "清": 12}


def primers(folder, w):
    """The prose of the primers (with the dynasty of their authors) and of 古文观止 (with each
    piece's): their lines rank after the selections, and they are not listed as poems."""
    for name, dynasty in (("sanzijing-new", 7), ("qianziwen", 4), ("dizigui", 12), ("shenglvqimeng", 12),
                          ("youxueqionglin", 11), ("zengguangxianwen", 11), ("zhuzijiaxun", 12),
                          ("guwenguanzhi", 0)):
        path = folder / f"{name}.json"
        if not path.exists():
            continue
        data = load(path)
        book = clean(data.get("title"))
        pieces = []
        paragraphs(data.get("content") or {"paragraphs": data.get("paragraphs")}, book, pieces)
        for title, author, lines in pieces:
            m = re.match(r"^([^：:]*)[：:](.*)$", author)
            era = m.group(1).strip().rstrip("代") if m else ""
            number = DYNASTY_NUMBERS.get(era, 14) if m else dynasty or 14
            author = re.sub(r"\s.*$", "", (m.group(2) if m else author).strip())  # "劉向 撰"
            author = author or clean(data.get("author")) or UNKNOWN_POET
            w.poem(number, author[:20], title, lines, "primer")


def famous_of(dist):
    """(poet, title) of the poems of the well-known selections."""
    famous = set()
    for f in (dist / "quantangshi" / "唐诗三百首.json", dist / "songci" / "宋词三百首.json"):
        for p in load(f):
            famous.add((clean(p.get("author")) or UNKNOWN_POET, clean(p.get("title") or p.get("rhythmic")) or UNTITLED))
    path = dist / "mengxue" / "qianjiashi.json"
    if path.exists():
        for part in load(path).get("content", []):
            for p in part.get("content", []):
                poet = re.sub(r"^（.*?）", "", clean(p.get("author")))
                famous.add((poet or UNKNOWN_POET, clean(p.get("chapter")) or UNTITLED))
    return famous


def search_hits(dist):
    """{(poet, title): hits}: how often a search engine (baidu) finds a Tang or Song poem, from the
    corpus's own rank lists; the largest count where several poems share a poet and title."""
    hits = {}
    for f in sorted((dist / "rank").glob("*/*.json")):
        for p in load(f):
            key = (clean(p.get("author")) or UNKNOWN_POET, clean(p.get("title") or p.get("rhythmic")) or UNTITLED)
            n = p.get("baidu")
            if isinstance(n, int) and n > hits.get(key, -1):
                hits[key] = n
    return hits


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: corpus_to_tsv.py <chinese-poetry dist folder>")
    out = open(sys.stdout.fileno(), "w", encoding="utf-8", newline="\n", buffering=1 << 20)
    dist = Path(sys.argv[1])
    w = Writer(out, famous_of(dist), search_hits(dist))
    convert(dist, w)
    out.flush()
    print(f"{w.count} poems", file=sys.stderr)


if __name__ == "__main__":
    main()
