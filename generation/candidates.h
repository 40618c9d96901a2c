#pragma once
// Random given names: the drawing rule, the five-element character sets and the fixed character.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "generation/pools.h"
#include "generation/random_source.h"

namespace nw {

// Draws r uniform in 1..(bytes / 2) and returns the two bytes at 1-based position r + 10 for odd
// r, r + 1 for even r (fewer or none where the text ends earlier). Positions are always odd, so
// a text of two-byte characters gives a whole character, but never its first one.
std::string PickCharacter(std::string_view text, RandomSource& random);

// The five elements in the order the boxes and counts use: 金 木 水 火 土.
inline constexpr int kElementCount = 5;
// Index 0..4 of an element text (GBK), or -1.
int ElementIndex(std::string_view element);
// GBK text of element index 0..4.
const std::string& ElementName(int index);

// The five element character sets (the hidden boxes 编辑框金 … 编辑框土): runs of two-byte
// characters that only ever grow.
class ElementSets {
 public:
  virtual ~ElementSets() = default;
  virtual std::string Text(int element) const = 0;
  virtual void Append(int element, std::string_view characters) = 0;
};

class MemoryElementSets : public ElementSets {
 public:
  std::string Text(int element) const override { return texts_.at(static_cast<std::size_t>(element)); }
  void Append(int element, std::string_view characters) override {
    texts_.at(static_cast<std::size_t>(element)).append(characters);
  }

 private:
  std::array<std::string, kElementCount> texts_;
};

using ElementOfCharacter = std::function<std::string(std::string_view)>;

// Appends each character of the pool (full-width forms made half width first) to the set of
// its element, once per call; characters without an element are skipped. Nothing is cleared,
// so every call appends the pool again.
void FillElementSets(std::string_view pool, ElementSets& sets, const ElementOfCharacter& elementOf);
// The same with the engine's character elements.
void FillElementSets(std::string_view pool, ElementSets& sets);

// One character from the pool (two-character full names).
std::string TwoCharacterGivenName(std::string_view pool, RandomSource& random);
// Two characters; each from its restriction text when one is given, else from the pool.
std::string ThreeCharacterGivenName(std::string_view pool, const std::optional<std::string>& second,
                                    const std::optional<std::string>& third,
                                    RandomSource& random);

// Whether a drawn character may stand in a given name; an empty check lets every one stand.
using CharacterCheck = std::function<bool(std::string_view)>;
// Draws per character before a filtered draw gives up (a text with no allowed character).
inline constexpr int kMaxFilteredDraws = 200;

// PickCharacter redrawn while `allowed` refuses the character, at most kMaxFilteredDraws draws;
// nullopt when every draw was refused. An empty draw (past the text's end) is kept as it is.
std::optional<std::string> PickAllowedCharacter(std::string_view text, RandomSource& random,
                                                const CharacterCheck& allowed);
// The given names above with each character drawn that way; nullopt when a draw gave up.
std::optional<std::string> TwoCharacterGivenName(std::string_view pool, RandomSource& random,
                                                 const CharacterCheck& allowed);
std::optional<std::string> ThreeCharacterGivenName(std::string_view pool,
                                                   const std::optional<std::string>& second,
                                                   const std::optional<std::string>& third,
                                                   RandomSource& random, const CharacterCheck& allowed);

// Replaces the two bytes at byte 3 (position text "2") or byte 5 (anything else) of the full
// name by the whole fixed text. Bytes, whatever the surname's length.
std::string FixedCharacter(std::string_view fullName, std::string_view positionText,
                           std::string_view fixedText);

}  // namespace nw
