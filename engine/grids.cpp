#include "engine/grids.h"

#include <array>
#include <string>

#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace {

// The 81-number luck lists, numbers separated by the full-width comma.
struct LuckList {
  const std::string& numbers;
  const std::string& luck;
};
// Searched in this order; the last list holding the number wins.
const std::array<LuckList, 5>& LuckLists() {
  static const std::array<LuckList, 5> lists = {{
      {"01，03，05，11，13，15，16，18，21，23，24，25，31，32，33，35，37，39，41，45，47，48，52，57，61，63，65，67，68，81"_gbk,
       "大吉"_gbk},
      {"06，17，26，27，29，30，38，49，51，55，58，71，75，77"_gbk, "半吉"_gbk},
      {"07，08，73"_gbk, "吉"_gbk},
      {"04，09，10，12，14，19，20，22，28，36，40，42，43，44，46，50，53，54，56，59，60，62，64，66，69，70，72，74，76，78，79，80"_gbk,
       "凶"_gbk},
      {"02，34"_gbk, "大凶"_gbk},
  }};
  return lists;
}

// The substring search over every list; any text, including ones that are not numbers.
const char* SearchLuck(std::string_view number) {
  const char* found = "";
  for (const auto& list : LuckLists())
    if (ContainsText(list.numbers, number)) found = list.luck.c_str();
  return found;
}

// Two-digit texts are by far the common case (every grid number after padding); their
// answers come from the same search, done once.
const std::array<const char*, 100>& TwoDigitLuck() {
  static const std::array<const char*, 100> table = [] {
    std::array<const char*, 100> t{};
    for (int i = 0; i < 100; ++i) {
      char text[2] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
      t[i] = SearchLuck(std::string_view(text, 2));
    }
    return t;
  }();
  return table;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Grid numbers are plain ASCII digits; reading them needs none of the general number
// parsing (full-width forms, signs, fractions), which gives the same value for them.
bool PlainNumber(std::string_view s, int& value) {
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

double NumberOf(std::string_view s) {
  int v;
  return PlainNumber(s, v) ? v : LeadingNumber(s);
}

}  // namespace

FiveGrids ComputeFiveGrids(std::string_view name) {
  FiveGrids g;
  auto k = [&](int n) { return KangxiStrokes(name.substr(static_cast<std::size_t>(2 * (n - 1)), 2)); };
  auto text = [](int v) { return std::to_string(v); };
  switch (name.size()) {
    case 4: {
      int k1 = k(1), k2 = k(2);
      g.tian = text(k1 + 1);
      g.ren = text(k1 + k2);
      g.di = text(k2 + 1);
      g.wai = "2";
      g.zong = text(k1 + k2);
      break;
    }
    case 6: {
      int k1 = k(1), k2 = k(2), k3 = k(3);
      g.tian = text(k1 + 1);
      g.ren = text(k1 + k2);
      g.di = text(k2 + k3);
      g.wai = text(k3 + 1);
      g.zong = text(k1 + k2 + k3);
      break;
    }
    case 8: {
      int k1 = k(1), k2 = k(2), k3 = k(3), k4 = k(4);
      g.tian = text(k1 + k2);
      g.ren = text(k2 + k3);
      g.di = text(k3 + k4);
      g.wai = text(k1 + k4);
      g.zong = text(k1 + k2 + k3 + k4);
      break;
    }
    default:
      break;  // unsupported length: five empty grids
  }
  return g;
}

std::string FiveGridsText(const FiveGrids& g) {
  return g.tian + "," + g.ren + "," + g.di + "," + g.wai + "," + g.zong;
}

LuckClass LuckOfNumber(std::string& number) {
  if (NumberAtLeast(9.0, NumberOf(number))) number.insert(0, 1, '0');
  if (number.size() == 2 && IsDigit(number[0]) && IsDigit(number[1]))
    return TwoDigitLuck()[(number[0] - '0') * 10 + (number[1] - '0')];
  return SearchLuck(number);
}

std::string ElementDigit(std::string_view number) {
  if (!NumberAtLeast(NumberOf(number), 11.0)) return std::string(number);
  char last = number.back();
  if (last == '0') return "10";
  return std::string(1, last);
}

FiveElement ElementOfDigit(int digit) {
  switch (digit) {
    case 1:
    case 2:
      return "木"_gbk;
    case 3:
    case 4:
      return "火"_gbk;
    case 5:
    case 6:
      return "土"_gbk;
    case 7:
    case 8:
      return "金"_gbk;
    case 9:
    case 10:
      return "水"_gbk;
    default:
      return {};
  }
}

std::array<int, 5> GridDigits(const FiveGrids& g) {
  auto digit = [](const std::string& n) {
    int v;
    if (PlainNumber(n, v)) {
      if (v < 11) return v;
      return n.back() == '0' ? 10 : n.back() - '0';
    }
    return static_cast<int>(TruncateToInteger(LeadingNumber(ElementDigit(n))));
  };
  return {digit(g.tian), digit(g.ren), digit(g.di), digit(g.zong), digit(g.wai)};
}

ThreeTalents ThreeTalentsOf(const FiveGrids& g) {
  auto d = GridDigits(g);
  return {ElementOfDigit(d[0]), ElementOfDigit(d[1]), ElementOfDigit(d[2])};
}

}  // namespace nw
