#!/usr/bin/env python3
"""Writes the computed read-only texts of the fun-tools page into data/texts/:

  auspicious_days_2012.txt  the yellow-path (黄道) days of every month of 2012
  zodiac_years.txt          the sixty-cycle year names with their animals and years

Only the Python standard library is used. The 2012 dates of the twelve "节" terms that start
the solar months are the published ones (day in Beijing time); everything else is computed.
Run: python3 datagen/fun_texts.py
"""
import datetime
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "texts"

STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
ANIMALS = "鼠牛虎兔龙蛇马羊猴鸡狗猪"
WEEKDAYS = "一二三四五六日"

# Day on which each solar month of 2012 begins, with the branch of that month.
TERM_STARTS_2012 = [
    ((1, 6), "丑", "小寒"), ((2, 4), "寅", "立春"), ((3, 5), "卯", "惊蛰"), ((4, 4), "辰", "清明"),
    ((5, 5), "巳", "立夏"), ((6, 5), "午", "芒种"), ((7, 7), "未", "小暑"), ((8, 7), "申", "立秋"),
    ((9, 7), "酉", "白露"), ((10, 8), "戌", "寒露"), ((11, 7), "亥", "立冬"), ((12, 7), "子", "大雪"),
]
# Before 小寒 2012 the month is 子 (from 大雪 2011).

# The twelve path spirits in order; the yellow ones make a day auspicious.
SPIRITS = ["青龙", "明堂", "天刑", "朱雀", "金匮", "天德", "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"]
YELLOW = {"青龙", "明堂", "金匮", "天德", "玉堂", "司命"}
# Branch of the day on which 青龙 falls, by the branch of the month.
GREEN_DRAGON_DAY = {"寅": "子", "申": "子", "卯": "寅", "酉": "寅", "辰": "辰", "戌": "辰",
                    "巳": "午", "亥": "午", "午": "申", "子": "申", "未": "戌", "丑": "戌"}


def cycle_of_day(d):
    # 2000-01-01 is 戊午, position 54 counted from 甲子 = 0.
    return (54 + (d - datetime.date(2000, 1, 1)).days) % 60


def month_branch(d):
    branch = "子"
    for (m, day), b, _ in TERM_STARTS_2012:
        if d >= datetime.date(2012, m, day):
            branch = b
    return branch


def auspicious_days():
    lines = ["2012年（壬辰龙年）黄道吉日一览", "",
             "说明：按月建与日支推出每日值神，青龙、明堂、金匮、天德、玉堂、司命六神当值之日为黄道吉日。",
             "月份以节气交接之日为界，表中日期均为公历。", ""]
    for month in range(1, 13):
        lines.append(f"【{month}月】")
        d = datetime.date(2012, month, 1)
        row = []
        while d.month == month:
            c = cycle_of_day(d)
            mb = month_branch(d)
            start = BRANCHES.index(GREEN_DRAGON_DAY[mb])
            spirit = SPIRITS[(BRANCHES.index(BRANCHES[c % 12]) - start) % 12]
            if spirit in YELLOW:
                row.append(f"{d.day}日（星期{WEEKDAYS[d.weekday()]}，{STEMS[c % 10]}{BRANCHES[c % 12]}日，{spirit}）")
            d += datetime.timedelta(days=1)
        for i in range(0, len(row), 3):
            lines.append("  ".join(row[i:i + 3]))
        lines.append("")
    return "\n".join(lines).rstrip("\n") + "\n"


def zodiac_years():
    lines = ["生肖纪年对照表", "", "说明：民间生肖以春节为界，命理推算以立春为界；年初出生的宝宝请先看生日在春节（立春）之前还是之后。", ""]
    for animal_index, animal in enumerate(ANIMALS):
        lines.append(f"【属{animal}】")
        for c in range(60):
            if c % 12 != animal_index:
                continue
            # Year Y has position (Y - 4) mod 60.
            years = [y for y in range(1900, 2061) if (y - 4) % 60 == c]
            lines.append(f"{STEMS[c % 10]}{BRANCHES[c % 12]}年：" + "  ".join(f"{y}年" for y in years))
        lines.append("")
    return "\n".join(lines).rstrip("\n") + "\n"


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "auspicious_days_2012.txt").write_text(auspicious_days(), encoding="utf-8")
    (OUT / "zodiac_years.txt").write_text(zodiac_years(), encoding="utf-8")


if __name__ == "__main__":
    main()
