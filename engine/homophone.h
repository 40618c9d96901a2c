#pragma once
// What a full name sounds like: its reading with tones (engine/readings.h) checked against a list of
// unpleasant, mocking or unlucky words (data/homophone_words.txt, readings in data/homophones.inc).
// Names and words are GBK, as everywhere in the engine.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

struct HomophoneMatch {
  std::string_view word, reading, reason;  // GBK word and reason; reading "fan4 tong3"
  bool exact = false;                      // same syllables and tones; otherwise same syllables, other tones
  std::size_t from = 0;                    // first character of the name that sounds like the word
};

// Each character's reading with its tone number ("zi3"), the surname read as a surname and the
// given name with the first naming reading (FullNameReadings); nullopt when a character has none.
std::optional<std::vector<std::string_view>> NameReading(std::string_view fullNameGbk);

// Words of two or more syllables that the name, or a run of its characters, sounds like: exact
// matches first. A neutral tone in a word matches any tone. nullopt for a name without reading.
std::optional<std::vector<HomophoneMatch>> CheckHomophones(std::string_view fullNameGbk);

// The strongest match only, without allocating: for filtering and flagging many names at once.
enum class HomophoneWarning { kNone, kNear, kExact, kUnreadable };
HomophoneWarning HomophoneWarningOf(std::string_view fullNameGbk);

// {"name":..,"reading":"..","matches":[{"word":..,"reading":..,"reason":..,"exact":true}]}, GBK.
std::string HomophonesJson(std::string_view nameGbk, const std::vector<std::string_view>& reading,
                           const std::vector<HomophoneMatch>& matches);

}  // namespace nw
