#include "generation/free_generation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "scripted_random.h"
#include "tests/support/test_support.h"

namespace nw {
namespace {

using test::gbk;
using test::ScriptedRandom;
using test::utf8;

// The controls as plain fields; every call the controller makes is visible to the test.
class FakeView : public FreeGenerationView {
 public:
  int tab = kTabFreeNames;
  std::string surname = gbk("王");
  bool boy = true;
  std::string length = gbk("三字");
  bool thresholdChecked = false;
  std::string threshold = "90";
  bool restrict[3] = {false, false, false};
  std::optional<int> element[3];
  bool fixedChecked = false;
  std::string fixedPosition = "2";
  std::string fixedText = gbk("玉");
  bool poemEmpty = true;
  std::string caption = CaptionIdle();
  int enableCount = 0, introHidden = 0, focusCount = 0, shownList = 0, events = 0;
  std::map<GenerationTimer, int> periods;
  std::vector<std::string> rows;
  MemoryElementSets sets;

  int CurrentTab() const override { return tab; }
  void HideIntroPage() override { ++introHidden; }
  std::string SurnameText() const override { return surname; }
  void FocusSurname() override { ++focusCount; }
  bool BoyChecked() const override { return boy; }
  std::string NameLengthText() const override { return length; }
  bool ThresholdChecked() const override { return thresholdChecked; }
  std::string ThresholdText() const override { return threshold; }
  bool RestrictionChecked(int group) const override { return restrict[group]; }
  std::optional<int> RestrictionElement(int group) const override { return element[group]; }
  bool FixedCharacterChecked() const override { return fixedChecked; }
  std::string FixedPositionText() const override { return fixedPosition; }
  std::string FixedCharacterText() const override { return fixedText; }
  bool PoemTextEmpty() const override { return poemEmpty; }
  std::string GenerateCaption() const override { return caption; }
  void SetGenerateCaption(std::string_view c) override { caption = c; }
  void EnableGenerate() override { ++enableCount; }
  void SetTimerPeriod(GenerationTimer t, int ms) override { periods[t] = ms; }
  void ShowResultList() override { ++shownList; }
  void ClearResults() override { rows.clear(); }
  void AppendResult(const ResultRow& row) override { rows.push_back(ResultRowText(row)); }
  ElementSets& Elements() override { return sets; }
  void ProcessEvents() override { ++events; }

  int Running() const {
    int n = 0;
    for (auto [t, ms] : periods) n += ms == kGenerationPeriodMs;
    return n;
  }
};

struct Harness {
  FakeView view;
  SeenNameSet seen;
  ScriptedRandom random;
  std::map<std::string, int> scores;  // full name (UTF-8) -> score; 80 otherwise
  std::vector<std::string> calls;
  std::vector<std::string> storedSurnames;
  FreeGeneration generation{view, Hooks(), seen, random};

  FreeGenerationHooks Hooks() {
    FreeGenerationHooks h;
    h.score = [this](std::string_view name) {
      auto it = scores.find(utf8(name));
      return it == scores.end() ? 80 : it->second;
    };
    h.storeSurname = [this](std::string_view s) { storedSurnames.emplace_back(s); };
    h.reloadFavourites = [this] { calls.push_back("favourites"); };
    h.runCombination = [this] { calls.push_back("combination"); };
    h.runEnglishNames = [this] { calls.push_back("english"); };
    h.runPoetry = [this] { calls.push_back("poetry"); };
    h.runNicknames = [this] { calls.push_back("nicknames"); };
    h.fillElementSets = [this](std::string_view pool, ElementSets& sets) {
      sets.Append(1, gbk("林森"));  // a stand-in for the engine's elements
      filledFrom = std::string(pool);
    };
    return h;
  }
  std::string filledFrom;

  std::vector<std::string> RowsUtf8() const {
    std::vector<std::string> out;
    for (const auto& r : view.rows) out.push_back(utf8(r));
    return out;
  }
};

// Byte position p (odd, 1-based) of a text of two-byte characters is reached by r = p - 1.
int DrawFor(int characterNumber) { return 2 * characterNumber - 2; }

TEST(FreeGenerationTest, GenerateTogglesRunPauseContinueAndStopKeepsRows) {
  Harness h;
  h.view.rows = {"old"};
  h.generation.Generate();
  EXPECT_TRUE(h.view.rows.empty());
  EXPECT_EQ(h.view.periods[GenerationTimer::kBoys3], 30);
  EXPECT_EQ(h.view.caption, CaptionRunning());
  EXPECT_EQ(utf8(h.generation.CurrentSurname()), "王");

  h.generation.Tick(GenerationTimer::kBoys3);
  ASSERT_EQ(h.view.rows.size(), 1u);
  h.generation.Generate();  // pause
  EXPECT_EQ(h.view.periods[GenerationTimer::kBoys3], 0);
  EXPECT_EQ(h.view.caption, CaptionPaused());
  h.generation.Generate();  // continue: rows kept
  EXPECT_EQ(h.view.periods[GenerationTimer::kBoys3], 30);
  EXPECT_EQ(h.view.caption, CaptionRunning());
  EXPECT_EQ(h.view.rows.size(), 1u);

  h.view.periods[GenerationTimer::kGirls2] = 30;  // left running under another selection
  h.generation.Stop();
  EXPECT_EQ(h.view.Running(), 0);
  EXPECT_EQ(h.view.caption, CaptionIdle());
  EXPECT_EQ(h.view.rows.size(), 1u);

  h.generation.Generate();  // after Stop: a fresh run
  EXPECT_TRUE(h.view.rows.empty());
  EXPECT_EQ(h.view.caption, CaptionRunning());
  EXPECT_EQ(h.view.enableCount, 4);
  EXPECT_EQ(h.storedSurnames.size(), 4u);
  EXPECT_EQ(h.view.introHidden, 4);
}

TEST(FreeGenerationTest, TimerFollowsSexAndLengthAtThePress) {
  struct Case {
    bool boy;
    const char* length;
    std::optional<GenerationTimer> timer;
  };
  for (const Case& c :
       {Case{true, "二字", GenerationTimer::kBoys2}, Case{false, "二字", GenerationTimer::kGirls2},
        Case{true, "三字", GenerationTimer::kBoys3}, Case{false, "三字", GenerationTimer::kGirls3},
        Case{true, "四字", std::nullopt}}) {
    Harness h;
    h.view.boy = c.boy;
    h.view.length = gbk(c.length);
    h.generation.Generate();
    if (c.timer) {
      EXPECT_EQ(h.view.Running(), 1) << c.length;
      EXPECT_EQ(h.view.periods[*c.timer], 30) << c.length;
      EXPECT_EQ(h.view.caption, CaptionRunning());
    } else {
      EXPECT_EQ(h.view.Running(), 0);
      EXPECT_EQ(h.view.caption, CaptionIdle());
    }
  }
}

TEST(FreeGenerationTest, EmptySurnameOnlyMovesTheFocus) {
  Harness h;
  h.view.surname.clear();
  h.view.rows = {"kept"};
  h.generation.Generate();
  EXPECT_EQ(h.view.focusCount, 1);
  EXPECT_EQ(h.view.Running(), 0);
  EXPECT_EQ(h.view.caption, CaptionIdle());
  EXPECT_EQ(h.view.rows.size(), 1u);
  EXPECT_EQ(h.view.enableCount, 0);
  // The press still hides the intro page and stores the (empty) surname.
  EXPECT_EQ(h.view.introHidden, 1);
  EXPECT_EQ(h.storedSurnames, std::vector<std::string>{""});
}

TEST(FreeGenerationTest, DispatchByTab) {
  struct Case {
    int tab;
    bool poemEmpty;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{2, true, {"combination"}}, Case{7, true, {"english"}},
                        Case{8, false, {"poetry"}}, Case{8, true, {}}, Case{9, true, {"nicknames"}},
                        Case{1, true, {}}, Case{3, true, {}}, Case{10, true, {}}}) {
    Harness h;
    h.view.tab = c.tab;
    h.view.poemEmpty = c.poemEmpty;
    h.generation.Generate();
    EXPECT_EQ(h.calls, c.calls) << c.tab;
    EXPECT_EQ(h.view.introHidden, 1);
    EXPECT_EQ(h.storedSurnames.size(), 1u);
    EXPECT_EQ(h.view.Running(), 0);
    EXPECT_EQ(h.view.caption, CaptionIdle());
    EXPECT_EQ(h.view.shownList, 0);
  }
}

TEST(FreeGenerationTest, TabChangeLeavesTimersRunningAndTheFirstPageKeepsItsCaption) {
  Harness h;
  h.generation.Generate();
  h.view.tab = kTabCombination;
  h.generation.TabChanged();
  EXPECT_EQ(h.view.caption, CaptionIdle());  // 生成 there starts that page's mode
  EXPECT_EQ(h.view.periods[GenerationTimer::kBoys3], 30);
  EXPECT_EQ(h.calls, std::vector<std::string>{"favourites"});
  h.generation.Tick(GenerationTimer::kBoys3);
  EXPECT_EQ(h.view.rows.size(), 1u);
  h.view.tab = kTabFreeNames;
  h.generation.TabChanged();
  EXPECT_EQ(h.view.caption, CaptionRunning());
  h.generation.Generate();  // pauses the stream it says is running
  EXPECT_EQ(h.view.periods[GenerationTimer::kBoys3], 0);
  EXPECT_EQ(h.view.caption, CaptionPaused());
}

TEST(FreeGenerationTest, ThresholdDropsAtOrBelowAndTwoCharacterNamesRepeat) {
  Harness h;
  h.view.length = gbk("二字");
  h.view.thresholdChecked = true;
  const std::string& pool = BoysPool();
  const std::string c2 = utf8(pool.substr(2, 2)), c3 = utf8(pool.substr(4, 2));
  h.scores["王" + c2] = 90;
  h.scores["王" + c3] = 91;
  h.generation.Generate();
  for (int r : {DrawFor(2), DrawFor(3), DrawFor(3)}) h.random.Push(r);
  for (int i = 0; i < 3; ++i) h.generation.Tick(GenerationTimer::kBoys2);
  EXPECT_EQ(h.RowsUtf8(), (std::vector<std::string>{"王" + c3 + "【 91分】", "王" + c3 + "【 91分】"}));
  EXPECT_EQ(h.view.events, 3);  // every tick lets events run, dropped or not

  h.view.thresholdChecked = false;  // unchecked: everything goes in
  h.random.Push(DrawFor(2));
  h.generation.Tick(GenerationTimer::kBoys2);
  EXPECT_EQ(h.view.rows.back(), gbk("王") + pool.substr(2, 2) + gbk("【 90分】"));
}

TEST(FreeGenerationTest, TwoCharacterTicksIgnoreRestrictionsAndFixedCharacter) {
  Harness h;
  h.view.length = gbk("二字");
  h.view.boy = false;
  h.view.restrict[1] = h.view.restrict[2] = true;
  h.view.element[1] = h.view.element[2] = 1;
  h.view.fixedChecked = true;
  h.generation.Generate();
  h.random.Push(DrawFor(2));
  h.generation.Tick(GenerationTimer::kGirls2);
  EXPECT_EQ(h.view.rows.back(), gbk("王傲【 80分】"));
}

TEST(FreeGenerationTest, ThreeCharacterNamesNeverTwiceAndSkipSeenOnes) {
  Harness h;
  const std::string& pool = BoysPool();
  const std::string a = pool.substr(2, 2), b = pool.substr(4, 2);
  h.seen.Add(gbk("王") + b + b);  // loaded earlier by the favourites list
  h.generation.Generate();
  // 王aa, 王aa again, 王bb (seen), 王ab
  for (int r :
       {DrawFor(2), DrawFor(2), DrawFor(2), DrawFor(2), DrawFor(3), DrawFor(3), DrawFor(2), DrawFor(3)})
    h.random.Push(r);
  for (int i = 0; i < 4; ++i) h.generation.Tick(GenerationTimer::kBoys3);
  EXPECT_EQ(h.view.rows, (std::vector<std::string>{gbk("王") + a + a + gbk("【 80分】"),
                                                   gbk("王") + a + b + gbk("【 80分】")}));
  // A new run clears the list, but the names stay seen.
  h.generation.Stop();
  h.generation.Generate();
  h.random.Push(DrawFor(2));
  h.random.Push(DrawFor(2));
  h.generation.Tick(GenerationTimer::kBoys3);
  EXPECT_TRUE(h.view.rows.empty());
  EXPECT_TRUE(h.seen.Contains(gbk("王") + a + a));
}

TEST(FreeGenerationTest, DroppedNamesAreNotMarkedSeen) {
  Harness h;
  const std::string a = BoysPool().substr(2, 2);
  h.scores[utf8(gbk("王") + a + a)] = 85;
  h.view.thresholdChecked = true;
  h.generation.Generate();
  for (int i = 0; i < 4; ++i) h.random.Push(DrawFor(2));
  h.generation.Tick(GenerationTimer::kBoys3);
  EXPECT_TRUE(h.view.rows.empty());
  EXPECT_FALSE(h.seen.Contains(gbk("王") + a + a));
  h.view.threshold = "84";
  h.generation.Tick(GenerationTimer::kBoys3);
  EXPECT_EQ(h.view.rows.size(), 1u);
}

TEST(FreeGenerationTest, RestrictionsDrawFromTheElementSetsAndFillOnEveryPress) {
  Harness h;
  h.view.boy = false;
  h.view.restrict[1] = true;
  h.view.element[1] = 1;  // 木
  h.generation.Generate();
  EXPECT_EQ(h.filledFrom, GirlsPool());
  EXPECT_EQ(h.view.sets.Text(1), gbk("林森"));
  // 林森 has m = 2: r = 2 reaches byte 3 (森); the third character comes from the pool.
  h.random.Push(2);
  h.random.Push(DrawFor(2));
  h.generation.Tick(GenerationTimer::kGirls3);
  EXPECT_EQ(h.view.rows.back(), gbk("王森傲【 80分】"));

  h.generation.Generate();  // pause: the sets are filled again all the same
  h.generation.Generate();
  EXPECT_EQ(h.view.sets.Text(1), gbk("林森林森林森"));
}

TEST(FreeGenerationTest, RestrictionWithoutRadioReusesTheLastTextOfEitherGroup) {
  Harness h;
  h.view.sets.Append(0, gbk("金"));
  h.view.sets.Append(2, gbk("江"));
  h.view.element[1] = 2;      // group 1 unchecked, 水 chosen: its text is still taken
  h.view.restrict[2] = true;  // group 2 checked with no element chosen
  h.generation.Generate();
  h.random.Push(DrawFor(2));
  h.random.Push(1);
  h.generation.Tick(GenerationTimer::kBoys3);
  // "江" alone: m = 1, r = 1 reaches byte 11: the third character is empty.
  EXPECT_EQ(h.view.rows.back(), gbk("王") + BoysPool().substr(2, 2) + gbk("【 80分】"));
  EXPECT_EQ(h.random.lastRange_, std::make_pair(1, 1));
}

TEST(FreeGenerationTest, FixedCharacterAppliesToThreeCharacterNames) {
  for (const char* position : {"2", "3"}) {
    Harness h;
    h.view.fixedChecked = true;
    h.view.fixedPosition = position;
    h.generation.Generate();
    for (int r : {DrawFor(2), DrawFor(3)}) h.random.Push(r);
    h.generation.Tick(GenerationTimer::kBoys3);
    const std::string a = BoysPool().substr(2, 2), b = BoysPool().substr(4, 2);
    const std::string expected = std::string(position) == "2" ? gbk("王玉") + b : gbk("王") + a + gbk("玉");
    EXPECT_EQ(h.view.rows.back(), expected + gbk("【 80分】")) << position;
  }
}

}  // namespace
}  // namespace nw
