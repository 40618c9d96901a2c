#pragma once
// What a full name sounds like: its reading with tones checked against a list of unpleasant,
// mocking or unlucky words (data/homophone_words.txt, readings in data/homophones.inc).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

struct HomophoneMatch {
  std::string_view word, reading, reason;
  bool exact = false;    // same syllables and tones; otherwise same syllables, other tones
  std::size_t from = 0;  // first character of the name that sounds like the word
};

// Each character's reading with its tone number ("zi3"); nullopt when a character is not Han
// or has no reading. Polyphonic characters read as their most common reading.
std::optional<std::vector<std::string_view>> NameReading(std::string_view utf8);

// Words of two or more syllables that the name, or a run of its characters, sounds like: exact
// matches first. A neutral tone in a word matches any tone. nullopt for a name without reading.
std::optional<std::vector<HomophoneMatch>> CheckHomophones(std::string_view fullNameUtf8);

// {"name":..,"reading":"..","matches":[{"word":..,"reading":..,"reason":..,"exact":true}]}
std::string HomophonesJson(std::string_view name, const std::vector<std::string_view>& reading,
                           const std::vector<HomophoneMatch>& matches);

}  // namespace nw
