#include "app/settings/input_checks.h"

#include "engine/chardata.h"
#include "text/gbk.h"
#include "text/text.h"

namespace nw::app {

std::string SurnameProblem(std::string_view surname) {
  if (surname.empty()) return Utf8ToGbk("请先输入姓氏");
  // One or two characters of two bytes, each a Hanzi.
  const bool length = surname.size() == 2 || surname.size() == 4;
  bool hanzi = length;
  for (std::size_t i = 0; hanzi && i < surname.size(); i += 2) hanzi = IsHanzi(surname.substr(i, 2));
  if (!hanzi) return Utf8ToGbk("姓氏须为一到两个汉字");
  return {};
}

std::string BirthProblem(const BirthTexts& birth) {
  if (BirthMoment(birth) == kNoDateTime)
    return Utf8ToGbk("没有这个出生时间：") + birth.year + Utf8ToGbk("年") + birth.month + Utf8ToGbk("月") +
           birth.day + Utf8ToGbk("日") + birth.hour + Utf8ToGbk("时") + birth.minute + Utf8ToGbk("分");
  return {};
}

std::string ThresholdProblem(std::string_view threshold) {
  if (NumberAtLeast(LeadingNumber(threshold), 100)) return Utf8ToGbk("评分最高100分，请设一个小于100的分数");
  return {};
}

}  // namespace nw::app
