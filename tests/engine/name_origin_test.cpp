// The score report's last section in each state of the source lookup.
#include "engine/name_origin.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace nw {
namespace {

std::string G(const char* utf8) { return Utf8ToGbk(utf8); }

std::vector<std::string> Texts(const std::vector<StyledLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(GbkToUtf8(l.text));
  return out;
}

TEST(NameOrigin, GivenNameIsWhatFollowsTheSurname) {
  EXPECT_EQ(GivenNameOf(G("王浩")), G("浩"));
  EXPECT_EQ(GivenNameOf(G("李子衿")), G("子衿"));
  EXPECT_EQ(GivenNameOf(G("欧阳思齐")), G("思齐"));
  for (const char* none : {"", "王", "王浩然之子", "Tom"}) EXPECT_EQ(GivenNameOf(G(none)), "") << none;
}

TEST(NameOrigin, SectionSaysWhatTheLookupGave) {
  NameOrigin answered{NameOrigin::State::kAnswered, {}};
  for (int i = 0; i < 5; ++i)
    answered.lines.push_back({G("青青子衿，悠悠我心。"), G("子衿"), G("佚名"), G("先秦")});
  auto lines = Texts(NameOriginLines(G("李子衿"), answered));
  ASSERT_EQ(lines.size(), 8u);  // blank, heading, three lines, blank, heading, verdict
  EXPECT_EQ(lines[1].find("名字出处"), 22u);
  EXPECT_EQ(lines[2], "青青子衿，悠悠我心。  ——《子衿》 佚名〔先秦〕");
  EXPECT_EQ(lines[4], lines[2]);
  EXPECT_NE(lines[6].find("谐音提示"), std::string::npos);
  EXPECT_EQ(lines[7], "未发现不雅谐音");

  struct Case {
    NameOrigin::State state;
    const char* says;
  };
  for (const Case& c : {Case{NameOrigin::State::kAsking, "正在查询“子衿”的出处……"},
                        Case{NameOrigin::State::kUnreachable, "诗词查询服务连不上，暂时无法查询出处"},
                        Case{NameOrigin::State::kAnswered, "诗文库中没有含“子衿”的诗句"}})
    EXPECT_EQ(Texts(NameOriginLines(G("李子衿"), {c.state, {}}))[2], c.says);
}

TEST(NameOrigin, NameWithoutASourceShowsItsCharactersLinesLabelledSo) {
  NameOrigin chars{NameOrigin::State::kAnswered,
                   {{G("青青子衿，悠悠我心。"), G("子衿"), G("佚名"), G("先秦"), G("子")},
                    {G("月中仙子涵恩露。"), G("仙人"), G("乙"), G("唐"), G("涵")}}};
  EXPECT_EQ(OriginKindOf(chars), OriginKind::kCharsOnly);
  auto lines = Texts(NameOriginLines(G("王子涵"), chars));
  EXPECT_EQ(lines[2], "诗文库中没有“子涵”成词的诗句，只有各字所出：");
  EXPECT_EQ(lines[3], "字出 “子”：青青子衿，悠悠我心。  ——《子衿》 佚名〔先秦〕");
  EXPECT_EQ(lines[4], "字出 “涵”：月中仙子涵恩露。  ——《仙人》 乙〔唐〕");
  EXPECT_EQ(lines[6].find("谐音提示"), 22u);

  EXPECT_EQ(OriginKindOf({NameOrigin::State::kAnswered, {{G("青青子衿"), G("子衿"), G("佚名"), G("先秦"), ""}}}),
            OriginKind::kSource);
  EXPECT_EQ(OriginKindOf({NameOrigin::State::kAnswered, {}}), OriginKind::kNone);
  EXPECT_EQ(OriginKindOf({NameOrigin::State::kUnreachable, {}}), OriginKind::kUnknown);
}

TEST(NameOrigin, HomophonesAreListedWithTheirReasons) {
  auto lines = Texts(NameOriginLines(G("范统"), {NameOrigin::State::kAnswered, {}}));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "谐音“饭桶”（fan4 tong3）：骂人无能，读音相同");
  lines = Texts(NameOriginLines(G("杨威"), {NameOrigin::State::kAnswered, {}}));
  EXPECT_EQ(lines.back(), "近音“阳痿”（yang2 wei3）：男性疾病，易遭取笑，只差一个声调");
}

}  // namespace
}  // namespace nw
