#include "generation/candidates.h"

#include <unordered_set>

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {

std::string PickCharacter(std::string_view text, RandomSource& random) {
  const int m = static_cast<int>(text.size() / 2);
  if (m == 0) return {};
  const int r = random.UniformInt(1, m);
  const std::size_t p = static_cast<std::size_t>(r % 2 == 1 ? r + 10 : r + 1);
  if (p > text.size()) return {};
  return std::string(text.substr(p - 1, 2));
}

const std::string& ElementName(int index) {
  static const std::array<std::string, kElementCount> names = {"金"_gbk, "木"_gbk, "水"_gbk, "火"_gbk,
                                                               "土"_gbk};
  return names.at(static_cast<std::size_t>(index));
}

int ElementIndex(std::string_view element) {
  for (int i = 0; i < kElementCount; ++i)
    if (element == ElementName(i)) return i;
  return -1;
}

void FillElementSets(std::string_view pool, ElementSets& sets, const ElementOfCharacter& elementOf) {
  const std::string text = ToHalfWidth(pool);
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = CharLengthAt(text, i);
    std::string ch = text.substr(i, len);
    i += len;
    const int e = ElementIndex(elementOf(ch));
    if (e < 0) continue;
    if (seen.insert(ch).second) sets.Append(e, ch);
  }
}

std::string TwoCharacterGivenName(std::string_view pool, RandomSource& random) {
  return PickCharacter(pool, random);
}

std::string ThreeCharacterGivenName(std::string_view pool, const std::optional<std::string>& second,
                                    const std::optional<std::string>& third, RandomSource& random) {
  std::string first = PickCharacter(second ? std::string_view(*second) : pool, random);
  return first + PickCharacter(third ? std::string_view(*third) : pool, random);
}

std::optional<std::string> PickAllowedCharacter(std::string_view text, RandomSource& random,
                                                const CharacterCheck& allowed) {
  if (!allowed) return PickCharacter(text, random);
  for (int i = 0; i < kMaxFilteredDraws; ++i) {
    std::string ch = PickCharacter(text, random);
    if (ch.empty() || allowed(ch)) return ch;
  }
  return std::nullopt;
}

std::optional<std::string> TwoCharacterGivenName(std::string_view pool, RandomSource& random,
                                                 const CharacterCheck& allowed) {
  return PickAllowedCharacter(pool, random, allowed);
}

std::optional<std::string> ThreeCharacterGivenName(std::string_view pool,
                                                   const std::optional<std::string>& second,
                                                   const std::optional<std::string>& third,
                                                   RandomSource& random, const CharacterCheck& allowed) {
  auto first = PickAllowedCharacter(second ? std::string_view(*second) : pool, random, allowed);
  if (!first) return std::nullopt;
  auto last = PickAllowedCharacter(third ? std::string_view(*third) : pool, random, allowed);
  if (!last) return std::nullopt;
  return *first + *last;
}

std::string FixedCharacter(std::string_view fullName, std::string_view positionText,
                           std::string_view fixedText) {
  const std::size_t at = positionText == "2" ? 2 : 4;  // 0-based byte 3 or byte 5
  std::string out(fullName.substr(0, std::min(at, fullName.size())));
  out.append(fixedText);
  if (fullName.size() > at + 2) out.append(fullName.substr(at + 2));
  return out;
}

}  // namespace nw
