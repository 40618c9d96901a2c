#include "engine/readings.h"

#include <array>
#include <cstdint>

namespace nw {
namespace {

struct Row {
  std::uint16_t code;
  const char* naming;
  const char* surname;
  const char* naming2;
};
constexpr Row kRows[] = {
#define NW_READING(code, naming, surname, naming2) {code, naming, surname, naming2},
#define NW_COMPOUND_SURNAME(first, second, a, b)
#include "data/readings.inc"
#undef NW_COMPOUND_SURNAME
#undef NW_READING
};

struct Compound {
  std::uint16_t first, second;
  const char* a;
  const char* b;
};
constexpr Compound kCompounds[] = {
#define NW_READING(code, naming, surname, naming2)
#define NW_COMPOUND_SURNAME(first, second, a, b) {first, second, a, b},
#include "data/readings.inc"
#undef NW_COMPOUND_SURNAME
#undef NW_READING
};

// Every two-byte GBK position: lead 81..FE, trail 40..FE.
constexpr int kTrails = 0xFF - 0x40;
constexpr int kPositions = (0xFF - 0x81) * kTrails;

int Position(std::string_view ch) {
  if (ch.size() < 2) return -1;
  const unsigned lead = static_cast<unsigned char>(ch[0]), trail = static_cast<unsigned char>(ch[1]);
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return -1;
  return static_cast<int>((lead - 0x81) * kTrails + (trail - 0x40));
}

// Row number + 1 per position (0: no row), so a lookup is one load.
struct Index {
  std::array<std::uint16_t, kPositions> row{};
};
constexpr Index BuildIndex() {
  Index x;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const unsigned code = kRows[i].code;
    x.row[((code >> 8) - 0x81) * kTrails + ((code & 0xFF) - 0x40)] = static_cast<std::uint16_t>(i + 1);
  }
  return x;
}
constexpr Index kIndex = BuildIndex();

const Row* RowOf(std::string_view ch) {
  const int p = Position(ch);
  if (p < 0 || kIndex.row[p] == 0) return nullptr;
  return &kRows[kIndex.row[p] - 1];
}

std::uint16_t Code(std::string_view ch) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(ch[0]) << 8) | static_cast<unsigned char>(ch[1]));
}

const Compound* CompoundOf(std::string_view name) {
  if (name.size() < 4) return nullptr;
  const std::uint16_t a = Code(name.substr(0, 2)), b = Code(name.substr(2, 2));
  for (const Compound& c : kCompounds)
    if (c.first == a && c.second == b) return &c;
  return nullptr;
}

}  // namespace

std::string_view NamingReading(std::string_view ch) {
  const Row* r = RowOf(ch);
  return r ? r->naming : std::string_view();
}

std::string_view SecondNamingReading(std::string_view ch) {
  const Row* r = RowOf(ch);
  return r ? r->naming2 : std::string_view();
}

std::string NamingReadings(std::string_view ch) {
  std::string out(NamingReading(ch));
  if (std::string_view second = SecondNamingReading(ch); !second.empty()) out.append("/").append(second);
  return out;
}

std::string_view SurnameSyllableAt(std::string_view surname, std::size_t at) {
  if (at + 1 >= surname.size()) return {};
  if (at < 4)
    if (const Compound* c = CompoundOf(surname)) return at == 0 ? c->a : c->b;
  const Row* r = RowOf(surname.substr(at, 2));
  return r ? r->surname : std::string_view();
}

std::string SurnameReading(std::string_view surname) {
  std::string out;
  for (std::size_t at = 0; at + 1 < surname.size(); at += 2) {
    std::string_view r = SurnameSyllableAt(surname, at);
    if (r.empty()) return {};
    if (!out.empty()) out += ' ';
    out += r;
  }
  return out;
}

int ToneOf(std::string_view reading) {
  if (reading.empty()) return 0;
  const char t = reading.back();
  return t >= '1' && t <= '5' ? t - '0' : 0;
}

std::string_view Toneless(std::string_view reading) {
  return ToneOf(reading) ? reading.substr(0, reading.size() - 1) : reading;
}

std::size_t SurnameBytes(std::string_view fullName) {
  if (fullName.size() >= 8 || (fullName.size() == 6 && CompoundOf(fullName))) return 4;
  return fullName.size() >= 2 ? 2 : 0;
}

std::string_view NameSyllableAt(std::string_view fullName, std::size_t at) {
  if (at + 1 >= fullName.size()) return {};
  const std::size_t surname = SurnameBytes(fullName);
  if (at < surname) return SurnameSyllableAt(fullName.substr(0, surname), at);
  const Row* r = RowOf(fullName.substr(at, 2));
  if (!r) return {};
  return at < surname ? r->surname : r->naming;
}

std::optional<std::vector<std::string_view>> FullNameReadings(std::string_view fullName) {
  if (fullName.empty() || fullName.size() % 2) return std::nullopt;
  std::vector<std::string_view> out;
  for (std::size_t at = 0; at < fullName.size(); at += 2) {
    std::string_view r = NameSyllableAt(fullName, at);
    if (r.empty()) return std::nullopt;
    out.push_back(r);
  }
  return out;
}

std::string FullNamePinyin(std::string_view fullName) {
  std::string out;
  const std::size_t surname = SurnameBytes(fullName);
  for (std::size_t i = 0; i < fullName.size();) {
    const bool wide = static_cast<unsigned char>(fullName[i]) >= 0x81 && i + 1 < fullName.size();
    std::string_view ch = fullName.substr(i, wide ? 2 : 1);
    std::string_view r = wide ? NameSyllableAt(fullName, i) : std::string_view();
    if (!out.empty()) out += ' ';
    out.append(r.empty() ? ch : r);
    if (wide && i >= surname)
      if (std::string_view second = SecondNamingReading(ch); !second.empty()) out.append("/").append(second);
    i += ch.size();
  }
  return out;
}

std::string UnreadableCharacters(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool wide = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size();
    std::string_view ch = text.substr(i, wide ? 2 : 1);
    if (!RowOf(ch)) out += ch;
    i += ch.size();
  }
  return out;
}

}  // namespace nw
