#include "generation/best/best_names.h"

#include <algorithm>
#include <thread>

#include "engine/chardata.h"
#include "engine/homophone.h"
#include "engine/readings.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::best {
namespace {

std::vector<std::string> Characters(const std::string& gbk) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i + 1 < gbk.size(); i += 2) out.push_back(gbk.substr(i, 2));
  return out;
}

// What the inner loop needs of a character, worked out once.
struct CharInfo {
  std::string ch;
  std::string initial, final_;
  int tone = 0;
  Element element = Element::kNone;
  bool favourable = false;
};

// `reading` is the character's toned reading where it stands: a surname reads as a surname.
CharInfo InfoOf(const std::string& ch, const Query& q, std::string_view reading) {
  CharInfo c;
  c.ch = ch;
  std::tie(c.initial, c.final_) = SplitReading(std::string(Toneless(reading)));
  c.tone = ToneOf(reading);
  c.element = CharElementOf(ch);
  c.favourable = c.element != Element::kNone &&
                 std::find(q.favourable.begin(), q.favourable.end(), c.element) != q.favourable.end();
  return c;
}

bool Level(int tone) { return tone == 1 || tone == 2; }
bool Oblique(int tone) { return tone == 3 || tone == 4; }

// The sound rules over the characters of a full name.
bool SoundOf(const Query& q, const CharInfo* const* chars, std::size_t n) {
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (q.noRepeatInitial && !chars[i]->initial.empty() && chars[i]->initial == chars[i + 1]->initial)
      return false;
    if (q.noRepeatFinal && !chars[i]->final_.empty() && chars[i]->final_ == chars[i + 1]->final_)
      return false;
  }
  if (q.noThreeSameTone)
    for (std::size_t i = 0; i + 2 < n; ++i)
      if (chars[i]->tone != 0 && chars[i]->tone == chars[i + 1]->tone && chars[i]->tone == chars[i + 2]->tone)
        return false;
  if (!q.tonePattern.empty()) {
    for (std::size_t i = 0; i < n; ++i) {
      const char p = q.tonePattern[i];
      if ((p == 'P' && !Level(chars[i]->tone)) || (p == 'Z' && !Oblique(chars[i]->tone))) return false;
    }
  }
  return true;
}

bool Better(const Query& q, const Found& a, const Found& b) {
  if (q.ranking == Ranking::kFavourable && a.favourable != b.favourable) return a.favourable > b.favourable;
  if (a.score != b.score) return a.score > b.score;
  if (a.favourable != b.favourable) return a.favourable > b.favourable;
  return a.given < b.given;
}


std::vector<std::string> ReasonsOf(const Query& q, const Found& f,
                                   const std::vector<const CharInfo*>& chars) {
  std::vector<std::string> r;
  r.push_back("得分 "_gbk + std::to_string(f.score) +
              (q.minScore > 0 ? " ≥ "_gbk + std::to_string(q.minScore) : std::string()));
  const std::size_t s = chars.size() - static_cast<std::size_t>(q.givenLength);
  for (int i = 0; i < q.givenLength; ++i)
    if (q.wanted[i] != Element::kNone)
      r.push_back("第"_gbk + std::to_string(i + 1) + "字属"_gbk + ElementText(q.wanted[i]));
  if (!q.favourable.empty()) {
    std::string t = "喜用神字 "_gbk + std::to_string(f.favourable) + "/" + std::to_string(q.givenLength);
    for (std::size_t i = s; i < chars.size(); ++i)
      if (chars[i]->favourable) t += " " + chars[i]->ch + ElementText(chars[i]->element);
    r.push_back(t);
  }
  if (!q.include.empty()) r.push_back("含字辈 "_gbk + q.include);
  if (!q.avoid.empty()) r.push_back("无避讳字"_gbk);
  if (q.noRepeatInitial) r.push_back("相邻字声母不同"_gbk);
  if (q.noRepeatFinal) r.push_back("相邻字韵母不同"_gbk);
  if (q.noThreeSameTone) r.push_back("无三字同声调"_gbk);
  if (!q.tonePattern.empty()) r.push_back("平仄 "_gbk + q.tonePattern);
  if (q.maxStrokes > 0) r.push_back("每字不超过 "_gbk + std::to_string(q.maxStrokes) + " 画"_gbk);
  if (q.noHomophone) r.push_back("无谐音提示"_gbk);
  return r;
}

}  // namespace

std::pair<std::string, std::string> SplitReading(const std::string& reading) {
  static const char* const kTwo[] = {"zh", "ch", "sh"};
  for (const char* p : kTwo)
    if (reading.rfind(p, 0) == 0) return {p, reading.substr(2)};
  static const std::string kOne = "bpmfdtnlgkhjqxrzcsyw";
  if (!reading.empty() && kOne.find(reading[0]) != std::string::npos)
    return {reading.substr(0, 1), reading.substr(1)};
  return {"", reading};
}

bool SoundPasses(const Query& q, const std::string& fullName) {
  std::vector<CharInfo> infos;
  for (std::size_t at = 0; at + 1 < fullName.size(); at += 2)
    infos.push_back(InfoOf(fullName.substr(at, 2), q, NameSyllableAt(fullName, at)));
  std::vector<const CharInfo*> ptrs;
  for (const CharInfo& c : infos) ptrs.push_back(&c);
  if (!q.tonePattern.empty() && q.tonePattern.size() != ptrs.size()) return false;
  return SoundOf(q, ptrs.data(), ptrs.size());
}

Result<std::vector<Found>> FindBest(const Query& q, const ThreeTalentsLookup& talents) {
  if ((q.surname.size() != 2 && q.surname.size() != 4) || !IsHanzi(q.surname))
    return Error{"姓须为一或两个汉字"_gbk, ErrorKind::kInvalidInput};
  if (q.givenLength != 1 && q.givenLength != 2)
    return Error{"名须为一或两个字"_gbk, ErrorKind::kInvalidInput};
  const std::size_t fullLength = q.surname.size() / 2 + static_cast<std::size_t>(q.givenLength);
  if (!q.tonePattern.empty()) {
    if (q.tonePattern.size() != fullLength) return Error{"平仄须每字一个字母"_gbk, ErrorKind::kInvalidInput};
    if (q.tonePattern.find_first_not_of("PZ*") != std::string::npos)
      return Error{"平仄只用 P、Z、*"_gbk, ErrorKind::kInvalidInput};
  }
  if (!q.include.empty() && (q.include.size() != 2 || q.includeAt < 0 || q.includeAt > q.givenLength))
    return Error{"字辈须为一个汉字"_gbk, ErrorKind::kInvalidInput};

  const std::vector<std::string> avoid = Characters(q.avoid);
  std::vector<CharInfo> surname;
  for (std::size_t at = 0; at + 1 < q.surname.size(); at += 2)
    surname.push_back(InfoOf(q.surname.substr(at, 2), q, SurnameSyllableAt(q.surname, at)));

  // Characters allowed at each given position; the 字辈 is added even when outside the pool.
  std::vector<std::string> pool = Characters(q.pool);
  if (!q.include.empty()) pool.push_back(q.include);
  std::sort(pool.begin(), pool.end());
  pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
  std::vector<CharInfo> infos;
  for (const std::string& ch : pool) {
    if (std::find(avoid.begin(), avoid.end(), ch) != avoid.end()) continue;
    if (q.maxStrokes > 0 && SimplifiedStrokes(ch) > q.maxStrokes) continue;
    infos.push_back(InfoOf(ch, q, NamingReading(ch)));
  }
  std::vector<const CharInfo*> at[2];
  for (int pos = 0; pos < q.givenLength; ++pos)
    for (const CharInfo& c : infos) {
      if (q.wanted[pos] != Element::kNone && c.element != q.wanted[pos]) continue;
      const bool isInclude = c.ch == q.include;
      // With the 字辈 pinned to one position, the other position takes the rest of the pool.
      if (!q.include.empty() && q.includeAt == pos + 1 && !isInclude) continue;
      at[pos].push_back(&c);
    }

  // Each worker keeps its own top N over a slice of the first position.
  const int threads = std::max(1, q.threads);
  std::vector<std::vector<Found>> tops(static_cast<std::size_t>(threads));
  auto work = [&](int t) {
    std::vector<Found>& top = tops[static_cast<std::size_t>(t)];
    auto worse = [&](const Found& a, const Found& b) { return Better(q, a, b); };  // heap: worst on top
    const CharInfo* chars[4];
    std::size_t n = 0;
    for (const CharInfo& c : surname) chars[n++] = &c;
    std::string full = q.surname;
    full.resize(q.surname.size() + 2 * static_cast<std::size_t>(q.givenLength));
    auto consider = [&]() {
      if (!q.include.empty()) {
        bool has = false;
        for (int i = 0; i < q.givenLength; ++i) has = has || chars[surname.size() + i]->ch == q.include;
        if (!has) return;
      }
      if (!SoundOf(q, chars, fullLength)) return;
      Found f;
      f.score = ScoreName(full, talents);
      if (f.score < q.minScore) return;
      for (int i = 0; i < q.givenLength; ++i) f.favourable += chars[surname.size() + i]->favourable ? 1 : 0;
      f.given = full.substr(q.surname.size());
      if (top.size() == q.top && !Better(q, f, top.front())) return;
      // Checked last: only names that would enter the top pay for it.
      if (q.noHomophone && HomophoneWarningOf(full) != HomophoneWarning::kNone) return;
      top.push_back(std::move(f));
      std::push_heap(top.begin(), top.end(), worse);
      if (top.size() > q.top) {
        std::pop_heap(top.begin(), top.end(), worse);
        top.pop_back();
      }
    };
    for (std::size_t i = static_cast<std::size_t>(t); i < at[0].size();
         i += static_cast<std::size_t>(threads)) {
      if (q.cancel && q.cancel->load(std::memory_order_relaxed)) return;
      chars[surname.size()] = at[0][i];
      full.replace(q.surname.size(), 2, at[0][i]->ch);
      if (q.givenLength == 1) {
        consider();
        continue;
      }
      for (const CharInfo* second : at[1]) {
        chars[surname.size() + 1] = second;
        full.replace(q.surname.size() + 2, 2, second->ch);
        consider();
      }
    }
  };
  if (q.top == 0) return std::vector<Found>{};
  if (threads == 1) {
    work(0);
  } else {
    std::vector<std::thread> pool_;
    for (int t = 0; t < threads; ++t) pool_.emplace_back(work, t);
    for (auto& th : pool_) th.join();
  }
  if (q.cancel && q.cancel->load()) return Error{"搜索已取消"_gbk, ErrorKind::kCancelled};
  std::vector<Found> all;
  for (auto& top : tops) std::move(top.begin(), top.end(), std::back_inserter(all));
  std::sort(all.begin(), all.end(), [&](const Found& a, const Found& b) { return Better(q, a, b); });
  if (all.size() > q.top) all.resize(q.top);
  for (Found& f : all) {
    std::vector<CharInfo> own;
    const std::string full = q.surname + f.given;
    for (std::size_t at = 0; at + 1 < full.size(); at += 2)
      own.push_back(InfoOf(full.substr(at, 2), q, NameSyllableAt(full, at)));
    std::vector<const CharInfo*> ptrs;
    for (const CharInfo& c : own) ptrs.push_back(&c);
    f.reasons = ReasonsOf(q, f, ptrs);
  }
  return all;
}

}  // namespace nw::best
