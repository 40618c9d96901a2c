#pragma once
// The best given names: every one- or two-character name from a pool, behind a surname,
// filtered and ranked, the top N kept. Plain C++; the page and `namecli best` sit on top.
//
// Ranking (data/texts/best_ranking_method.txt says it to the user): the blend is the numerology
// score plus each given character's weight (its fitness for a name, a positive meaning, its lean
// towards the baby's sex, a favourable element); equal blends go by a stable hash of the name,
// never by character order; then no first and no second character is taken more than twice.
// The score depends only on the Kangxi stroke counts, so it is worked out once per stroke pair
// and only the names of pairs whose blend can still reach the list are looked at.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/naming_chars.h"
#include "engine/numerology.h"
#include "engine/score.h"
#include "text/result.h"

namespace nw::best {

enum class Ranking {
  kBlend,       // the blend, then the hash
  kFavourable,  // favourable-element matches, then the blend
};

enum class NameSex { kAny, kBoy, kGirl };

struct Query {
  std::string surname;  // GBK, one or two characters
  // GBK characters the given name is made of; empty: every character of the naming table that
  // is not 不宜 (and, with a sex, does not lean clearly the other way). Characters the table marks
  // 不宜 are never used.
  std::string pool;
  const NamingCharTable* table = nullptr;  // nullptr: the shipped table
  NameSex sex = NameSex::kAny;
  int givenLength = 2;  // 1 or 2
  std::size_t top = 100;
  Ranking ranking = Ranking::kBlend;
  int minScore = 80;
  // Leave out the most common given names of the last decades (data/common_given_names.txt).
  bool avoidCommon = true;
  bool allowDoubled = false;  // 叠字: the same character twice
  // No first (resp. second) character in more than this many names of the list; 0: no limit.
  int varietyCap = 2;
  // Element wanted at given-name position 1 and 2; kNone: any.
  Element wanted[2] = {Element::kNone, Element::kNone};
  // 喜用神: each given character of one of these elements counts one match.
  std::vector<Element> favourable;
  std::string avoid;    // GBK characters never used
  std::string include;  // GBK character every name must hold (字辈), empty: none
  int includeAt = 0;    // its given-name position, 1 or 2; 0: either
  // Neighbouring characters of the full name may not share an initial (resp. a final).
  bool noRepeatInitial = true;
  bool noRepeatFinal = true;
  bool noThreeSameTone = true;  // no three neighbouring characters of one tone
  // 平仄 of the full name, one letter a character: P (tones 1, 2), Z (tones 3, 4), * any.
  std::string tonePattern;
  int maxStrokes = 0;  // simplified strokes of each given character; 0: no limit
  // Only full names HomophoneWarningOf finds nothing in. A name with a character outside the
  // tone table cannot be checked; it stays, with a reason saying so.
  bool noHomophone = true;
  int threads = 1;  // kept for callers; the search needs one thread
  // When set and raised, the search stops early and returns an error (a newer search replaces it).
  const std::atomic<bool>* cancel = nullptr;
};

struct Found {
  std::string given;  // GBK
  int score = 0;
  int favourable = 0;  // characters of a favourable element
  int blend = 0;       // what the list is ranked by
  // The table's row of each given character (nullptr for a character it does not hold); they
  // live as long as the query's table.
  std::vector<const NamingChar*> chars;
  std::string meaning;               // GBK, both characters' meanings, short: "浩：水势盛大；宇：屋宇"
  std::vector<std::string> reasons;  // GBK, why the name passed and how its blend adds up
};

// The top names best first; an error for a query that cannot be searched (bad surname, length,
// pattern) or that was cancelled.
Result<std::vector<Found>> FindBest(const Query& query, const ThreeTalentsLookup& talents);

// The weight a given character adds to the blend under a query (its fitness, meaning, lean and
// element); nullopt for a character the query never uses (不宜, or leaning the other way).
std::optional<int> CharWeight(const Query& query, std::string_view ch);

// The tiebreak of equal blends: FNV-1a of the GBK given name, smaller first.
std::uint32_t TieHash(std::string_view given);

// Whether a GBK given name is one of the most common given names.
bool IsCommonGivenName(std::string_view given);

// A character's meaning cut to its first clause ("水势盛大，引申为…" -> "水势盛大").
std::string ShortMeaning(const NamingChar& c);

// Initial and final of a toneless reading ("zhang" -> "zh", "ang"); the initial is empty for
// readings that start with a vowel.
std::pair<std::string, std::string> SplitReading(const std::string& reading);

// Whether a full name keeps the sound rules of the query (initials, finals, tones, 平仄).
bool SoundPasses(const Query& query, const std::string& fullName);

}  // namespace nw::best
