#include "engine/tones.h"

#include <array>
#include <cstdint>

#include "engine/chardata.h"

namespace nw {
namespace {

struct ToneRow {
  std::uint16_t code;
  std::uint8_t tone;
};
constexpr ToneRow kTones[] = {
#define NW_TONE(code, tone) {code, tone},
#include "data/tones.inc"
#undef NW_TONE
};

// One byte per GB2312 Hanzi position (lead B0..F7, trail A1..FE).
const std::array<std::uint8_t, 72 * 94>& Table() {
  static const auto table = [] {
    std::array<std::uint8_t, 72 * 94> t{};
    for (const ToneRow& r : kTones) t[((r.code >> 8) - 0xB0) * 94 + ((r.code & 0xFF) - 0xA1)] = r.tone;
    return t;
  }();
  return table;
}

}  // namespace

int MandarinTone(std::string_view ch) {
  if (ch.size() < 2) return 0;
  const unsigned lead = static_cast<unsigned char>(ch[0]), trail = static_cast<unsigned char>(ch[1]);
  if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return 0;
  return Table()[(lead - 0xB0) * 94 + (trail - 0xA1)];
}

std::string PinyinWithTones(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool wide = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size();
    std::string_view ch = text.substr(i, wide ? 2 : 1);
    i += ch.size();
    if (!out.empty()) out += ' ';
    const int tone = MandarinTone(ch);
    if (tone == 0) {
      out.append(ch);
      continue;
    }
    std::string reading = PinyinText(ch, false);
    out += reading;
    out += static_cast<char>('0' + tone);
  }
  return out;
}

}  // namespace nw
