#pragma once
// The best given names: every one- or two-character name from a pool, behind a surname,
// filtered and ranked, the top N kept. Plain C++; the page and `namecli best` sit on top.
#include <atomic>
#include <string>
#include <vector>

#include "engine/numerology.h"
#include "engine/score.h"
#include "text/result.h"

namespace nw::best {

enum class Ranking {
  kScore,       // score, then favourable-element matches
  kFavourable,  // favourable-element matches, then score
};

struct Query {
  std::string surname;  // GBK, one or two characters
  std::string pool;     // GBK characters the given name is made of
  int givenLength = 2;  // 1 or 2
  std::size_t top = 100;
  Ranking ranking = Ranking::kScore;
  int minScore = 0;
  // Element wanted at given-name position 1 and 2; kNone: any.
  Element wanted[2] = {Element::kNone, Element::kNone};
  // 喜用神: each given character of one of these elements counts one match.
  std::vector<Element> favourable;
  std::string avoid;    // GBK characters never used
  std::string include;  // GBK character every name must hold (字辈), empty: none
  int includeAt = 0;    // its given-name position, 1 or 2; 0: either
  // Neighbouring characters of the full name may not share an initial (resp. a final).
  bool noRepeatInitial = false;
  bool noRepeatFinal = false;
  bool noThreeSameTone = false;  // no three neighbouring characters of one tone
  // 平仄 of the full name, one letter a character: P (tones 1, 2), Z (tones 3, 4), * any.
  std::string tonePattern;
  int maxStrokes = 0;  // simplified strokes of each given character; 0: no limit
  // Only full names HomophoneWarningOf finds nothing in (a name it cannot read is left out too).
  bool noHomophone = false;
  int threads = 1;
  // When set and raised, the search stops early and returns an error (a newer search replaces it).
  const std::atomic<bool>* cancel = nullptr;
};

struct Found {
  std::string given;  // GBK
  int score = 0;
  int favourable = 0;                // characters of a favourable element
  std::vector<std::string> reasons;  // GBK, why the name passed
};

// The top names best first (ties by GBK order of the given name); an error for a query that
// cannot be searched (bad surname, length, pattern) or that was cancelled.
Result<std::vector<Found>> FindBest(const Query& query, const ThreeTalentsLookup& talents);

// Initial and final of a toneless reading ("zhang" -> "zh", "ang"); the initial is empty for
// readings that start with a vowel.
std::pair<std::string, std::string> SplitReading(const std::string& reading);

// Whether a full name keeps the sound rules of the query (initials, finals, tones, 平仄).
bool SoundPasses(const Query& query, const std::string& fullName);

}  // namespace nw::best
