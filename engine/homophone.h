#pragma once
// What a full name sounds like: its reading as a parent says it (engine/readings.h: the surname in
// its surname reading) checked against a list of unpleasant, mocking or unlucky words
// (data/homophone_words.txt, readings in data/homophones.inc). Names and words are GBK, as
// everywhere in the engine.
//
// The whole name and every two neighbouring characters of it (surname and first, first and
// second) are compared with words of as many syllables. Same syllables and tones: a homophone.
// Same syllables with one tone different: a near homophone (近音), told only for strong words
// (vulgar, sexual, bodily, death and illness, insults). Two tones different: nothing. A word of
// three syllables or more is heard through one tone more: one tone off a mild word, two off a
// strong one, is still 近音.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

struct HomophoneMatch {
  std::string_view word, reading, reason;  // GBK word and reason; reading "fan4 tong3"
  bool exact = false;   // same syllables and tones; otherwise near (近音): a tone or two off
  bool strong = false;  // vulgar, sexual, bodily, death and illness, insults; else merely unlucky or silly
  std::size_t from = 0;  // first character of the name that sounds like the word
};

// Each character's reading with its tone number ("zi3"), the surname read as a surname and the
// given name with the first naming reading (FullNameReadings); nullopt when a character has none.
std::optional<std::vector<std::string_view>> NameReading(std::string_view fullNameGbk);

// Words the whole name or two neighbouring characters of it sound like: exact matches first. A
// neutral tone in a word (麻子 ma2 zi5) differs from every tone of a name. nullopt for a name
// without reading.
std::optional<std::vector<HomophoneMatch>> CheckHomophones(std::string_view fullNameGbk);

// The strongest match only, without allocating: for filtering and flagging many names at once.
enum class HomophoneWarning { kNone, kNear, kExact, kUnreadable };
HomophoneWarning HomophoneWarningOf(std::string_view fullNameGbk);

// {"name":..,"reading":"..","matches":[{"word":..,"reading":..,"reason":..,"exact":true,"strong":true}]},
// GBK.
std::string HomophonesJson(std::string_view nameGbk, const std::vector<std::string_view>& reading,
                           const std::vector<HomophoneMatch>& matches);

}  // namespace nw
