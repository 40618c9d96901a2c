#include "generation/best/best_names.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <unordered_set>

#include "engine/chardata.h"
#include "engine/homophone.h"
#include "engine/readings.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::embedded {
std::string_view CommonGivenNamesData();
std::string_view GoodMeaningWordsData();
std::string_view DatedCharsData();
}  // namespace nw::embedded

namespace nw::best {
namespace {

// The blend's weights; data/texts/best_ranking_method.txt states them to the user.
constexpr int kFitnessCommon = 8;
constexpr int kFitnessGood = 6;
constexpr int kFitnessFine = 2;
constexpr int kPositiveMeaning = 3;
constexpr int kLeanToward[4] = {0, 2, 3, 3};  // leaning the baby's way, by strength (0: 中)
constexpr int kLeanAgainst = -6;               // leaning slightly the other way (more: never used)
constexpr int kRecentChar = 4;   // in the names most given to newborns of late
constexpr int kOlderChar = -3;   // only in older generations' common names, or typical of them
constexpr int kFavourable = 3;          // a favourable element
constexpr int kFavourableFirst = 1000;  // ranking by 喜用神 first: matches above any blend
constexpr int kRepeat = 5;              // each earlier use of a character at the same position

std::vector<std::string> Characters(const std::string& gbk) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i + 1 < gbk.size(); i += 2) out.push_back(gbk.substr(i, 2));
  return out;
}

// Words of an embedded UTF-8 list ('#' starts a comment line), as GBK; a line "[section]" starts
// the words of that section.
std::vector<std::string> ListWords(std::string_view utf8, std::string_view section = {}) {
  std::vector<std::string> out;
  std::string current;
  // Lines split byte-wise: the text is UTF-8, where SplitText's GBK steps could swallow a '\n'.
  for (std::size_t from = 0; from < utf8.size();) {
    std::size_t end = utf8.find('\n', from);
    if (end == std::string_view::npos) end = utf8.size();
    const std::string line(utf8.substr(from, end - from));
    from = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      current = line.substr(1, line.find(']') - 1);
      continue;
    }
    if (!section.empty() && current != section) continue;
    std::string word;
    for (char c : line + " ") {
      if (c == ' ' || c == '\t' || c == '\r') {
        if (!word.empty()) out.push_back(Utf8ToGbk(word));
        word.clear();
      } else {
        word += c;
      }
    }
  }
  return out;
}

// The characters of the names given most to newborns of late (+) and of the given names common
// only among older generations or typical of their names (-), by GBK code.
struct NameEra {
  std::vector<int> weight = std::vector<int>(65536, 0);
  NameEra() {
    const std::string_view data = embedded::CommonGivenNamesData();
    for (const std::string& name : ListWords(data, "全国重名"))
      for (std::size_t i = 0; i + 1 < name.size(); i += 2) weight[Code(name.substr(i, 2))] = kOlderChar;
    for (const std::string& ch : ListWords(embedded::DatedCharsData()))
      if (ch.size() == 2) weight[Code(ch)] = kOlderChar;
    for (const std::string& name : ListWords(data, "近年新生儿"))
      for (std::size_t i = 0; i + 1 < name.size(); i += 2) weight[Code(name.substr(i, 2))] = kRecentChar;
  }
  static std::size_t Code(std::string_view s) {
    return static_cast<unsigned char>(s[0]) * 256u + static_cast<unsigned char>(s[1]);
  }
};

int EraWeight(const std::string& ch) {
  static const NameEra era;
  return ch.size() == 2 ? era.weight[NameEra::Code(ch)] : 0;
}

const std::unordered_set<std::string>& CommonNames() {
  static const std::unordered_set<std::string> names = [] {
    std::vector<std::string> words = ListWords(embedded::CommonGivenNamesData());
    return std::unordered_set<std::string>(words.begin(), words.end());
  }();
  return names;
}

// Words that mark a meaning as positive, found by their first character.
struct GoodWords {
  std::vector<std::vector<std::string>> byFirst = std::vector<std::vector<std::string>>(65536);
  GoodWords() {
    for (std::string& w : ListWords(embedded::GoodMeaningWordsData()))
      if (w.size() >= 4) byFirst[Code(w)].push_back(std::move(w));
  }
  static std::size_t Code(std::string_view s) {
    return static_cast<unsigned char>(s[0]) * 256u + static_cast<unsigned char>(s[1]);
  }
  bool In(std::string_view meaning) const {
    for (std::size_t i = 0; i + 1 < meaning.size();) {
      if (static_cast<unsigned char>(meaning[i]) < 0x81) {
        ++i;
        continue;
      }
      for (const std::string& w : byFirst[Code(meaning.substr(i))])
        if (meaning.compare(i, w.size(), w) == 0) return true;
      i += 2;
    }
    return false;
  }
};

const GoodWords& Good() {
  static const GoodWords words;
  return words;
}

// What the inner loop needs of a character, worked out once.
struct CharInfo {
  std::string ch;
  std::string initial, final_;
  int tone = 0;
  int kangxi = 0;
  std::uint32_t hash = 0;  // TieHash of the character alone
  int weight = 0;  // what the character adds to the blend
  int key = 0;     // what it adds to the ranking value (the weight, 喜用神 first when so ranked)
  Element element = Element::kNone;
  bool favourable = false;
  const NamingChar* row = nullptr;
};

const NamingCharTable& TableOf(const Query& q) { return q.table ? *q.table : NamingChars(); }

std::optional<int> WeightOf(const Query& q, const std::string& ch, const NamingChar* row, bool favourable) {
  int w = 0;
  if (row) {
    if (row->fitness == NameFitness::kUnsuitable) return std::nullopt;
    w += row->fitness == NameFitness::kCommon ? kFitnessCommon
         : row->fitness == NameFitness::kGood ? kFitnessGood
                                              : kFitnessFine;
    if (Good().In(row->meaning)) w += kPositiveMeaning;
    if (q.sex != NameSex::kAny) {
      const int toward = q.sex == NameSex::kBoy ? row->lean : -row->lean;
      if (toward <= -2) return std::nullopt;
      w += toward >= 0 ? kLeanToward[std::min(toward, 3)] : kLeanAgainst;
    }
  }
  w += EraWeight(ch);
  if (favourable) w += kFavourable;
  return w;
}

// `reading` is the character's toned reading where it stands: a surname reads as a surname.
CharInfo InfoOf(const std::string& ch, const Query& q, std::string_view reading) {
  CharInfo c;
  c.ch = ch;
  const NamingCharTable& table = TableOf(q);
  c.row = table.Find(ch);
  std::tie(c.initial, c.final_) = SplitReading(std::string(Toneless(reading)));
  c.tone = ToneOf(reading);
  c.hash = TieHash(ch);
  c.kangxi = KangxiStrokes(ch);
  c.element = CharElementOf(ch);
  c.favourable = c.element != Element::kNone &&
                 std::find(q.favourable.begin(), q.favourable.end(), c.element) != q.favourable.end();
  c.weight = WeightOf(q, ch, c.row, c.favourable).value_or(0);
  c.key = c.weight + (q.ranking == Ranking::kFavourable && c.favourable ? kFavourableFirst : 0);
  return c;
}

// TieHash of a name whose first character's hash is `first`: FNV-1a goes on over the second.
std::uint32_t TieHashOn(std::uint32_t first, std::string_view second) {
  for (char c : second) {
    first ^= static_cast<unsigned char>(c);
    first *= 16777619u;
  }
  return first;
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

// The numerology score; the one place it is asked for.
int ScoreOf(const std::string& fullName, const ThreeTalentsLookup& talents) { return ScoreName(fullName, talents); }

// A name in the making: the characters of its given positions (indexes into the pool's infos).
struct Candidate {
  int value = 0;  // the ranking key: the blend, with favourable matches first when so ranked
  std::uint32_t hash = 0;
  int score = 0;
  int at[2] = {-1, -1};
};

bool Before(const Candidate& a, const Candidate& b) {
  if (a.value != b.value) return a.value > b.value;
  if (a.hash != b.hash) return a.hash < b.hash;
  return a.at[0] != b.at[0] ? a.at[0] < b.at[0] : a.at[1] < b.at[1];
}

// The characters of one stroke count at one position, heaviest first.
struct Group {
  int kangxi = 0;
  std::vector<int> members;  // info indexes, weight descending
  std::vector<int> weights;  // the same order
};

std::vector<Group> GroupsOf(const std::vector<int>& members, const std::vector<CharInfo>& infos) {
  std::map<int, Group> by;
  for (int m : members) by[infos[static_cast<std::size_t>(m)].kangxi].members.push_back(m);
  std::vector<Group> out;
  for (auto& [k, g] : by) {
    g.kangxi = k;
    std::sort(g.members.begin(), g.members.end(), [&](int a, int b) {
      const int wa = infos[static_cast<std::size_t>(a)].key, wb = infos[static_cast<std::size_t>(b)].key;
      return wa != wb ? wa > wb : a < b;
    });
    for (int m : g.members) g.weights.push_back(infos[static_cast<std::size_t>(m)].key);
    out.push_back(std::move(g));
  }
  return out;
}

std::string ReasonsJoin(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
  return out;
}

std::vector<std::string> ReasonsOf(const Query& q, const Found& f, const std::vector<const CharInfo*>& given,
                                   bool homophoneUnread) {
  std::vector<std::string> r;
  r.push_back("得分 "_gbk + std::to_string(f.score) +
              (q.minScore > 0 ? " ≥ "_gbk + std::to_string(q.minScore) : std::string()));
  std::string blend = "综合 "_gbk + std::to_string(f.blend) + " = 得分 "_gbk + std::to_string(f.score);
  for (const CharInfo* c : given) blend += " + " + c->ch + " " + std::to_string(c->weight);
  r.push_back(blend);
  for (const CharInfo* c : given) {
    std::string t = c->ch;
    if (c->row) {
      t += FitnessText(c->row->fitness) + "，"_gbk + LeanText(c->row->lean);
      if (Good().In(c->row->meaning)) t += "，寓意好"_gbk;
      const int era = EraWeight(c->ch);
      if (era != 0) t += era > 0 ? "，近年新生儿常用"_gbk : "，老一辈名字常用"_gbk;
    } else {
      t += "不在字表"_gbk;
    }
    r.push_back(t);
  }
  for (int i = 0; i < q.givenLength; ++i)
    if (q.wanted[i] != Element::kNone)
      r.push_back("第"_gbk + std::to_string(i + 1) + "字属"_gbk + ElementText(q.wanted[i]));
  if (!q.favourable.empty()) {
    std::string t = "喜用神字 "_gbk + std::to_string(f.favourable) + "/" + std::to_string(q.givenLength);
    for (const CharInfo* c : given)
      if (c->favourable) t += " " + c->ch + ElementText(c->element);
    r.push_back(t);
  }
  if (!q.include.empty()) r.push_back("含字辈 "_gbk + q.include);
  if (!q.avoid.empty()) r.push_back("无避讳字"_gbk);
  if (q.avoidCommon) r.push_back("非常见名"_gbk);
  std::vector<std::string> sound;
  if (q.noRepeatInitial) sound.push_back("声母不叠"_gbk);
  if (q.noRepeatFinal) sound.push_back("韵母不叠"_gbk);
  if (q.noThreeSameTone) sound.push_back("无三字同调"_gbk);
  if (!sound.empty()) r.push_back(ReasonsJoin(sound, "、"_gbk));
  if (!q.tonePattern.empty()) r.push_back("平仄 "_gbk + q.tonePattern);
  if (q.maxStrokes > 0) r.push_back("每字不超过 "_gbk + std::to_string(q.maxStrokes) + " 画"_gbk);
  if (q.noHomophone) r.push_back(homophoneUnread ? "谐音未查（有字不在读音表）"_gbk : "无谐音提示"_gbk);
  return r;
}

}  // namespace

std::uint32_t TieHash(std::string_view given) {
  std::uint32_t h = 2166136261u;
  for (char c : given) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

bool IsCommonGivenName(std::string_view given) { return CommonNames().count(std::string(given)) > 0; }

std::string ShortMeaning(const NamingChar& c) {
  const std::string& m = c.meaning;
  for (const std::string& stop : {"，"_gbk, "；"_gbk, "。"_gbk}) {
    // GBK-safe: only cut at a two-byte boundary.
    for (std::size_t i = 0; i + 1 < m.size();) {
      if (m.compare(i, stop.size(), stop) == 0) return m.substr(0, i);
      i += static_cast<unsigned char>(m[i]) >= 0x81 ? 2 : 1;
    }
  }
  return m;
}

std::optional<int> CharWeight(const Query& q, std::string_view ch) {
  const std::string c(ch);
  const Element element = CharElementOf(c);
  const bool favourable =
      element != Element::kNone && std::find(q.favourable.begin(), q.favourable.end(), element) != q.favourable.end();
  return WeightOf(q, c, TableOf(q).Find(c), favourable);
}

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
  for (std::size_t at = 0; at + 1 < fullName.size(); at += 2) {
    const std::string ch = fullName.substr(at, 2);
    infos.push_back(InfoOf(ch, q, at < SurnameBytes(fullName) ? NameSyllableAt(fullName, at)
                                                               : NamingReading(ch)));
  }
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
  auto cancelled = [&] { return q.cancel && q.cancel->load(std::memory_order_relaxed); };
  if (cancelled()) return Error{"搜索已取消"_gbk, ErrorKind::kCancelled};
  if (q.top == 0) return std::vector<Found>{};

  const NamingCharTable& table = TableOf(q);
  const std::vector<std::string> avoid = Characters(q.avoid);
  std::vector<CharInfo> surname;
  for (std::size_t at = 0; at + 1 < q.surname.size(); at += 2)
    surname.push_back(InfoOf(q.surname.substr(at, 2), q, SurnameSyllableAt(q.surname, at)));

  // The pool: the query's characters, or the table's; never a 不宜 one, nor one leaning clearly
  // the other way. The 字辈 is added even when outside the pool.
  std::vector<std::string> pool;
  if (q.pool.empty()) {
    for (const NamingChar& c : table.Rows()) pool.push_back(c.ch);
  } else {
    pool = Characters(q.pool);
  }
  if (!q.include.empty()) pool.push_back(q.include);
  std::sort(pool.begin(), pool.end());
  pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
  std::vector<CharInfo> infos;
  infos.reserve(pool.size());
  for (const std::string& ch : pool) {
    if (std::find(avoid.begin(), avoid.end(), ch) != avoid.end()) continue;
    if (q.maxStrokes > 0 && SimplifiedStrokes(ch) > q.maxStrokes) continue;
    // Whether it may be used at all (the 字辈 always may); its weight is worked out in InfoOf.
    if (ch != q.include && !WeightOf(q, ch, table.Find(ch), false)) continue;
    CharInfo c = InfoOf(ch, q, NamingReading(ch));
    if (c.kangxi <= 0) continue;
    infos.push_back(std::move(c));
  }
  const int includeIndex = [&] {
    for (std::size_t i = 0; i < infos.size(); ++i)
      if (infos[i].ch == q.include) return static_cast<int>(i);
    return -1;
  }();
  if (!q.include.empty() && includeIndex < 0) return std::vector<Found>{};

  // Characters allowed at each position, by shape: without a 字辈 one shape; with one pinned to a
  // position one shape; with one at either position two (字辈 first; 字辈 second and not first).
  std::vector<int> at[2];
  for (int pos = 0; pos < q.givenLength; ++pos)
    for (std::size_t i = 0; i < infos.size(); ++i)
      if (q.wanted[pos] == Element::kNone || infos[i].element == q.wanted[pos])
        at[pos].push_back(static_cast<int>(i));
  struct Shape {
    std::vector<int> first, second;
  };
  std::vector<Shape> shapes;
  const std::vector<int> only = {includeIndex};
  auto contains = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
  if (q.include.empty()) {
    shapes.push_back({at[0], at[1]});
  } else if (q.givenLength == 1) {
    if (contains(at[0], includeIndex)) shapes.push_back({only, {}});
  } else {
    if (q.includeAt != 2 && contains(at[0], includeIndex)) shapes.push_back({only, at[1]});
    if (q.includeAt != 1 && contains(at[1], includeIndex)) {
      std::vector<int> rest;
      for (int i : at[0])
        if (q.includeAt == 2 || i != includeIndex) rest.push_back(i);
      shapes.push_back({rest, only});
    }
  }

  // Every stroke pair scored once: the score needs nothing but the Kangxi counts.
  std::map<std::pair<int, int>, int> scores;
  std::string full = q.surname + std::string(2 * static_cast<std::size_t>(q.givenLength), ' ');
  auto scoreOf = [&](const CharInfo& a, const CharInfo* b) {
    const auto key = std::make_pair(a.kangxi, b ? b->kangxi : 0);
    auto it = scores.find(key);
    if (it != scores.end()) return it->second;
    full.replace(q.surname.size(), 2, a.ch);
    if (b) full.replace(q.surname.size() + 2, 2, b->ch);
    return scores[key] = ScoreOf(full, talents);
  };

  // Blocks of names: a stroke pair (or a single stroke group) with its score; all the names of a
  // block whose weights add to at least `need` have a ranking value of at least the bar.
  struct Block {
    const Group* first;
    const Group* second;  // nullptr for one-character names
    int score;
  };
  std::vector<std::vector<Group>> groupsFirst, groupsSecond;
  for (const Shape& s : shapes) {
    groupsFirst.push_back(GroupsOf(s.first, infos));
    groupsSecond.push_back(GroupsOf(s.second, infos));
  }
  std::vector<Block> blocks;
  for (std::size_t s = 0; s < shapes.size(); ++s)
    for (const Group& g1 : groupsFirst[s]) {
      if (q.givenLength == 1) {
        const int score = scoreOf(infos[static_cast<std::size_t>(g1.members[0])], nullptr);
        if (score >= q.minScore) blocks.push_back({&g1, nullptr, score});
        continue;
      }
      for (const Group& g2 : groupsSecond[s]) {
        const int score = scoreOf(infos[static_cast<std::size_t>(g1.members[0])],
                                  &infos[static_cast<std::size_t>(g2.members[0])]);
        if (score >= q.minScore) blocks.push_back({&g1, &g2, score});
      }
    }
  if (cancelled()) return Error{"搜索已取消"_gbk, ErrorKind::kCancelled};

  // How many names each value has, from the blocks' weight levels alone: enough to pick a bar
  // above which the list will most likely fill, without looking at a single name.
  std::map<int, std::uint64_t, std::greater<int>> perValue;
  auto levels = [](const Group& g) {
    std::vector<std::pair<int, std::uint64_t>> out;
    for (int w : g.weights) {
      if (out.empty() || out.back().first != w) out.push_back({w, 0});
      ++out.back().second;
    }
    return out;
  };
  for (const Block& b : blocks) {
    const auto l1 = levels(*b.first);
    if (!b.second) {
      for (const auto& [w, n] : l1) perValue[b.score + w] += n;
      continue;
    }
    const auto l2 = levels(*b.second);
    for (const auto& [w1, n1] : l1)
      for (const auto& [w2, n2] : l2) perValue[b.score + w1 + w2] += n1 * n2;
  }

  // The scoring of a name only needs its value; the other rules are checked in rank order, as
  // the list is filled, so only names near the top pay for them.
  const CharInfo* chars[4];
  std::size_t nSurname = 0;
  for (const CharInfo& c : surname) chars[nSurname++] = &c;
  const std::unordered_set<std::string>& common = CommonNames();
  auto passes = [&](const Candidate& c, bool& unread) {
    const CharInfo* a = &infos[static_cast<std::size_t>(c.at[0])];
    const CharInfo* b = c.at[1] >= 0 ? &infos[static_cast<std::size_t>(c.at[1])] : nullptr;
    if (b && a == b && !q.allowDoubled) return false;
    // Nor a character of the surname again (欧阳睿阳).
    for (std::size_t k = 0; k < nSurname; ++k)
      if (a->ch == chars[k]->ch || (b && b->ch == chars[k]->ch)) return false;
    chars[nSurname] = a;
    if (b) chars[nSurname + 1] = b;
    if (!SoundOf(q, chars, fullLength)) return false;
    std::string given = a->ch + (b ? b->ch : std::string());
    if (q.avoidCommon && common.count(given)) return false;
    unread = false;
    if (q.noHomophone) {
      const HomophoneWarning w = HomophoneWarningOf(q.surname + given);
      if (w == HomophoneWarning::kUnreadable) unread = true;
      else if (w != HomophoneWarning::kNone) return false;
    }
    return true;
  };

  // Lower the bar until the list fills or every name is in: each round takes the names whose
  // value lies in [bar, previous bar), ranks everything taken so far and walks it.
  std::vector<Candidate> taken;
  std::vector<Candidate> chosen;
  std::vector<char> chosenUnread;
  std::uint64_t want = std::max<std::uint64_t>(4096, 64 * static_cast<std::uint64_t>(q.top));
  auto next = perValue.begin();
  int previous = std::numeric_limits<int>::max();
  while (next != perValue.end()) {
    std::uint64_t count = 0;
    int bar = next->first;
    while (next != perValue.end() && count < want) {
      bar = next->first;
      count += next->second;
      ++next;
    }
    // Take the names of [bar, previous).
    for (const Block& b : blocks) {
      if (cancelled()) return Error{"搜索已取消"_gbk, ErrorKind::kCancelled};
      const Group& g1 = *b.first;
      if (!b.second) {
        for (std::size_t i = 0; i < g1.members.size(); ++i) {
          const int v = b.score + g1.weights[i];
          if (v < bar) break;
          if (v >= previous) continue;
          Candidate c;
          c.value = v;
          c.score = b.score;
          c.at[0] = g1.members[i];
          c.hash = infos[static_cast<std::size_t>(c.at[0])].hash;
          taken.push_back(c);
        }
        continue;
      }
      const Group& g2 = *b.second;
      if (b.score + g1.weights[0] + g2.weights[0] < bar) continue;
      for (std::size_t i = 0; i < g1.members.size(); ++i) {
        const int base = b.score + g1.weights[i];
        if (base + g2.weights[0] < bar) break;
        // Weights descend: the second characters with bar <= base + w < previous form one run.
        const auto from = previous == std::numeric_limits<int>::max()
                              ? g2.weights.begin()
                              : std::lower_bound(g2.weights.begin(), g2.weights.end(), previous - base - 1,
                                                 std::greater<int>());
        const auto to = std::upper_bound(g2.weights.begin(), g2.weights.end(), bar - base, std::greater<int>());
        for (auto it = from; it < to; ++it) {
          Candidate c;
          c.value = base + *it;
          c.score = b.score;
          c.at[0] = g1.members[i];
          c.at[1] = g2.members[static_cast<std::size_t>(it - g2.weights.begin())];
          c.hash = TieHashOn(infos[static_cast<std::size_t>(c.at[0])].hash,
                             infos[static_cast<std::size_t>(c.at[1])].ch);
          taken.push_back(c);
        }
      }
    }
    previous = bar;
    // Ordered by value with a counting pass; the names of one value are put in hash order only
    // when the walk reaches them (most never are).
    {
      int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
      for (const Candidate& c : taken) {
        low = std::min(low, c.value);
        high = std::max(high, c.value);
      }
      std::vector<std::size_t> start(taken.empty() ? 1 : static_cast<std::size_t>(high - low) + 2, 0);
      for (const Candidate& c : taken) ++start[static_cast<std::size_t>(high - c.value) + 1];
      for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
      std::vector<Candidate> ordered(taken.size());
      for (const Candidate& c : taken) ordered[start[static_cast<std::size_t>(high - c.value)]++] = c;
      taken.swap(ordered);
    }
    std::size_t sortedTo = 0;  // taken[0, sortedTo) is in full rank order

    // The walk: no character more than varietyCap times at its position, and each earlier use
    // of a character at its position costs a name kRepeat, so the list varies before the cap
    // bites. A name so lowered waits in `later` until it is best again. Names held back by the
    // cap fill the list only when nothing else is left (a small pool).
    chosen.clear();
    chosenUnread.clear();
    std::vector<int> uses[2] = {std::vector<int>(infos.size(), 0), std::vector<int>(infos.size(), 0)};
    std::vector<std::pair<Candidate, bool>> heldBack;
    const bool lastRound = next == perValue.end();
    std::set<std::pair<int, int>> chosenPairs;
    bool needMore = false;
    auto usesOf = [&](const Candidate& c) {
      return uses[0][static_cast<std::size_t>(c.at[0])] + (c.at[1] >= 0 ? uses[1][static_cast<std::size_t>(c.at[1])] : 0);
    };
    auto capped = [&](const Candidate& c) {
      return q.varietyCap > 0 && (uses[0][static_cast<std::size_t>(c.at[0])] >= q.varietyCap ||
                                  (c.at[1] >= 0 && uses[1][static_cast<std::size_t>(c.at[1])] >= q.varietyCap));
    };
    struct Later {
      Candidate c;  // value lowered by its repeats
      int repeats;
      bool unread;
    };
    auto worse = [](const Later& a, const Later& b) { return Before(b.c, a.c); };
    std::vector<Later> later;  // a heap, best on top
    std::size_t i = 0;
    while (chosen.size() < q.top) {
      if (i == sortedTo && i < taken.size()) {
        sortedTo = i;
        while (sortedTo < taken.size() && taken[sortedTo].value == taken[i].value) ++sortedTo;
        std::sort(taken.begin() + static_cast<std::ptrdiff_t>(i), taken.begin() + static_cast<std::ptrdiff_t>(sortedTo),
                  Before);
      }
      const bool fromLater = !later.empty() && (i == taken.size() || !Before(taken[i], later.front().c));
      if (!fromLater && i == taken.size()) break;
      Later l;
      if (fromLater) {
        std::pop_heap(later.begin(), later.end(), worse);
        l = later.back();
        later.pop_back();
      } else {
        l = {taken[i++], 0, false};
        if (!capped(l.c) && !passes(l.c, l.unread)) continue;
      }
      // The same two characters the other way round (芬琼 after 琼芬): never both.
      if (l.c.at[1] >= 0 && chosenPairs.count({l.c.at[1], l.c.at[0]})) continue;
      if (capped(l.c)) {
        if (lastRound && heldBack.size() < q.top && (fromLater || passes(l.c, l.unread)))
          heldBack.push_back({l.c, l.unread});
        continue;
      }
      const int repeats = q.varietyCap > 0 ? usesOf(l.c) : 0;
      if (repeats != l.repeats) {
        l.c.value -= kRepeat * (repeats - l.repeats);
        l.repeats = repeats;
        later.push_back(l);
        std::push_heap(later.begin(), later.end(), worse);
        continue;
      }
      // Lowered below the bar, names not taken yet may come first: take more.
      if (l.c.value < bar && !lastRound) {
        needMore = true;
        break;
      }
      l.c.value += kRepeat * l.repeats;  // the list shows the name's own value
      chosen.push_back(l.c);
      chosenUnread.push_back(l.unread);
      chosenPairs.insert({l.c.at[0], l.c.at[1]});
      ++uses[0][static_cast<std::size_t>(l.c.at[0])];
      if (l.c.at[1] >= 0) ++uses[1][static_cast<std::size_t>(l.c.at[1])];
    }
    (void)needMore;
    if (chosen.size() == q.top) break;
    if (next == perValue.end()) {
      for (const auto& [c, unread] : heldBack) {
        if (chosen.size() == q.top) break;
        if (c.at[1] >= 0 && chosenPairs.count({c.at[1], c.at[0]})) continue;
        chosen.push_back(c);
        chosenUnread.push_back(unread);
        chosenPairs.insert({c.at[0], c.at[1]});
      }
      break;
    }
    want *= 4;
  }

  std::vector<Found> out;
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    const Candidate& c = chosen[k];
    Found f;
    f.score = c.score;
    std::vector<const CharInfo*> given;
    for (int i : c.at)
      if (i >= 0) given.push_back(&infos[static_cast<std::size_t>(i)]);
    std::vector<std::string> meanings;
    f.blend = c.score;
    for (const CharInfo* g : given) {
      f.given += g->ch;
      f.blend += g->weight;
      f.favourable += g->favourable ? 1 : 0;
      f.chars.push_back(g->row);
      if (g->row) meanings.push_back(g->ch + "："_gbk + ShortMeaning(*g->row));
    }
    f.meaning = ReasonsJoin(meanings, "；"_gbk);
    f.reasons = ReasonsOf(q, f, given, chosenUnread[k]);
    out.push_back(std::move(f));
  }
  return out;
}

}  // namespace nw::best
