#include "engine/grids.h"

#include <array>
#include <string>

#include "text/text.h"

namespace nw {
namespace {

// The 81-number luck lists, GBK, numbers separated by the full-width comma.
#define NW_C "\xA3\xAC"
constexpr std::string_view kDaJi =
    "01" NW_C "03" NW_C "05" NW_C "11" NW_C "13" NW_C "15" NW_C "16" NW_C "18" NW_C "21" NW_C "23" NW_C
    "24" NW_C "25" NW_C "31" NW_C "32" NW_C "33" NW_C "35" NW_C "37" NW_C "39" NW_C "41" NW_C "48" NW_C
    "52" NW_C "55" NW_C "57" NW_C "61" NW_C "63" NW_C "65" NW_C "67" NW_C "81";
constexpr std::string_view kBanJi = "06" NW_C "17" NW_C "26" NW_C "27" NW_C "29" NW_C "30" NW_C "38" NW_C
                                    "49" NW_C "58" NW_C "71" NW_C "72" NW_C "75" NW_C "77";
constexpr std::string_view kJi = "07" NW_C "08";
constexpr std::string_view kXiong =
    "04" NW_C "09" NW_C "10" NW_C "12" NW_C "14" NW_C "19" NW_C "20" NW_C "22" NW_C "28" NW_C "36" NW_C
    "40" NW_C "42" NW_C "43" NW_C "44" NW_C "46" NW_C "50" NW_C "51" NW_C "53" NW_C "54" NW_C "56" NW_C
    "59" NW_C "60" NW_C "62" NW_C "64" NW_C "66" NW_C "68" NW_C "69" NW_C "70" NW_C "73" NW_C "74" NW_C
    "76" NW_C "78" NW_C "79" NW_C "80";
constexpr std::string_view kDaXiong = "02" NW_C "34";
#undef NW_C

struct LuckList {
  std::string_view numbers;
  const char* luck;  // GBK
};
// Searched in this order; the last list holding the number wins.
constexpr std::array<LuckList, 5> kLuckLists = {{
    {kDaJi, "\xB4\xF3\xBC\xAA"},     // 大吉
    {kBanJi, "\xB0\xEB\xBC\xAA"},    // 半吉
    {kJi, "\xBC\xAA"},               // 吉
    {kXiong, "\xD0\xD7"},            // 凶
    {kDaXiong, "\xB4\xF3\xD0\xD7"},  // 大凶
}};

// The substring search over every list; any text, including ones that are not numbers.
const char* SearchLuck(std::string_view number) {
  const char* found = "";
  for (const auto& list : kLuckLists)
    if (ContainsText(list.numbers, number)) found = list.luck;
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
      return "\xC4\xBE";  // 木
    case 3:
    case 4:
      return "\xBB\xF0";  // 火
    case 5:
    case 6:
      return "\xCD\xC1";  // 土
    case 7:
    case 8:
      return "\xBD\xF0";  // 金
    case 9:
    case 10:
      return "\xCB\xAE";  // 水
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
