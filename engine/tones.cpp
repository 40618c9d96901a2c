#include "engine/tones.h"

#include <array>
#include <cstdint>

namespace nw {
namespace {

struct ToneRow {
  std::uint16_t code;
  const char* reading;
};
constexpr ToneRow kTones[] = {
#define NW_TONE(code, reading) {code, reading},
#include "data/tones.inc"
#undef NW_TONE
};

// One entry per GB2312 Hanzi position (lead B0..F7, trail A1..FE).
const std::array<std::string_view, 72 * 94>& Table() {
  static const auto table = [] {
    std::array<std::string_view, 72 * 94> t{};
    for (const ToneRow& r : kTones) t[((r.code >> 8) - 0xB0) * 94 + ((r.code & 0xFF) - 0xA1)] = r.reading;
    return t;
  }();
  return table;
}

}  // namespace

std::string_view TonedReading(std::string_view ch) {
  if (ch.size() < 2) return {};
  const unsigned lead = static_cast<unsigned char>(ch[0]), trail = static_cast<unsigned char>(ch[1]);
  if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return {};
  return Table()[(lead - 0xB0) * 94 + (trail - 0xA1)];
}

int MandarinTone(std::string_view ch) {
  std::string_view r = TonedReading(ch);
  return r.empty() ? 0 : r.back() - '0';
}

std::string PinyinWithTones(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool wide = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size();
    std::string_view ch = text.substr(i, wide ? 2 : 1);
    i += ch.size();
    if (!out.empty()) out += ' ';
    std::string_view reading = TonedReading(ch);
    out.append(reading.empty() ? ch : reading);
  }
  return out;
}

}  // namespace nw
