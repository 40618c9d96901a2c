#include "tools/boy_or_girl.h"

#include <array>
#include <cstdint>

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::tools {
namespace {

// Bit m-1 set: month m favours a boy; the other months favour a girl.
constexpr std::uint16_t Months(std::initializer_list<int> months) {
  std::uint16_t bits = 0;
  for (int m : months) bits = static_cast<std::uint16_t>(bits | (1u << (m - 1)));
  return bits;
}

constexpr std::array<std::uint16_t, kLastMotherAge - kFirstMotherAge + 1> kBoyMonths = {
    Months({2, 4, 5, 6, 7, 8, 9, 10, 11, 12}),  // 18
    Months({1, 3, 6, 7, 8, 9, 10}),             // 19
    Months({2, 4, 5, 6, 7, 8, 9, 11, 12}),      // 20
    Months({1}),                                // 21
    Months({2, 3, 5, 8}),                       // 22
    Months({1, 2, 4, 5, 6, 7, 8, 9, 10, 11}),   // 23
    Months({1, 3, 4, 6, 7}),                    // 24
    Months({2, 3, 6, 8, 9, 10, 11, 12}),        // 25
    Months({1, 3, 6, 8}),                       // 26
    Months({2, 4, 7, 8, 9, 10, 12}),            // 27
    Months({1, 3, 7, 8, 9, 10}),                // 28
    Months({2, 6, 7, 8, 9}),                    // 29
    Months({1, 11, 12}),                        // 30
    Months({1, 3, 12}),                         // 31
    Months({1, 3, 12}),                         // 32
    Months({2, 4, 8, 12}),                      // 33
    Months({1, 3, 11, 12}),                     // 34
    Months({1, 2, 4, 8, 11, 12}),               // 35
    Months({2, 3, 5, 9, 10, 11, 12}),           // 36
    Months({1, 3, 4, 6, 8, 9, 10, 11, 12}),     // 37
    Months({2, 4, 5, 7, 9, 11}),                // 38
    Months({1, 3, 4, 5, 8, 10}),                // 39
    Months({2, 4, 6, 7, 9, 11}),                // 40
    Months({1, 3, 5, 7, 9, 10, 12}),            // 41
    Months({2, 4, 6, 8, 9, 11}),                // 42
    Months({1, 3, 5, 7, 9, 10, 11, 12}),        // 43
    Months({1, 2, 4, 5, 6, 8, 10}),             // 44
    Months({2, 3, 7, 9, 11, 12}),               // 45
};

std::string MonthNames(const std::vector<int>& months) {
  static const char* const kNames[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                       "七月", "八月", "九月", "十月", "十一月", "十二月"};
  std::string text;
  for (int m : months) {
    if (!text.empty()) text += ' ';
    text += Utf8ToGbk(kNames[m - 1]);
  }
  return text;
}

}  // namespace

std::vector<int> ConceptionMonths(int age, WishedSex sex) {
  std::vector<int> months;
  if (age < kFirstMotherAge || age > kLastMotherAge) return months;
  const std::uint16_t boy = kBoyMonths[static_cast<std::size_t>(age - kFirstMotherAge)];
  for (int m = 1; m <= 12; ++m) {
    const bool forBoy = (boy >> (m - 1)) & 1u;
    if (forBoy == (sex == WishedSex::kBoy)) months.push_back(m);
  }
  return months;
}

std::string ConceptionResultText(std::string_view ageText, std::string_view sexText) {
  // Exact comparisons, as the page makes them: " 21" or "21岁" match nothing.
  int age = 0;
  for (int a = kFirstMotherAge; a <= kLastMotherAge; ++a)
    if (ageText == NumberText(a)) age = a;
  const std::string sex(sexText);
  WishedSex wished;
  if (sex == "小王子"_gbk)
    wished = WishedSex::kBoy;
  else if (sex == "小公主"_gbk)
    wished = WishedSex::kGirl;
  else
    return {};
  if (age == 0) return {};
  const std::vector<int> next = age == kLastMotherAge
                                    ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                    : ConceptionMonths(age + 1, wished);
  return "您如果想生个"_gbk + sex + "，那么建议您在农历 今年 ："_gbk +
         MonthNames(ConceptionMonths(age, wished)) + "   明年："_gbk + MonthNames(next) +
         "  怀孕的话机会比较大！"_gbk;
}

std::string BoyOrGirlGreeting(std::string_view name) {
  if (name.empty()) return "亲爱的网友,你好"_gbk;
  return "亲爱的"_gbk + std::string(name) + ",你好"_gbk;
}

std::string BoyOrGirlAnswer(std::string_view name, std::string_view ageText, std::string_view sexText) {
  std::string result = ConceptionResultText(ageText, sexText);
  // The table knows nothing else; a greeting alone would look like an answer lost.
  if (result.empty()) result = "表中只有18到45岁的年龄：请选择年龄，并选择小王子或小公主。"_gbk;
  return BoyOrGirlGreeting(name) + "\r\n" + result;
}

std::vector<std::string> MotherAgeItems() {
  std::vector<std::string> items;
  for (int a = kFirstMotherAge; a <= kLastMotherAge; ++a) items.push_back(NumberText(a));
  return items;
}

std::vector<std::string> LunarMonthItems() {
  std::vector<std::string> items;
  for (int m = 1; m <= 12; ++m) items.push_back(NumberText(m));
  return items;
}

}  // namespace nw::tools
