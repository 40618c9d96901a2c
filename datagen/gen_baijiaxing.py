#!/usr/bin/env python3
"""Writes data/knowledge/baijiaxing.txt: the 百家姓 text, one line of the rhyme a line, in
simplified characters, then a tab and the line's surnames split by spaces. Source: mengxue/baijiaxing.json of the npm package chinese-poetry
(the text itself is public domain), converted with OpenCC t2s.

  python3 datagen/gen_baijiaxing.py NODE_MODULES/chinese-poetry/dist > data/knowledge/baijiaxing.txt
"""
import json
import subprocess
import sys

paras = json.load(open(sys.argv[1] + "/mengxue/baijiaxing.json", encoding="utf-8"))["paragraphs"]
text = subprocess.run(["opencc", "-c", "t2s.json"], input="\n".join(paras) + "\n",
                      capture_output=True, text=True, check=True).stdout
# Each line is followed by a tab and its surnames split by spaces. The rhyme gives single
# surnames up to the line starting with 万俟, compound ones after it, except for the lines below
# and the closing line (第五 is compound, 言 and 福 single).
SINGLE = {"晋楚闫法，汝鄢涂钦。", "岳帅缑亢，况后有琴。", "墨哈谯笪，年爱阳佟。"}
compound = False
lines = text.split("\n")
lines = [l for l in lines if l]
for i, line in enumerate(lines):
    compound = compound or line.startswith("万俟")
    hz = [c for c in line if c not in "，。"]
    if i == len(lines) - 1:
        names = ["".join(hz[:2])] + hz[2:4]
    elif compound and line not in SINGLE:
        names = ["".join(hz[j:j + 2]) for j in range(0, len(hz), 2)]
    else:
        names = hz
    sys.stdout.write(line + "\t" + " ".join(names) + "\n")
