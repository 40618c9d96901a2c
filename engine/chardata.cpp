#include "engine/chardata.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/readings.h"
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
};

// The generated table: one row per GBK ideograph.
constexpr Row kRows[] = {
#define NW_CHAR(code, kangxi, simplified, element) {code, kangxi, simplified, element},
#include "data/chartable.inc"
#undef NW_CHAR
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
  std::array<std::uint8_t, kGbkPositions> simplified{};
};

constexpr Tables Build() {
  Tables t;
  for (const Row& r : kRows) {
    int g = GbkIndex(r.code >> 8, r.code & 0xFF);
    t.kangxi[g] = r.kangxi;
    t.element[g] = r.element;
    t.simplified[g] = r.simplified;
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

// ü is not told apart from u in the toneless readings.
void AppendToneless(std::string& out, std::string_view reading) {
  for (char c : Toneless(reading)) out += c == 'v' ? 'u' : c;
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
  int g = GbkIndex(k.lead, k.trail);
  if (g < 0) return -1;
  // Unassigned positions of the Hanzi area count 0; symbols and letters have no strokes at all.
  if (kTables.kangxi[g] == 0) return HanziIndex(k.lead, k.trail) >= 0 ? 0 : -1;
  return kTables.simplified[g];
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
    if (std::string_view reading = NamingReading(unit); !reading.empty()) {
      AppendToneless(out, reading);
      if (spaced) out += ' ';
    } else {
      out += ToHalfWidth(unit);
    }
  }
  return out;
}

std::string NamePinyinText(std::string_view fullName, bool spaced) {
  std::string out;
  for (std::size_t at = 0; at + 1 < fullName.size(); at += 2) {
    std::string_view reading = NameSyllableAt(fullName, at);
    if (reading.empty()) {
      out += PinyinText(fullName.substr(at, 2), spaced);
      continue;
    }
    AppendToneless(out, reading);
    if (spaced) out += ' ';
  }
  return out;
}

bool IsNameCharacter(std::string_view ch) { return KangxiStrokes(ch) > 0 && !NamingReading(ch).empty(); }

std::string UncountedCharacters(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
    std::string_view ch = text.substr(i, n);
    if (!IsNameCharacter(ch) && out.find(ch) == std::string::npos) out += ch;
    i += n;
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
