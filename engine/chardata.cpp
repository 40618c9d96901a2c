#include "engine/chardata.h"

#include <array>
#include <cstdint>
#include <string>

#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace {

enum Element : std::uint8_t { No, Jin, Mu, Shui, Huo, Tu };

struct Row {
  std::uint16_t code;
  std::uint8_t kangxi;
  std::uint8_t simplified;
  std::uint8_t element;
  std::uint16_t reading;
};

// The generated table: one row per GBK ideograph, plus the list of toneless readings.
constexpr Row kRows[] = {
#define NW_SYLLABLE(text)
#define NW_CHAR(code, kangxi, simplified, element, reading) {code, kangxi, simplified, element, reading},
#include "data/chartable.inc"
#undef NW_CHAR
#undef NW_SYLLABLE
};

constexpr const char* kReadings[] = {
    "",
#define NW_SYLLABLE(text) text,
#define NW_CHAR(code, kangxi, simplified, element, reading)
#include "data/chartable.inc"
#undef NW_CHAR
#undef NW_SYLLABLE
};

// Every two-byte GBK position: lead 81..FE, trail 40..FE.
constexpr int kTrails = 0xFF - 0x40;
constexpr int kGbkPositions = (0xFF - 0x81) * kTrails;
// The GB2312 Hanzi area: lead B0..F7, trail A1..FE, in code order.
constexpr int kHanziPositions = 72 * 94;

constexpr int GbkIndex(unsigned lead, unsigned trail) {
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return -1;
  return static_cast<int>((lead - 0x81) * kTrails + (trail - 0x40));
}
constexpr int HanziIndex(unsigned lead, unsigned trail) {
  if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return -1;
  return static_cast<int>((lead - 0xB0) * 94 + (trail - 0xA1));
}

// Direct tables indexed by the two bytes, so a lookup is one load.
struct Tables {
  std::array<std::uint8_t, kGbkPositions> kangxi{};
  std::array<std::uint8_t, kGbkPositions> element{};
  std::array<std::uint8_t, kHanziPositions> simplified{};
  std::array<std::uint16_t, kHanziPositions> reading{};
};

constexpr Tables Build() {
  Tables t;
  for (const Row& r : kRows) {
    int g = GbkIndex(r.code >> 8, r.code & 0xFF);
    t.kangxi[g] = r.kangxi;
    t.element[g] = r.element;
    int h = HanziIndex(r.code >> 8, r.code & 0xFF);
    if (h >= 0) {
      t.simplified[h] = r.simplified;
      t.reading[h] = r.reading;
    }
  }
  return t;
}

constexpr Tables kTables = Build();

struct Key {
  unsigned lead, trail;
};
// The first two bytes of a character argument, or nothing for a shorter text.
bool KeyOf(std::string_view ch, Key& key) {
  if (ch.size() < 2) return false;
  key = {static_cast<unsigned char>(ch[0]), static_cast<unsigned char>(ch[1])};
  return true;
}

// By the tables' element number: none, 金, 木, 水, 火, 土.
const std::string& ElementText(int n) {
  static const std::string* const texts[] = {&""_gbk, &"金"_gbk, &"木"_gbk, &"水"_gbk, &"火"_gbk, &"土"_gbk};
  return *texts[n];
}

template <typename Value>
std::string JoinPerCharacter(std::string_view name, Value value) {
  if (name.size() != 4 && name.size() != 6 && name.size() != 8) return {};
  std::string out;
  for (std::size_t i = 0; i < name.size(); i += 2) {
    if (i) out += '-';
    out += value(name.substr(i, 2));
  }
  return out;
}

}  // namespace

bool IsHanzi(std::string_view text) {
  std::size_t nonSpace = 0;
  for (char c : text)
    if (c != ' ') ++nonSpace;
  return nonSpace >= 2 && text.size() >= 2 &&
         HanziIndex(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1])) >= 0;
}

int KangxiStrokes(std::string_view ch) {
  Key k;
  if (!KeyOf(ch, k)) return 0;
  int g = GbkIndex(k.lead, k.trail);
  return g < 0 ? 0 : kTables.kangxi[g];
}

int SimplifiedStrokes(std::string_view ch) {
  Key k;
  if (!KeyOf(ch, k)) return -1;
  int h = HanziIndex(k.lead, k.trail);
  return h < 0 ? -1 : kTables.simplified[h];
}

FiveElement CharElement(std::string_view ch) {
  Key k;
  if (!KeyOf(ch, k)) return {};
  int g = GbkIndex(k.lead, k.trail);
  return g < 0 ? FiveElement() : FiveElement(ElementText(kTables.element[g]));
}

std::string PinyinText(std::string_view text, bool spaced) {
  const std::string full = ToFullWidth(text);
  std::string out;
  out.reserve(full.size() * 3);
  for (std::size_t i = 0; i + 1 < full.size(); i += 2) {
    std::string_view unit(full.data() + i, 2);
    if (IsHanzi(unit)) {
      int h = HanziIndex(static_cast<unsigned char>(unit[0]), static_cast<unsigned char>(unit[1]));
      out += kReadings[kTables.reading[h]];
      if (spaced) out += ' ';
    } else {
      out += ToHalfWidth(unit);
    }
  }
  return out;
}

std::string NameElementsText(std::string_view name) {
  return JoinPerCharacter(name, [](std::string_view c) { return CharElement(c); });
}

std::string NameStrokesText(std::string_view name) {
  return JoinPerCharacter(name, [](std::string_view c) { return std::to_string(SimplifiedStrokes(c)); });
}

std::string NameKangxiStrokesText(std::string_view name) {
  return JoinPerCharacter(name, [](std::string_view c) { return std::to_string(KangxiStrokes(c)); });
}

}  // namespace nw
