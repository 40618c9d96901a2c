#!/usr/bin/env python3
"""Writes data/db/sc.csv: the 125 three-talent combinations of table SC.

Each row is 天才, 人才 and 地才 as element characters. The luck word follows the relations
between neighbours, 天才 over 人才 and 人才 over 地才:
  - a relation is "harsh" when the upper element overcomes the lower one or the lower one
    overcomes the upper one (木克土, 土克水, 水克火, 火克金, 金克木, in either direction);
  - it is "easy" when one generates the other (木生火, 火生土, 土生金, 金生水, 水生木, in either
    direction) or both are the same element;
  - both relations easy: 吉; one harsh: 平; both harsh: 凶.
That gives 45 吉, 60 平 and 20 凶 rows. The texts are ours.

Usage: python3 datagen/make_sc_seed.py [output.csv]
       python3 datagen/make_sc_seed.py --check   (exit 1 when data/db/sc.csv differs)
"""
import io
import csv
import os
import sys

ELEMENTS = "木火土金水"
GENERATES = {"木": "火", "火": "土", "土": "金", "金": "水", "水": "木"}
OVERCOMES = {"木": "土", "土": "水", "水": "火", "火": "金", "金": "木"}

# A picture for each generating and overcoming pair, so that the texts say why.
GEN_IMAGE = {
    ("木", "火"): "好比木柴助燃",
    ("火", "土"): "好比火尽成土",
    ("土", "金"): "好比土中藏金",
    ("金", "水"): "好比金石凝露",
    ("水", "木"): "好比雨水润林",
}
OVER_IMAGE = {
    ("木", "土"): "好比树根破土",
    ("土", "水"): "好比堤岸拦水",
    ("水", "火"): "好比水势压火",
    ("火", "金"): "好比烈火熔金",
    ("金", "木"): "好比刀斧伐木",
}
NATURE = {
    "木": "生长舒展",
    "火": "热情明朗",
    "土": "厚重踏实",
    "金": "坚定果断",
    "水": "灵活通达",
}


def relation(upper, lower):
    """'same', 'up_gen' (upper generates lower), 'down_gen', 'up_over', 'down_over'."""
    if upper == lower:
        return "same"
    if GENERATES[upper] == lower:
        return "up_gen"
    if GENERATES[lower] == upper:
        return "down_gen"
    if OVERCOMES[upper] == lower:
        return "up_over"
    assert OVERCOMES[lower] == upper
    return "down_over"


def harsh(rel):
    return rel in ("up_over", "down_over")


def heaven_person(t, r):
    rel = relation(t, r)
    if rel == "same":
        return f"天才与人才同属{t}，都带有{NATURE[t]}的气质，传统上看作与长辈、师长步调一致，相处融洽。"
    if rel == "up_gen":
        return f"天才{t}生人才{r}，{GEN_IMAGE[(t, r)]}，传统上看作长辈与外部环境的助力自然而来，容易得到提携。"
    if rel == "down_gen":
        return f"人才{r}生天才{t}，{GEN_IMAGE[(r, t)]}，传统上看作本人多为家庭和长辈出力，先付出而后有回报。"
    if rel == "up_over":
        return f"天才{t}克人才{r}，{OVER_IMAGE[(t, r)]}，传统上看作来自外部的约束较多，做事需要多一分耐心。"
    return f"人才{r}克天才{t}，{OVER_IMAGE[(r, t)]}，传统上看作个性较强，与长辈或上级的想法容易不同，宜多沟通。"


def person_earth(r, d):
    rel = relation(r, d)
    if rel == "same":
        return f"人才与地才同属{r}，都带有{NATURE[r]}的气质，本人与根基互相呼应，传统上看作生活节奏平稳，家庭关系和谐。"
    if rel == "up_gen":
        return f"人才{r}生地才{d}，{GEN_IMAGE[(r, d)]}，传统上看作本人乐于照顾家人与同伴，根基在付出中慢慢稳固。"
    if rel == "down_gen":
        return f"地才{d}生人才{r}，{GEN_IMAGE[(d, r)]}，传统上看作根基扶持本人，家庭与朋友能给予支持，境遇较为安稳。"
    if rel == "up_over":
        return f"人才{r}克地才{d}，{OVER_IMAGE[(r, d)]}，传统上看作对身边的人和事要求较严，宜放宽心态，体谅家人。"
    return f"地才{d}克人才{r}，{OVER_IMAGE[(d, r)]}，传统上看作根基不够安稳、环境变动较多，宜留意作息与身体。"


def verdict(t, r, d):
    n = harsh(relation(t, r)) + harsh(relation(r, d))
    return ["吉", "平", "凶"][n]


CLOSING = {
    "吉": "整体配置和顺，列为吉；名字只是参考，踏实努力更为要紧。",
    "平": "整体有顺有阻，列为平；名字其他方面的长处可以弥补这一点。",
    "凶": "上下两处都有相克，传统上列为凶；若很喜欢这个名字，也不必过虑，可结合五格等方面综合考虑。",
}


def rows():
    for t in ELEMENTS:
        for r in ELEMENTS:
            for d in ELEMENTS:
                title = t + r + d
                luck = verdict(t, r, d)
                label = f"三才配置{title}（天才{t}、人才{r}、地才{d}），总评："
                explanation = "<BR>".join(["", heaven_person(t, r), person_earth(r, d), CLOSING[luck]])
                yield [title, label, luck, explanation]


def render():
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(["title", "label", "luck", "explanation"])
    for row in rows():
        w.writerow(row)
    return buf.getvalue()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    committed = os.path.join(here, "..", "data", "db", "sc.csv")
    if sys.argv[1:] == ["--check"]:
        with open(committed, encoding="utf-8", newline="") as f:
            if f.read() != render():
                sys.exit("data/db/sc.csv differs from what datagen/make_sc_seed.py writes")
        return
    out = sys.argv[1] if len(sys.argv) > 1 else committed
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.write(render())


if __name__ == "__main__":
    main()
