#include "engine/numerology.h"

#include <array>

#include "engine/chardata.h"
#include "text/gbk_literal.h"

namespace nw {

const std::string& ElementText(Element element) {
  static const std::array<std::string, kElementValues> texts = {std::string(), "木"_gbk, "火"_gbk,
                                                                "土"_gbk,      "金"_gbk, "水"_gbk};
  return texts[static_cast<std::size_t>(element)];
}

Element ElementOfText(std::string_view gbk) {
  if (gbk.empty()) return Element::kNone;
  for (int e = 1; e < kElementValues; ++e)
    if (ElementText(static_cast<Element>(e)) == gbk) return static_cast<Element>(e);
  return Element::kNone;
}

Element CharElementOf(std::string_view ch) { return ElementOfText(CharElement(ch)); }

const std::string& LuckText(Luck luck) {
  static const std::array<std::string, 6> texts = {std::string(), "大吉"_gbk, "吉"_gbk,
                                                   "半吉"_gbk,    "凶"_gbk,   "大凶"_gbk};
  return texts[static_cast<std::size_t>(luck)];
}

}  // namespace nw
