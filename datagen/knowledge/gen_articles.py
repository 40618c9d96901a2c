#!/usr/bin/env python3
"""Writes data/knowledge/articles.tsv: the 366 articles of the 取名知识 tree, one a line,
"n<TAB>paragraph<TAB>paragraph...". Articles on general topics are written by hand in
written.tsv; the families of articles (zodiac, surnames, elements, months, solar terms, numbers,
Kangxi strokes) are put together here from the facts below, from the program's character table
(data/chartable.inc), the 81-number table (data/db/n81.csv) and the surname origins
(data/knowledge/surnames.tsv), so every figure they quote is the one the program computes.

  python3 datagen/knowledge/gen_articles.py > data/knowledge/articles.tsv
  python3 datagen/knowledge/gen_articles.py --check     # exit 1 when the committed file differs

The written articles (written.tsv) quote counts and luck words through placeholders ({康熙:字},
{吉数}) filled from the same tables.
"""
import csv
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
HERE = os.path.dirname(os.path.abspath(__file__))

titles = [l.rstrip("\r") for l in open(os.path.join(ROOT, "data/texts/articles.txt"), encoding="utf-8").read().split("\n") if l.strip()]
assert len(titles) == 366, len(titles)

# Character table: character -> (kangxi, simplified, element, pinyin); the pinyin is the naming
# reading of the one reading table (data/readings.inc) without its tone.
reading_of = {}
for line in open(os.path.join(ROOT, "data/readings.inc"), encoding="utf-8"):
    m = re.match(r'NW_READING\(0x([0-9A-F]{4}), "([a-z]+)\d"', line)
    if m:
        reading_of[m.group(1)] = m.group(2).replace("v", "u")
chars = {}
EL = {"Jin": "金", "Mu": "木", "Shui": "水", "Huo": "火", "Tu": "土"}
for line in open(os.path.join(ROOT, "data/chartable.inc"), encoding="utf-8"):
    m = re.match(r"NW_CHAR\(0x([0-9A-F]{4}), (\d+), (-?\d+), (\w+)\)", line)
    if m:
        code = bytes.fromhex(m.group(1))
        try:
            ch = code.decode("gbk")
        except UnicodeDecodeError:
            continue
        chars[ch] = (int(m.group(2)), int(m.group(3)), EL.get(m.group(4), ""), reading_of.get(m.group(1), ""))

def gb2312(c):
    try:
        return len(c.encode("gb2312")) == 2
    except UnicodeEncodeError:
        return False


pool = []
for l in open(os.path.join(HERE, "name_chars.txt"), encoding="utf-8"):
    if l.startswith("#"):
        continue
    for c in l.strip():
        if c not in pool and c in chars:
            pool.append(c)

n81 = {}
with open(os.path.join(ROOT, "data/db/n81.csv"), encoding="utf-8") as f:
    for row in csv.DictReader(f):
        n81[int(row["num"])] = row

def luck(n):
    if n > 81:
        n = n - 80 * ((n - 1) // 80)  # the usual wrap above 81
    return n81[n]["luck"]

GOOD = ("大吉", "吉")

def kx(c):
    return chars[c][0]

def desc(c):
    k, s, e, p = chars[c]
    return f"{c}（{p}，康熙{k}画，{e or '五行未收录'}）"

def listing(cs, n=10):
    return "、".join(desc(c) for c in cs[:n])

HOWTO_SCORE = "在本软件的“名字评分”页输入姓和名，按“开始评分”即可看到五格、三才和分数；也可以在“宝宝取名”页输入姓氏后按“生成”，从列出的名字里挑选。"

out = {}

# ---- zodiac -------------------------------------------------------------------------------
ZODIAC = "鼠牛虎兔龙蛇马羊猴鸡狗猪"
BRANCH = "子丑寅卯辰巳午未申酉戌亥"
SANHE = ["申子辰", "巳酉丑", "寅午戌", "亥卯未"]
LIUHE = {"子": "丑", "丑": "子", "寅": "亥", "亥": "寅", "卯": "戌", "戌": "卯", "辰": "酉", "酉": "辰", "巳": "申", "申": "巳", "午": "未", "未": "午"}
CHONG = {b: BRANCH[(i + 6) % 12] for i, b in enumerate(BRANCH)}
# Folk associations naming books give for each animal: components said to suit it, and an
# example pool of characters holding them (checked by eye).
HABIT = {
    "鼠": ("宀、口（有洞可藏）和米、禾、豆（有粮可食）", "宇安宏家富嘉实容", "宁宜宝宛容嘉稷秀"),
    "牛": ("艹、禾、田（有草料可吃）和氵（有水可饮）", "苗科程稼富荣浩润", "芳芸苗萍蓉秀颖茹"),
    "虎": ("山、林、木（山林为家）和王（百兽之王）", "岳峰崇林森杰琛峻", "岚林楠桐琳瑶珊玲"),
    "兔": ("艹、木、禾（青草）和月（月宫玉兔）", "朗森荣柏楷杨科秉", "芳莉蓉萱朗桐芷薇"),
    "龙": ("氵、雨（得水）和日、星、云（在天）", "浩泽涛霖昊晨星瀚", "涵沁雯霞晴洁澜露"),
    "蛇": ("宀、口（有洞可栖）和艹、木、禾（可藏身的草木）", "宇宏嘉君哲林森宸", "宁宛容蓉萱芸英莉"),
    "马": ("艹、禾、木（有草料）", "茂科程秉林森杰楷", "芳芸蓉萍秀颖楠桐"),
    "羊": ("艹、禾、木、豆（有草料）和月", "茂苗科秉朗荣森林", "芳萱蓉芸秀颖朗薇"),
    "猴": ("木（山林）和口（有食）", "林森杰楷君哲柏彬", "林桐楠杉品咏君琳"),
    "鸡": ("米、禾、豆（有粮）和山（可栖）", "秉科稷岳峰崇登程", "秀颖穗米粲岚秋稼"),
    "狗": ("宀（守家）和亻（与人为伴）", "宇宏家健仁俊佑安", "宁宜容佳依倩仪宛"),
    "猪": ("米、禾、豆、氵（有粮有水）和宀（有居所）", "浩泽涛稷科宏宇家", "涵沁洁秀颖宁宜容"),
}
ZH = "鼠牛虎兔龙蛇马羊猴鸡狗猪"
def zodiac_articles(i, z):
    b = BRANCH[i]
    trio = next(t for t in SANHE if b in t)
    mates = [ZH[BRANCH.index(x)] for x in trio if x != b]
    he = ZH[BRANCH.index(LIUHE[b])]
    chong = ZH[BRANCH.index(CHONG[b])]
    comp, boys, girls = HABIT[z]
    intro = f"属{z}对应地支“{b}”。按传统的地支关系，{b}与{'、'.join(x for x in trio if x != b)}三合（{'、'.join(mates)}），与{LIUHE[b]}六合（{he}），与{CHONG[b]}相冲（{chong}）。"
    caveat = "生肖取名属于民间习俗，没有科学依据，不同书上的说法也不尽相同，可以作为参考，但不必为此放弃读音好、寓意好的字。"
    good = [intro, f"民间取名书常说属{z}的宝宝宜用含有{comp}的字，也喜欢用含三合、六合生肖（{'、'.join(mates)}、{he}）字形或字义的字。{caveat}",
            "例如：" + listing([c for c in boys + girls if c in chars], 8) + "。选好字后，" + HOWTO_SCORE]
    bad = [intro, f"按同一套说法，属{z}的宝宝取名常被建议避开含“{CHONG[b]}”或“{chong}”字形字义的字，因为{b}{CHONG[b]}相冲；有的书还列出更多忌用部首，彼此出入很大。{caveat}",
           f"比起生肖忌讳，更值得检查的是：名字有没有不雅谐音、是否生僻难写、与姓连读是否拗口。这些可以在“名字评分”页和家人试叫中一并检查。"]
    def ref(sex, cs):
        ex = [c for c in cs if c in chars]
        return [intro, f"下面是按“属{z}宜用含{comp}的字”这一民间说法挑出的一些{sex}名用字，括号里是本软件字库中的拼音、康熙笔画和五行：" + listing(ex, 8) + "。",
                f"这些字可以两两组合，也可以配一个读音相宜的字成名。{caveat}" + HOWTO_SCORE]
    return good, bad, ref("男孩", boys), ref("女孩", girls)

# ---- surnames ----------------------------------------------------------------------------
origins = {}
for l in open(os.path.join(ROOT, "data/knowledge/surnames.tsv"), encoding="utf-8"):
    if "\t" in l:
        s, t = l.rstrip("\n").split("\t", 1)
        origins[s] = t

def surname_article(s):
    k = kx(s)
    pairs = []
    for a in range(2, 25):
        for b in range(2, 25):
            ren, di, zong, wai = k + a, a + b, k + a + b, b + 1
            if all(luck(x) in GOOD for x in (ren, di, zong)) and luck(wai) in GOOD:
                pairs.append((a, b))
    ps = "、".join(f"{a}+{b}" for a, b in pairs[:12])
    first = origins.get(s, "")
    first = first.split("。")[0] + "。" if first else ""
    return [f"{s}姓{first}在本软件的字库里，“{s}”按康熙字典计{k}画，所以{s}姓的天格是{k + 1}（单姓的笔画加一）。",
            f"给{s}姓宝宝取两个字的名字时，人格是{k}加名字第一个字的笔画，地格是名字两个字笔画之和，外格是第二个字笔画加一，总格是三个字笔画之和。按本软件采用的八十一数理表，名字两个字的康熙笔画取以下组合时，人格、地格、外格、总格都落在吉或大吉：{ps}。",
            "这只是数理上的一个方面，读音、字义和字形同样重要。" + HOWTO_SCORE]

# ---- five elements ---------------------------------------------------------------------------
ELS = "金木水火土"
SHENG = {"金": "水", "水": "木", "木": "火", "火": "土", "土": "金"}   # X generates SHENG[X]
KE = {"金": "木", "木": "土", "土": "水", "水": "火", "火": "金"}     # X restrains KE[X]
MOTHER = {v: k for k, v in SHENG.items()}
def pool_of(e, n=12):
    return [c for c in pool if chars[c][2] == e][:n]

def element_articles(e):
    lack = [f"“五行缺{e}”是指按出生的年、月、日、时排出的八字中，八个字都不属{e}。这只说明八字里没有这个五行，并不等于一定要补；传统命理更看重八字整体的强弱和喜用神。",
            f"若家长希望补{e}，常见做法是选五行属{e}的字，或属{MOTHER[e]}的字（{MOTHER[e]}生{e}）。本软件字库中属{e}、常用于名字的字有：" + listing(pool_of(e), 10) + "。",
            "本软件工具栏的“生辰八字”可以排出宝宝的四柱和五行个数；“名字评分”页会显示每个字的五行。"]
    common = [f"汉字的五行是取名传统中的一种归类，常见依据有字义、部首和读音，各家说法不完全一致。本软件使用自带字库中的五行，下面的字都取自字库中五行为{e}的字。",
              f"属{e}、常用于名字的字：" + listing(pool_of(e, 14), 14) + "。",
              f"{e}生{SHENG[e]}，{e}克{KE[e]}；与{e}相生的是{MOTHER[e]}。把字输入“名字评分”页，即可看到每个字的五行和整个名字的三才配置。"]
    drain, restrain = SHENG[e], KE.get(e)
    ctrl = MOTHER[MOTHER[e]]  # the element that restrains e
    strong = [f"八字{e}旺，是指四柱中属{e}的干支多、力量强。传统命理的一般思路是“旺者宜泄宜克”：用{e}所生的{drain}来疏泄，或用克{e}的{ctrl}来制约，而不是再加{e}。",
              f"取名时可以考虑五行属{drain}或属{ctrl}的字。本软件字库中属{drain}的名字用字如：" + listing(pool_of(drain), 6) + f"；属{ctrl}的如：" + listing(pool_of(ctrl), 6) + "。",
              "八字强弱的判断涉及月令、通根、透干等，并非只数个数，拿不准时不必强求。工具栏“生辰八字”可以查看宝宝八字中各五行的个数。"]
    return lack, common, strong

# ---- lunar months ----------------------------------------------------------------------------
MONTHS = [
    ("正", "寅", "孟春", "春节和元宵节都在这个月，万物开始复苏", "春、新、元、启、晨、阳"),
    ("二", "卯", "仲春", "惊蛰、春分前后，草木萌发，旧俗有花朝节", "卯、萌、芽、华、卉、和"),
    ("三", "辰", "季春", "清明、谷雨在本月前后，桃李盛开，上巳踏青", "清、明、雨、桃、芳、晴"),
    ("四", "巳", "孟夏", "立夏、小满时节，麦子灌浆，绿荫渐浓", "夏、麦、荫、青、翠、满"),
    ("五", "午", "仲夏", "端午节在本月，石榴花开，天气炎热", "榴、端、阳、炎、菖、艾"),
    ("六", "未", "季夏", "小暑、大暑时节，荷花盛开", "荷、莲、涵、凉、翠、蓬"),
    ("七", "申", "孟秋", "立秋、处暑时节，有七夕节", "秋、巧、织、凉、星、河"),
    ("八", "酉", "仲秋", "中秋节在本月，桂花飘香，月色明朗", "桂、月、朗、秋、婵、圆"),
    ("九", "戌", "季秋", "重阳节在本月，菊花盛开，登高望远", "菊、重、登、高、枫、丹"),
    ("十", "亥", "孟冬", "立冬、小雪时节，旧称“小阳春”", "冬、暖、阳、岁、藏、安"),
    ("冬", "子", "仲冬", "冬至在本月，白昼最短，此后日渐变长", "冬、至、雪、松、长、晖"),
    ("腊", "丑", "季冬", "腊八、小年都在本月，梅花开放，辞旧迎新", "梅、腊、岁、新、寒、凌"),
]
def month_article(i):
    name, br, alias, what, cs = MONTHS[i]
    return [f"农历{name}月又称{alias}，按传统的月建是{br}月。{what}。",
            f"这个月出生的宝宝，取名时可以从时令景物和节日中找灵感，例如{cs}等字，寓意都与这个月的风物相关；也可以从描写{alias}的古诗中选取词语。",
            "农历月份要按宝宝出生那天的农历来算，闰月出生的按所闰的月份参考。工具栏的“生辰八字”和趣味工具里的“万年历”可以查到出生日期对应的农历。选定用字后，" + HOWTO_SCORE]

# ---- solar terms -----------------------------------------------------------------------------
TERMS = [
    ("立春", "2月4日前后", "春季开始", "春、立、新、阳"), ("雨水", "2月19日前后", "降雨开始增多", "雨、润、沐、霖"),
    ("惊蛰", "3月6日前后", "春雷始鸣，蛰虫苏醒", "蛰、雷、振、启"), ("春分", "3月21日前后", "昼夜几乎等长", "春、分、和、均"),
    ("清明", "4月5日前后", "天气清朗，草木繁茂", "清、明、朗、晴"), ("谷雨", "4月20日前后", "雨水滋养谷物", "谷、雨、禾、润"),
    ("立夏", "5月6日前后", "夏季开始", "夏、立、荫、茂"), ("小满", "5月21日前后", "夏熟作物籽粒渐满", "满、盈、丰、麦"),
    ("芒种", "6月6日前后", "有芒的麦子成熟、抢收抢种", "芒、种、勤、丰"), ("夏至", "6月21日前后", "白昼最长", "夏、至、晖、昊"),
    ("小暑", "7月7日前后", "天气开始炎热", "荷、莲、清、凉"), ("大暑", "7月23日前后", "一年中最热的时候", "荷、涵、泉、凉"),
    ("立秋", "8月8日前后", "秋季开始", "秋、立、爽、桐"), ("处暑", "8月23日前后", "暑热渐退", "爽、清、舒、宁"),
    ("白露", "9月8日前后", "夜凉，草木上凝露", "露、白、洁、凝"), ("秋分", "9月23日前后", "昼夜几乎等长", "秋、分、平、和"),
    ("寒露", "10月8日前后", "露水更凉", "露、枫、菊、丹"), ("霜降", "10月23日前后", "开始见霜", "霜、枫、菊、晚"),
    ("立冬", "11月7日前后", "冬季开始", "冬、安、藏、暖"), ("小雪", "11月22日前后", "开始降雪", "雪、洁、瑞、琼"),
    ("大雪", "12月7日前后", "降雪增多", "雪、瑞、松、凌"), ("冬至", "12月22日前后", "白昼最短，此后日渐变长", "冬、至、长、晖"),
    ("小寒", "1月5日前后", "天气寒冷", "寒、梅、松、凌"), ("大寒", "1月20日前后", "一年中最冷的时候，春节将近", "梅、寒、春、新"),
]
def term_article(i):
    t, date, what, cs = TERMS[i]
    return [f"{t}是二十四节气之一，在公历{date}（具体日期每年略有不同），{what}。",
            f"{t}前后出生的宝宝，可以把节气的景象融入名字，例如{cs}等字；直接用节气名入名的也有，但要注意读音是否响亮、是否容易与常见词混淆。",
            f"节气按太阳的位置划分，与公历日期大致对应，和农历日期不固定。趣味工具里的“万年历”可以查看当天及前后的节气。选好字后，" + HOWTO_SCORE]

SEASONS = {
    "春": ("立春到立夏之间，草木萌发，生机勃勃", "春、晨、萌、芳、华、煦、青、润", "“春风又绿江南岸”（王安石《泊船瓜洲》）"),
    "夏": ("立夏到立秋之间，草木茂盛，荷花盛开", "夏、荷、莲、茂、昊、晖、荫、涵", "“接天莲叶无穷碧”（杨万里《晓出净慈寺送林子方》）"),
    "秋": ("立秋到立冬之间，天高气爽，五谷成熟", "秋、爽、桂、枫、丹、穗、朗、实", "“晴空一鹤排云上”（刘禹锡《秋词》）"),
    "冬": ("立冬到立春之间，天寒地冻，松梅耐寒", "冬、雪、梅、松、凌、瑞、暖、安", "“凌寒独自开”（王安石《梅花》）"),
}
def season_article(s):
    what, cs, line = SEASONS[s]
    return [f"按节气，{s}季是{what}。{s}天出生的宝宝，名字可以从这个季节的景物、气候和诗句中取材。",
            f"常用的字有{cs}等。古诗也是好来源，例如{line}，可以从中取一两个字组成名字。",
            "节气以外，出生当天的天气、当季的花木也都可以入名。季节字寓意明确，但用的人也多，容易重名，可以搭配一个不那么常见的字。本软件的“诗词模式”页可以按诗人和诗题翻阅古诗，挑出合适的词语后再到“名字评分”页检查。"]

def numbers_article(a, b):
    items = "；".join(f"{n}：{n81[n]['phrase']}（{n81[n]['luck'] or '表中未标吉凶'}）" for n in range(a, b + 1))
    return [f"姓名学中的八十一数理，把1到81每个数与一段吉凶说法对应。下面是本软件采用的数理表中{a}到{b}的部分：{items}。",
            "这些说法来自民间的数理传统，不是科学结论。软件在算名字分数时，会用五格（天格、人格、地格、外格、总格）各自的数去查这张表。" + HOWTO_SCORE]

CN = "一二三四五六七八九十"
def cn_num(n):
    if n <= 10:
        return CN[n - 1]
    return "十" + CN[n - 11] if n < 20 else CN[n // 10 - 1] + "十" + (CN[n % 10 - 1] if n % 10 else "")
def kangxi_article(n):
    cs = [c for c in pool if kx(c) == n]
    extra = [c for c, v in chars.items() if v[0] == n and c not in cs and gb2312(c)]
    shown = cs[:14] if cs else []
    text = listing(shown, 14) if shown else "（名字常用字中没有）"
    paras = [f"姓名学按康熙字典的笔画计算五格，部首按原字计算，例如氵按水计4画，扌按手计4画，艹按艸计6画，王字旁按玉计5画。因此同一个字的康熙笔画常与今天的简体笔画不同。",
             f"在本软件的字库中，康熙笔画为{n}画、常用于名字的字有：{text}。"]
    if len(shown) < 4:
        paras.append("笔画这样少的字数量有限，多用于搭配笔画多的字；" + "本软件字库中同为此笔画的还有：" + "、".join(extra[:12]) + "等。")
    paras.append("想查某个字的康熙笔画，可以在趣味工具的“新华字典拼音”或“新华字典笔画”里找到这个字。" + HOWTO_SCORE)
    return paras

# ---- assemble ---------------------------------------------------------------------------------
for i, t in enumerate(titles, 1):
    m = re.match(r"属(.)(宝宝取名宜用字|宝宝取名忌用字|男孩起名参考|女孩起名参考)$", t)
    if m:
        z = m.group(1)
        arts = zodiac_articles(ZODIAC.index(z), z)
        out[i] = arts[["宝宝取名宜用字", "宝宝取名忌用字", "男孩起名参考", "女孩起名参考"].index(m.group(2))]
        continue
    m = re.match(r"(.)姓宝宝起名要点$", t)
    if m:
        out[i] = surname_article(m.group(1))
        continue
    m = re.match(r"五行缺(.)的宝宝如何起名$", t)
    if m:
        out[i] = element_articles(m.group(1))[0]
        continue
    m = re.match(r"五行属(.)的常用起名字$", t)
    if m:
        out[i] = element_articles(m.group(1))[1]
        continue
    m = re.match(r"八字(.)旺的宝宝起名思路$", t)
    if m:
        out[i] = element_articles(m.group(1))[2]
        continue
    m = re.match(r"农历(.)月出生的宝宝起名$", t)
    if m:
        out[i] = month_article([x[0] for x in MONTHS].index(m.group(1)))
        continue
    m = re.match(r"(..)前后出生的宝宝怎样取名$", t)
    if m:
        out[i] = term_article([x[0] for x in TERMS].index(m.group(1)))
        continue
    m = re.match(r"(.)天出生的宝宝取名灵感$", t)
    if m:
        out[i] = season_article(m.group(1))
        continue
    m = re.match(r"数理(.+)至(.+)的吉凶解说$", t)
    if m:
        nums = {cn_num(n): n for n in range(1, 82)}
        out[i] = numbers_article(nums[m.group(1)], nums[m.group(2)])
        continue
    m = re.match(r"康熙(.+)画的吉祥字$", t)
    if m:
        nums = {cn_num(n): n for n in range(1, 40)}
        out[i] = kangxi_article(nums[m.group(1)])
        continue

def facts(text):
    """The written articles quote the program's own tables through placeholders: {康熙:字} is the
    character's Kangxi count, {吉数} the numbers the 81-number table calls 大吉 or 吉."""
    text = re.sub(r"\{康熙:(.)\}", lambda m: str(kx(m.group(1))), text)
    lucky = "、".join(str(n) for n in range(1, 82) if luck(n) in GOOD)
    return text.replace("{吉数}", lucky)


for l in open(os.path.join(HERE, "written.tsv"), encoding="utf-8"):
    l = l.rstrip("\n")
    if not l or l.startswith("#"):
        continue
    n, *paras = l.split("\t")
    out[int(n)] = [facts(p) for p in paras]

missing = [i for i in range(1, 367) if i not in out]
if missing:
    print("articles missing:", missing, file=sys.stderr)
text = ""
for i in sorted(out):
    body = "".join(out[i])
    if not 200 <= len(body) <= 600:
        print(f"article {i} {titles[i-1]}: {len(body)} characters", file=sys.stderr)
    text += str(i) + "\t" + "\t".join(out[i]) + "\n"
if "--check" in sys.argv[1:]:
    with open(os.path.join(ROOT, "data/knowledge/articles.tsv"), encoding="utf-8") as f:
        same = f.read() == text
    print("up to date" if same else "data/knowledge/articles.tsv differs from what the tables give")
    sys.exit(0 if same else 1)
sys.stdout.write(text)
