#include "engine/homophone.h"

#include <algorithm>
#include <unordered_map>

namespace nw {
namespace {

struct Tone {
  char32_t code;
  const char* reading;
};

constexpr Tone kTones[] = {
#define NW_TONE(code, reading) {code, reading},
#include "data/char_tones.inc"
#undef NW_TONE
};

struct Word {
  std::string_view word, reading, reason;
  std::vector<std::string_view> syllables;
};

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

std::string_view Base(std::string_view syllable) { return syllable.substr(0, syllable.size() - 1); }

struct Words {
  std::vector<Word> all;
  std::unordered_map<std::string_view, std::vector<std::size_t>> byFirstBase;
  Words() {
    auto add = [this](std::string_view w, std::string_view r, std::string_view why) {
      all.push_back({w, r, why, Split(r)});
    };
#define NW_HOMOPHONE(w, r, why) add(w, r, why);
#include "data/homophones.inc"
#undef NW_HOMOPHONE
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].syllables.size() >= 2) byFirstBase[Base(all[i].syllables[0])].push_back(i);
  }
};

const Words& TheWords() {
  static const Words w;
  return w;
}

std::optional<char32_t> NextHan(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  if ((b >> 4) != 14 || i + 3 > s.size()) return std::nullopt;  // every tone table character is 3 bytes
  auto c1 = static_cast<unsigned char>(s[i + 1]), c2 = static_cast<unsigned char>(s[i + 2]);
  if ((c1 >> 6) != 2 || (c2 >> 6) != 2) return std::nullopt;
  i += 3;
  return static_cast<char32_t>(((b & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F));
}

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

}  // namespace

std::optional<std::vector<std::string_view>> NameReading(std::string_view utf8) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto c = NextHan(utf8, i);
    if (!c) return std::nullopt;
    auto it = std::lower_bound(std::begin(kTones), std::end(kTones), *c,
                               [](const Tone& t, char32_t v) { return t.code < v; });
    if (it == std::end(kTones) || it->code != *c) return std::nullopt;
    out.push_back(it->reading);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<std::vector<HomophoneMatch>> CheckHomophones(std::string_view fullNameUtf8) {
  auto reading = NameReading(fullNameUtf8);
  if (!reading) return std::nullopt;
  const Words& words = TheWords();
  std::vector<HomophoneMatch> out;
  const auto& r = *reading;
  for (std::size_t from = 0; from < r.size(); ++from) {
    auto it = words.byFirstBase.find(Base(r[from]));
    if (it == words.byFirstBase.end()) continue;
    for (std::size_t wi : it->second) {
      const Word& w = words.all[wi];
      if (from + w.syllables.size() > r.size()) continue;
      bool same = true, exact = true;
      for (std::size_t k = 0; k < w.syllables.size() && same; ++k) {
        std::string_view ws = w.syllables[k], ns = r[from + k];
        same = Base(ws) == Base(ns);
        if (ws.back() != '5' && ws.back() != ns.back()) exact = false;
      }
      if (same) out.push_back({w.word, w.reading, w.reason, exact, from});
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const HomophoneMatch& a, const HomophoneMatch& b) { return a.exact > b.exact; });
  return out;
}

std::string HomophonesJson(std::string_view name, const std::vector<std::string_view>& reading,
                           const std::vector<HomophoneMatch>& matches) {
  std::string out = "{\"name\":";
  AppendJsonString(out, name);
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
    out += matches[i].exact ? ",\"exact\":true}" : ",\"exact\":false}";
  }
  out += "]}";
  return out;
}

}  // namespace nw
