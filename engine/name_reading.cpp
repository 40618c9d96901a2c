#include "engine/name_reading.h"

#include <array>
#include <utility>

#include "engine/tones.h"
#include "text/gbk_literal.h"

namespace nw {
namespace {

// Surnames whose surname reading is not the character's everyday reading (a fact of the
// surname lists; the tone table holds everyday readings).
std::string_view SurnameReading(std::string_view ch) {
  static const std::array<std::pair<std::string, std::string_view>, 24> kSurnames = {{
      {"曾"_gbk, "zeng1"}, {"单"_gbk, "shan4"}, {"解"_gbk, "xie4"}, {"仇"_gbk, "qiu2"}, {"朴"_gbk, "piao2"},
      {"查"_gbk, "zha1"},  {"区"_gbk, "ou1"},   {"盖"_gbk, "ge3"},  {"乐"_gbk, "yue4"}, {"缪"_gbk, "miao4"},
      {"覃"_gbk, "qin2"},  {"翟"_gbk, "zhai2"}, {"种"_gbk, "chong2"}, {"召"_gbk, "shao4"}, {"华"_gbk, "hua4"},
      {"任"_gbk, "ren2"},  {"纪"_gbk, "ji3"},   {"燕"_gbk, "yan1"}, {"隗"_gbk, "wei3"}, {"沈"_gbk, "shen3"},
      {"宁"_gbk, "ning4"}, {"员"_gbk, "yun4"},  {"长"_gbk, "chang2"}, {"朝"_gbk, "zhao1"},
  }};
  for (const auto& [s, r] : kSurnames)
    if (s == ch) return r;
  return {};
}

}  // namespace

std::string_view NameSyllable(std::string_view ch, bool surname) {
  if (surname) {
    std::string_view r = SurnameReading(ch);
    if (!r.empty()) return r;
  }
  return TonedReading(ch);
}

std::size_t SurnameLength(std::size_t nameChars) { return nameChars == 4 ? 2 : 1; }

}  // namespace nw
