#include "app/settings/input_checks.h"

#include "engine/chardata.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::app {

std::string SurnameProblem(std::string_view surname) {
  if (surname.empty()) return "请先输入姓氏"_gbk;
  // One or two characters of two bytes, each a Chinese character (any of GBK's).
  const bool length = surname.size() == 2 || surname.size() == 4;
  bool hanzi = length;
  for (std::size_t i = 0; hanzi && i < surname.size(); i += 2)
    hanzi = static_cast<unsigned char>(surname[i]) >= 0x81 && KangxiStrokes(surname.substr(i, 2)) > 0;
  if (!hanzi) return "姓氏须为一到两个汉字"_gbk;
  return NameCharactersProblem(surname);
}

std::string NameCharactersProblem(std::string_view text) {
  const std::string uncounted = UncountedCharacters(text);
  if (uncounted.empty()) return {};
  return "字库里没有“"_gbk + uncounted + "”的笔画和读音，无法用它取名评分"_gbk;
}

std::string BirthProblem(const BirthTexts& birth) {
  if (BirthMoment(birth) == kNoDateTime)
    return "没有这个出生时间："_gbk + birth.year + "年"_gbk + birth.month + "月"_gbk + birth.day + "日"_gbk +
           birth.hour + "时"_gbk + birth.minute + "分"_gbk;
  return {};
}

std::string ThresholdProblem(std::string_view threshold) {
  // A plain number, or nothing; "abc" would otherwise read as 0 and let every name through.
  int digits = 0, points = 0;
  for (const char c : threshold) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++points;
    else
      return "分数须为0到99之间的数字"_gbk;
  }
  if (!threshold.empty() && (digits == 0 || points > 1)) return "分数须为0到99之间的数字"_gbk;
  if (NumberAtLeast(LeadingNumber(threshold), 100)) return "评分最高100分，请设一个小于100的分数"_gbk;
  return {};
}

}  // namespace nw::app
