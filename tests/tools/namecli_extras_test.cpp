// namecli nickname and chart, run as a separate process the way scripts use them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/test_support.h"

namespace nw {
namespace {

std::string RunNamecli(const std::string& args, const std::string& input = "") {
  test::TempDir dir;
  const auto in = dir.path() / "in.txt";
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
  const std::string cmd = (test::BinaryDir() / "bin/namecli").string() + " " + args + " < " + in.string();
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(NamecliExtras, NicknameRowAndBatch) {
  const std::string beibei = RunNamecli("nickname 王 贝贝");
  EXPECT_EQ(beibei.substr(0, beibei.find('\t', 2)), "1\t贝贝");
  // The stroke sum counts the surname, as the verdict does.
  EXPECT_NE(beibei.find("\t4+7+7=18\t（铁镜重磨）权威显达，博得名利，且养柔德，功成名就。\t"),
            std::string::npos);
  // One answer line per query; a query without a nickname gives an empty line.
  const std::string batch = RunNamecli("nickname -", "王 贝\n王\n王 贝贝宝宝\n");
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> v;
    for (std::size_t from = 0, at; (at = batch.find('\n', from)) != std::string::npos; from = at + 1)
      v.push_back(batch.substr(from, at - from));
    return v;
  }();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\t4+7=11\t"), std::string::npos);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2].substr(lines[2].size() - 4), "\t\t\t\t");  // four characters: columns 3-6 empty
}

TEST(NamecliExtras, ChartLineAndBatch) {
  const std::string chart = RunNamecli("chart \"2012-05-12 12\"");
  EXPECT_EQ(
      chart,
      "公历日期:2012年05月12日 12时 / 农历日期:2012年4月22日 12时 / 八字四柱:壬辰 乙巳 癸酉 戊午 / "
      "八字五行:水,土,木,火,水,金,土,火, | -------- 【金】1 【木】1 【水】2 【火】2 【土】2 -------- |  | "
      "壬辰年，属相(生肖)：龙 / 龙年出生的人取名偏旁部首： / "
      "宜：水、金、玉、白、赤、月、鱼、酉、人、氵、钅等部首为吉 / "
      "忌：土、田、木、禾、示、心、日、石、艹、力、刀、纟、犭、火等部首\n");
  const std::string batch = RunNamecli("chart -", "2012-05-12 12\nnot a date\n1900-01-01 12\n");
  EXPECT_EQ(batch.substr(0, chart.size()), chart);
  const std::string rest = batch.substr(chart.size());
  EXPECT_EQ(rest.substr(0, 1), "\n");
  EXPECT_NE(rest.find("不在万年历的范围"), std::string::npos);
}

TEST(NamecliExtras, ChartTakesTheMinute) {
  // 立春 2024 fell at 16:27: 16:35 is in 甲辰 丙寅, 16:20 still in 癸卯 乙丑.
  const std::string after = RunNamecli("chart \"2024-02-04 16:35\"");
  EXPECT_NE(after.find("公历日期:2024年02月04日 16时35分"), std::string::npos) << after;
  EXPECT_NE(after.find("八字四柱:甲辰 丙寅 "), std::string::npos) << after;
  const std::string before = RunNamecli("chart \"2024-02-04 16:20\"");
  EXPECT_NE(before.find("八字四柱:癸卯 乙丑 "), std::string::npos) << before;
  EXPECT_EQ(RunNamecli("chart \"2024-02-04 16:3x\""), "");
}

}  // namespace
}  // namespace nw
