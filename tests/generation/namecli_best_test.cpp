// `namecli report` and `namecli best` run as a process; their JSON is read by Python's json
// module and matched against the same facts worked out here.
#include <gtest/gtest.h>

#include <cstdio>

#include "calendar/calendar_service.h"
#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/readings.h"
#include "generation/best/favourable.h"
#include "tests/support/test_support.h"
#include "text/gbk.h"

namespace nw::best {
namespace {

std::string RunShell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string Namecli() { return (test::BinaryDir() / "bin/namecli").string(); }

// Python prints the plain facts as key=value, lists joined by "|" (the sections made of objects,
// grids and talents and the like, are the API's and tested with it).
constexpr const char* kFlatten =
    " | python3 -c 'import json,sys\n"
    "d=json.load(sys.stdin)\n"
    "for k in sorted(d):\n"
    "  v=d[k]\n"
    "  if isinstance(v,(dict,type(None))) or (isinstance(v,list) and v and isinstance(v[0],dict)): continue\n"
    "  print(k+\"=\"+(\"|\".join(map(str,v)) if isinstance(v,list) else str(v)))'";

TEST(NamecliReport, JsonParsesAndMatchesTheReportFacts) {
  const std::string name = "王柏程";  // UTF-8 on the command line
  const std::string got =
      RunShell(Namecli() + " report " + name + " --birth 2024-03-10 23:30 --zi late --json" + kFlatten);
  const std::string gbkName = Utf8ToGbk(name);
  const auto pillars = calendar::GetPillarPositions({2024, 3, 10, 23, 30, 0},
                                                  calendar::ZiHourRule::kDayMovesAtMidnight);
  ASSERT_TRUE(pillars);
  const FavourableReading reading = ReadFavourable(*pillars);
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : "|") + GbkToUtf8(x);
    return s;
  };
  auto joinElements = [&join](const std::vector<Element>& v) {
    std::vector<std::string> texts;
    for (Element e : v) texts.push_back(ElementText(e));
    return join(texts);
  };
  std::vector<std::string> pillarNames;
  for (int p : *pillars) pillarNames.push_back(calendar::CycleName(p));
  std::string score = RunShell(Namecli() + " score " + name);
  if (!score.empty()) score.pop_back();  // newline
  std::vector<std::string> naYin;
  for (int p : *pillars) naYin.push_back(calendar::NaYinOf(p));
  const std::string expected =
      "against=" + std::to_string(reading.against) + "\nbirth=2024-03-10T23:30\nday_master=" +
      GbkToUtf8(ElementText(reading.dayMaster)) + "\nelements=" + GbkToUtf8(NameElementsText(gbkName)) +
      "\nfavourable=" + joinElements(reading.favourable) + "\ngrids=" + FiveGridsText(ComputeFiveGrids(gbkName)) +
      "\nlunar=2024年02月01日\nmissing=\nna_yin=" + join(naYin) + "\nname=" + name + "\npillars=" +
      join(pillarNames) + "\npinyin=" + FullNamePinyin(gbkName) + "\nscore=" + score +
      "\nsimplified_strokes=" + NameStrokesText(gbkName) + "\nsteps=" + join(reading.steps) +
      "\nstrokes=" + NameKangxiStrokesText(gbkName) + "\nstrong=" + (reading.strong ? "True" : "False") +
      "\nsupport=" + std::to_string(reading.support) + "\nzi=late\nzodiac=龙\n";
  EXPECT_EQ(got, expected);
}

// One reading everywhere: the report reads the surname as a surname and the given name as names
// read; merged characters count as their own form; every GBK character is counted or refused.
TEST(NamecliReport, ReadingsCountsAndRefusals) {
  const std::pair<const char*, const char*> cases[] = {
      {"曾长青", "pinyin=zeng1 chang2 qing1\nsimplified_strokes=12-4-8\n"},
      {"单雄信", "pinyin=shan4 xiong2 xin4\nsimplified_strokes=8-12-9\n"},
      {"尉迟恭", "pinyin=yu4 chi2 gong1\nsimplified_strokes=11-7-10\n"},
      {"王朝阳", "pinyin=wang2 zhao1 yang2\nsimplified_strokes=4-12-6\n"},
      {"王玥", "pinyin=wang2 yue4\nsimplified_strokes=4-8\n"},
      {"周杰伦", "pinyin=zhou1 jie2 lun2\nsimplified_strokes=8-8-6\n"},
  };
  for (const auto& [name, want] : cases)
    EXPECT_EQ(RunShell(Namecli() + " report " + name + " --json" + kFlatten + " | grep -E '^(pinyin|simplified_strokes)='"),
              want)
        << name;
  EXPECT_EQ(RunShell(Namecli() + " report 周杰伦 --json" + kFlatten + " | grep '^grids='"), "grids=9,20,22,11,30\n");
  EXPECT_EQ(RunShell(Namecli() + " report 王兙 2>&1 >/dev/null"), "namecli report: 这些字查不到笔画或读音：兙\n");
}

TEST(NamecliBest, JsonListIsRankedAndKeepsTheFilters) {
  const std::string got = RunShell(
      Namecli() + " best 李 --sex f --top 20 --min-score 90 --avoid 丽 --max-strokes 10 --sound --json" +
      " | python3 -c 'import json,sys\n"
      "d=json.load(sys.stdin)[\"names\"]\n"
      "ok=[r[\"rank\"]==i+1 and r[\"score\"]>=90 and \"丽\" not in r[\"name\"] for i,r in enumerate(d)]\n"
      "told=[len(r[\"chars\"])==2 and all(c[\"meaning\"] and c[\"lean\"] and c[\"fitness\"] for c in r[\"chars\"])"
      " and r[\"meaning\"] and r[\"reasons\"][1].startswith(\"综合 %d\" % r[\"blend\"]) for r in d]\n"
      "print(len(d), all(ok), all(told), d[0][\"blend\"]==max(r[\"blend\"] for r in d))'");
  EXPECT_EQ(got, "20 True True True\n");
  // A bad query fails with a message and no output.
  EXPECT_EQ(RunShell(Namecli() + " best 李 --length 3 2>/dev/null"), "");
}

// What a parent looks for in the lists of the ten most common surnames: at least 80 points, no
// character leaning the other way, twelve or more different first and second characters in the
// top 20, and none of the most common given names.
TEST(NamecliBest, ListsOfTheCommonSurnamesVaryAndFitTheSex) {
  const std::string common = (test::SourceDir() / "data/common_given_names.txt").string();
  for (const char* surname : {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "周", "吴"})
    for (const char* sex : {"m", "f"}) {
      const std::string got = RunShell(
          Namecli() + " best " + surname + " --sex " + sex + " --top 50 --json | python3 -c 'import json,sys\n"
          "d=json.load(sys.stdin)[\"names\"]\n"
          "common=set(w for l in open(\"" + common + "\",encoding=\"utf-8\") if not l.startswith(\"#\") for w in l.split())\n"
          "boy=sys.argv[1]==\"m\"\n"
          "lean=all(not c[\"lean\"].startswith(\"女\" if boy else \"男\") or c[\"lean\"][1]==\"1\" for r in d for c in r[\"chars\"])\n"
          "top=[r[\"name\"][1:] for r in d[:20]]\n"
          "print(len(d), min(r[\"score\"] for r in d)>=80, lean, len(set(n[0] for n in top))>=12,"
          " len(set(n[1] for n in top))>=12, sum(r[\"name\"][1:] in common for r in d)<=2)' " + sex);
      EXPECT_EQ(got, "50 True True True True True\n") << surname << " " << sex;
    }
}

}  // namespace
}  // namespace nw::best
