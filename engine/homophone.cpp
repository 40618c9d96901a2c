#include "engine/homophone.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/readings.h"
#include "text/gbk.h"

namespace nw {
namespace {

constexpr int kTrails = 0xFF - 0x40;
constexpr int kPositions = (0xFF - 0x81) * kTrails;  // every two-byte GBK position

int Position(unsigned char lead, unsigned char trail) {
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return -1;
  return (lead - 0x81) * kTrails + (trail - 0x40);
}

std::string_view Base(std::string_view syllable) { return syllable.substr(0, syllable.size() - 1); }

std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  while (!s.empty()) {
    std::size_t sp = s.find(' ');
    out.push_back(s.substr(0, sp));
    if (sp == std::string_view::npos) break;
    s.remove_prefix(sp + 1);
  }
  return out;
}

// A syllable as numbers: its toneless base as an index, and its tone (5 neutral, 0 none).
struct Syllable {
  std::uint16_t base = 0;
  std::uint8_t tone = 0;
};

struct Word {
  std::string word, reason;  // GBK
  std::string_view reading;
  bool strong = false;
  std::vector<Syllable> syllables;
};

// Everything the check needs as small numbers, built once: comparing two syllables is comparing
// two integers, and a given name's characters index straight into the table.
struct Tables {
  std::array<Syllable, kPositions> chars{};  // naming readings
  std::unordered_map<std::string_view, std::uint16_t> bases;
  std::vector<Word> words;
  std::vector<std::vector<std::uint16_t>> byFirstBase;  // base -> words that start with it

  // Every naming and surname reading gets its base number while the tables are built.
  Syllable Intern(std::string_view s) {
    auto [it, added] = bases.try_emplace(Base(s), static_cast<std::uint16_t>(bases.size() + 1));
    return Syllable{it->second, static_cast<std::uint8_t>(s.back() - '0')};
  }
  // A surname's syllable (its own reading, not a naming one), interned when the tables were built.
  Syllable Known(std::string_view s) const {
    auto it = bases.find(Base(s));
    return Syllable{it == bases.end() ? std::uint16_t{0} : it->second, static_cast<std::uint8_t>(s.back() - '0')};
  }

  Tables() {
    for (int p = 0; p < kPositions; ++p) {
      const char ch[2] = {static_cast<char>(0x81 + p / kTrails), static_cast<char>(0x40 + p % kTrails)};
      std::string_view r = NamingReading(std::string_view(ch, 2));
      if (!r.empty()) chars[p] = Intern(r);
      std::string_view sr = SurnameSyllableAt(std::string_view(ch, 2), 0);
      if (!sr.empty()) Intern(sr);
    }
    auto add = [&](std::string_view w, std::string_view r, bool strong, std::string_view why) {
      Word word{Utf8ToGbk(w), Utf8ToGbk(why), r, strong, {}};
      for (std::string_view s : Split(r)) word.syllables.push_back(Intern(s));
      if (word.syllables.size() >= 2) words.push_back(std::move(word));
    };
#define NW_HOMOPHONE(w, r, strong, why) add(w, r, strong, why);
#include "data/homophones.inc"
#undef NW_HOMOPHONE
    byFirstBase.resize(bases.size() + 1);
    for (std::size_t i = 0; i < words.size(); ++i)
      byFirstBase[words[i].syllables[0].base].push_back(static_cast<std::uint16_t>(i));
  }
};

const Tables& TheTables() {
  static const Tables t;
  return t;
}

// The name's syllables into out; false when a character has no reading.
template <typename Out>
bool Syllables(const Tables& t, std::string_view gbk, Out& out) {
  if (gbk.empty() || gbk.size() % 2) return false;
  const std::size_t surname = SurnameBytes(gbk);
  for (std::size_t i = 0; i < gbk.size(); i += 2) {
    int p = Position(static_cast<unsigned char>(gbk[i]), static_cast<unsigned char>(gbk[i + 1]));
    if (p < 0 || t.chars[p].tone == 0) return false;
    if (i < surname) {
      std::string_view r = NameSyllableAt(gbk, i);
      if (r.empty()) return false;
      out.push_back(t.Known(r));
    } else {
      out.push_back(t.chars[p]);
    }
  }
  return true;
}

// Calls found(wordIndex, from, exact) for every word the whole name or two neighbouring
// characters sound like: same syllables, and every tone the same (exact) or, for a strong word,
// all but one; a word of three syllables or more allows one tone more (神经病 in 沈京兵). A name
// has no neutral tone, so a word's neutral syllable counts as one different.
template <typename Found>
void Match(const Tables& t, const Syllable* s, std::size_t n, Found&& found) {
  auto window = [&](std::size_t from, std::size_t len) {
    for (std::uint16_t wi : t.byFirstBase[s[from].base]) {
      const Word& w = t.words[wi];
      if (w.syllables.size() != len) continue;
      bool same = true;
      int differ = 0;
      for (std::size_t k = 0; k < len && same; ++k) {
        const Syllable ws = w.syllables[k], ns = s[from + k];
        same = ws.base == ns.base;
        if (ws.tone != ns.tone) ++differ;  // a word's neutral tone is never a name's
      }
      // Three syllables or more are heard as the word even with a tone off: one more allowed.
      const int allowed = (w.strong ? 1 : 0) + (len >= 3 ? 1 : 0);
      if (!same || differ > allowed) continue;
      if (!found(wi, from, differ == 0)) return false;
    }
    return true;
  };
  if (n >= 2 && !window(0, n)) return;
  if (n > 2)
    for (std::size_t from = 0; from + 2 <= n; ++from)
      if (!window(from, 2)) return;
}

// A fixed buffer for the usual names, so the bulk check allocates nothing.
struct SmallSyllables {
  std::array<Syllable, 8> fixed;
  std::vector<Syllable> more;
  std::size_t n = 0;
  void push_back(Syllable s) {
    if (n < fixed.size()) {
      fixed[n++] = s;
      return;
    }
    if (more.empty()) more.assign(fixed.begin(), fixed.end());
    more.push_back(s);
    ++n;
  }
  const Syllable* data() const { return more.empty() ? fixed.data() : more.data(); }
};

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (static_cast<unsigned char>(c) >= 0x81 && i + 1 < s.size()) {  // GBK pair: its trail may be '\'
      out += c;
      out += s[++i];
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

}  // namespace

std::optional<std::vector<std::string_view>> NameReading(std::string_view fullNameGbk) {
  if (fullNameGbk.empty() || fullNameGbk.size() % 2) return std::nullopt;
  return FullNameReadings(fullNameGbk);
}

std::optional<std::vector<HomophoneMatch>> CheckHomophones(std::string_view fullNameGbk) {
  const Tables& t = TheTables();
  std::vector<Syllable> s;
  if (!Syllables(t, fullNameGbk, s)) return std::nullopt;
  std::vector<HomophoneMatch> out;
  Match(t, s.data(), s.size(), [&](std::size_t wi, std::size_t from, bool exact) {
    const Word& w = t.words[wi];
    out.push_back({w.word, w.reading, w.reason, exact, w.strong, from});
    return true;
  });
  std::stable_sort(out.begin(), out.end(),
                   [](const HomophoneMatch& a, const HomophoneMatch& b) { return a.exact > b.exact; });
  return out;
}

HomophoneWarning HomophoneWarningOf(std::string_view fullNameGbk) {
  const Tables& t = TheTables();
  SmallSyllables s;
  if (!Syllables(t, fullNameGbk, s)) return HomophoneWarning::kUnreadable;
  HomophoneWarning w = HomophoneWarning::kNone;
  Match(t, s.data(), s.n, [&](std::size_t, std::size_t, bool exact) {
    w = exact ? HomophoneWarning::kExact : HomophoneWarning::kNear;
    return !exact;  // an exact match is as strong as it gets
  });
  return w;
}

std::string HomophonesJson(std::string_view nameGbk, const std::vector<std::string_view>& reading,
                           const std::vector<HomophoneMatch>& matches) {
  std::string out = "{\"name\":";
  AppendJsonString(out, nameGbk);
  out += ",\"reading\":\"";
  for (std::size_t i = 0; i < reading.size(); ++i) {
    if (i) out += ' ';
    out += reading[i];
  }
  out += "\",\"matches\":[";
  for (std::size_t i = 0; i < matches.size(); ++i) {
    if (i) out += ',';
    out += "{\"word\":";
    AppendJsonString(out, matches[i].word);
    out += ",\"reading\":";
    AppendJsonString(out, matches[i].reading);
    out += ",\"reason\":";
    AppendJsonString(out, matches[i].reason);
    out += matches[i].exact ? ",\"exact\":true" : ",\"exact\":false";
    out += matches[i].strong ? ",\"strong\":true}" : ",\"strong\":false}";
  }
  out += "]}";
  return out;
}

}  // namespace nw
