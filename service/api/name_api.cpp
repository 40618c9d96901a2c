#include "service/api/name_api.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <set>

#include "calendar/calendar_service.h"
#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/homophone.h"
#include "engine/name_origin.h"
#include "engine/naming_chars.h"
#include "engine/readings.h"
#include "generation/best/best_names.h"
#include "generation/best/chart.h"
#include "generation/best/favourable.h"
#include "service/api/json.h"
#include "text/datetime.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::api {
namespace {

// A value longer than this is no answerable query; lists of characters may be longer.
constexpr std::size_t kMaxValueBytes = 64;
constexpr std::size_t kMaxListBytes = 4096;

// The values of one query, checked once: only known names, each at most once, UTF-8 that GBK
// can hold. `error` (UTF-8) says what is wrong.
class Reader {
 public:
  Reader(const Params& params, std::initializer_list<std::string_view> known) {
    std::set<std::string_view> seen;
    for (const auto& [key, value] : params) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        error = "不认识的参数：" + Printable(key);
        return;
      }
      if (!seen.insert(key).second) {
        error = "参数重复：" + key;
        return;
      }
      if (value.size() > (key == "avoid" || key == "pool" ? kMaxListBytes : kMaxValueBytes)) {
        error = "参数过长：" + key;
        return;
      }
      if (!Utf8FitsGbk(value)) {
        error = "参数 " + key + " 含有无法识别的文字";
        return;
      }
    }
    params_ = &params;
  }
  // The UTF-8 value; nullptr when absent or empty.
  const std::string* Get(std::string_view key) const {
    if (!params_) return nullptr;
    for (const auto& [k, v] : *params_)
      if (k == key) return v.empty() ? nullptr : &v;
    return nullptr;
  }
  std::string error;

 private:
  // A name the client sent, shown back only as plain letters and digits.
  static std::string Printable(std::string_view key) {
    std::string out;
    for (char c : key.substr(0, 32))
      out += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '?';
    return out;
  }
  const Params* params_ = nullptr;
};

// Every character one the tables count and read (陳 and 玥 as well as 陈).
bool AllHanzi(std::string_view gbk) {
  if (gbk.empty() || gbk.size() % 2) return false;
  for (std::size_t i = 0; i < gbk.size(); i += 2)
    if (static_cast<unsigned char>(gbk[i]) < 0x81 || !IsNameCharacter(gbk.substr(i, 2))) return false;
  return true;
}

std::vector<std::string> Characters(std::string_view gbk) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i + 1 < gbk.size(); i += 2) out.emplace_back(gbk.substr(i, 2));
  return out;
}

// A query this layer cannot answer; its reason is UTF-8, as the answers' messages are.
Error BadValue(std::string messageUtf8) { return Error{std::move(messageUtf8), ErrorKind::kInvalidInput}; }

// A full name of two to four Hanzi (GBK), or the message saying why not.
Result<std::string> FullName(const Reader& r) {
  const std::string* v = r.Get("name");
  if (!v) return BadValue("请输入姓名");
  std::string gbk = Utf8ToGbk(*v);
  // Two-byte characters only (a trail byte may be below 0x80, a lead byte never).
  bool wide = gbk.size() % 2 == 0;
  for (std::size_t i = 0; wide && i < gbk.size(); i += 2) wide = static_cast<unsigned char>(gbk[i]) >= 0x81;
  if (gbk.size() < 4 || gbk.size() > 8 || !wide) return BadValue("姓名须为两到四个汉字");
  if (!AllHanzi(gbk)) return BadValue("这些字查不到笔画或读音：" + GbkToUtf8(UncountedCharacters(gbk)));
  return gbk;
}

class NoTalents : public ThreeTalentsLookup {
 public:
  const ThreeTalentsRecord* Find(Element, Element, Element) const override {
    return nullptr;
  }
};

const ThreeTalentsLookup& TalentsOf(const Facts& facts) {
  static const NoTalents none;
  return facts.talents ? *facts.talents : none;
}

int ScoreOf(std::string_view fullGbk, const Facts& facts) {
  return ScoreName(fullGbk, TalentsOf(facts));
}

void ElementList(JsonWriter& w, std::string_view key, const std::vector<Element>& elements) {
  w.Key(key).BeginArray();
  for (Element e : elements) w.Gbk(ElementText(e));
  w.EndArray();
}

// A birth moment: "YYYY-MM-DDTHH:MM" (or a space for the T) within the calendar's range.
struct Birth {
  DateTime moment;
  calendar::ZiHourRule rule = calendar::ZiHourRule::kDayMovesAt23;
  best::BirthReading chart;
};

constexpr const char* kBadBirth = "出生时间无效：请填写 1901 至 2048 年间真实的日期和时刻，如 2024-03-10T08:30";

// nullopt without a birth; an error when the birth or the 子时 rule is bad.
Result<std::optional<Birth>> BirthOf(const Reader& r) {
  const std::string* zi = r.Get("zi");
  if (zi && *zi != "early" && *zi != "late")
    return BadValue("子时规则只能是 early（23 点换日）或 late（0 点换日）");
  const std::string* v = r.Get("birth");
  if (!v) return std::optional<Birth>();
  std::string text = *v;
  if (text.size() > 10 && text[10] == 'T') text[10] = ' ';
  Birth b;
  b.rule = zi && *zi == "late" ? calendar::ZiHourRule::kDayMovesAtMidnight : calendar::ZiHourRule::kDayMovesAt23;
  const bool shaped = text.size() == 16 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':';
  b.moment = shaped ? ParseDateTimeText(text) : kNoDateTime;
  if (b.moment == kNoDateTime) return BadValue(kBadBirth);
  auto chart = best::ChartForBirth(b.moment, b.rule);
  if (!chart) return BadValue("出生时间无效：" + GbkToUtf8(chart.error()));
  b.chart = std::move(*chart);
  return std::optional<Birth>(std::move(b));
}

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string MomentText(const DateTime& t) {
  return std::to_string(t.year) + "-" + Two(t.month) + "-" + Two(t.day) + "T" + Two(t.hour) + ":" + Two(t.minute);
}

// The chart of a birth and its 喜用神 with the reasoning, as members of an open object.
void WriteChart(JsonWriter& w, const Birth& b) {
  w.Field("birth", MomentText(b.moment));
  w.Field("zi", b.rule == calendar::ZiHourRule::kDayMovesAtMidnight ? "late" : "early");
  std::vector<std::string> names, naYin;
  for (int p : b.chart.pillars) {
    names.push_back(calendar::CycleName(p));
    naYin.push_back(calendar::NaYinOf(p));
  }
  w.GbkList("pillars", names);
  w.GbkList("na_yin", naYin);
  if (const auto lunar = calendar::GetLunarDate(b.moment))
    w.GbkField("lunar", std::to_string(lunar->year) + "年"_gbk + (lunar->leap ? "闰"_gbk : std::string()) +
                            Two(lunar->month) + "月"_gbk + Two(lunar->day) + "日"_gbk);
  // The year pillar's branch: the animal changes at 立春, with the year pillar.
  static const char* kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  w.Field("zodiac", kAnimals[(b.chart.pillars[0] - 1) % 12]);
  const BirthChart chart = ComputeBirthChart(b.chart.pillars, nullptr);
  static const char* kElements[5] = {"金", "木", "水", "火", "土"};
  w.Key("element_counts").BeginObject();
  std::vector<std::string> missing;
  for (int i = 0; i < 5; ++i) {
    w.NumberField(kElements[i], chart.counts[static_cast<std::size_t>(i)]);
    if (chart.counts[static_cast<std::size_t>(i)] == 0) missing.push_back(Utf8ToGbk(kElements[i]));
  }
  w.EndObject();
  w.GbkList("missing", missing);
  const best::FavourableReading& reading = b.chart.reading;
  w.GbkField("day_master", ElementText(reading.dayMaster));
  w.NumberField("support", reading.support);
  w.NumberField("against", reading.against);
  w.Key("strong").Bool(reading.strong);
  ElementList(w, "favourable", reading.favourable);
  w.GbkList("steps", reading.steps);
}

// The database's texts break lines with <BR> or CR LF; the answers use \n, none at either end.
std::string Unbreak(const std::string& gbk) {
  std::string s = ReplaceSubtexts(gbk, {{"<BR>", "\n"}, {"<br />", "\n"}, {"\r\n", "\n"}});
  const std::size_t first = s.find_first_not_of("\r\n "), last = s.find_last_not_of("\r\n ");
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

void WriteGrids(JsonWriter& w, const FiveGrids& g, const Facts& facts) {
  const std::array<int, 5> digits = GridDigits(g);  // 天 人 地 总 外
  struct Grid {
    const char* name;
    int number;
    int digit;
  };
  const Grid grids[5] = {{"天格", g.tian, digits[0]},
                         {"人格", g.ren, digits[1]},
                         {"地格", g.di, digits[2]},
                         {"总格", g.zong, digits[3]},
                         {"外格", g.wai, digits[4]}};
  w.Key("five_grids").BeginArray();
  for (const Grid& grid : grids) {
    const int n = grid.number;
    w.BeginObject().Field("grid", grid.name).NumberField("number", n);
    w.GbkField("element", ElementText(ElementOfDigit(grid.digit))).GbkField("luck", LuckText(LuckOfNumber(n)));
    if (facts.n81)
      if (const auto row = facts.n81(n)) {
        w.GbkField("phrase", Unbreak(row->phrase)).GbkField("foundation", Unbreak(row->foundation));
        w.GbkField("meaning", Unbreak(row->meaning));
      }
    w.EndObject();
  }
  w.EndArray();
  const ThreeTalents t = ThreeTalentsOf(g);
  w.Key("three_talents").BeginObject().GbkField("tian", ElementText(t.tian)).GbkField("ren", ElementText(t.ren));
  w.GbkField("di", ElementText(t.di));
  if (facts.talents)
    if (const ThreeTalentsRecord r = facts.talents->LookUp(t.tian, t.ren, t.di); !r.luck.empty())
      w.GbkField("label", Unbreak(r.label)).GbkField("luck", r.luck).GbkField("explanation", Unbreak(r.explanation));
  w.EndObject();
}

// What the naming-character table says of a character, as members of an open object.
void WriteNamingChar(JsonWriter& w, const NamingChar& c) {
  w.GbkField("meaning", c.meaning).GbkField("fitness", FitnessText(c.fitness)).GbkField("lean", LeanText(c.lean));
  if (!c.reason.empty()) w.GbkField("unsuitable", c.reason);
  if (!c.gloss.empty()) w.GbkField("gloss", c.gloss);
}

// {"name","lines"} of the source lines, or null when there is no poem library or it failed.
void WriteSource(JsonWriter& w, std::string_view givenUtf8, std::size_t limit, const Facts& facts) {
  if (!facts.sources || givenUtf8.empty()) {
    w.Null();
    return;
  }
  const auto lines = facts.sources(givenUtf8, limit);
  if (lines)
    w.Raw(service::SourceLinesJson(givenUtf8, *lines));
  else
    w.Null();
}

std::string_view WarningWord(HomophoneWarning warning) {
  switch (warning) {
    case HomophoneWarning::kNone:
      return "none";
    case HomophoneWarning::kNear:
      return "near";
    case HomophoneWarning::kExact:
      return "exact";
    default:
      return "unreadable";
  }
}

// A whole number in [min, max] (`absent` when not given), or the message naming the value.
Result<long> Whole(const Reader& r, std::string_view key, long min, long max, long absent) {
  const std::string* v = r.Get(key);
  if (!v) return absent;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  if (v->size() > 6 || *end || n < min || n > max)
    return BadValue("参数 " + std::string(key) + " 须为 " + std::to_string(min) + " 到 " + std::to_string(max) +
                    " 之间的整数");
  return n;
}

// Elements written "火,木" (ASCII or full-width commas, or none).
Result<std::vector<Element>> ElementsOf(const std::string& utf8) {
  const std::string gbk = Utf8ToGbk(utf8);
  std::vector<Element> out;
  static const std::vector<std::string> kNames = {"金"_gbk, "木"_gbk, "水"_gbk, "火"_gbk, "土"_gbk};
  for (std::size_t i = 0; i < gbk.size();) {
    if (gbk[i] == ',' || gbk[i] == ' ') {
      ++i;
      continue;
    }
    const std::string ch = gbk.substr(i, 2);
    i += 2;
    if (ch == "，"_gbk || ch == "、"_gbk) continue;
    if (std::find(kNames.begin(), kNames.end(), ch) == kNames.end())
      return BadValue("五行只能是 金、木、水、火、土");
    out.push_back(ElementOfText(ch));
  }
  return out;
}

// Hanzi only, GBK (`absent` when not given); a message for anything else.
Result<std::string> HanziText(const Reader& r, std::string_view key, const char* what, std::string absent) {
  const std::string* v = r.Get(key);
  if (!v) return absent;
  std::string gbk = Utf8ToGbk(*v);
  if (!AllHanzi(gbk)) return BadValue(std::string(what) + "只能填写汉字");
  return gbk;
}

Reader BestReader(const Params& params) {
  return Reader(params, {"surname", "sex", "top", "min_score", "want", "wanted1", "wanted2", "ranking", "avoid",
                         "include", "include_at", "length", "pattern", "max_strokes", "sound", "no_homophone",
                         "avoid_common", "doubled", "variety", "birth", "zi", "pool"});
}

}  // namespace

Answer Failure(int status, std::string_view messageUtf8) {
  JsonWriter w;
  w.BeginObject().Field("error", messageUtf8).EndObject();
  return Answer{status, w.Take(), std::string(messageUtf8)};
}

Answer Score(const Params& params, const Facts& facts) {
  Reader r(params, {"name"});
  if (!r.error.empty()) return Failure(400, r.error);
  const auto name = FullName(r);
  if (!name) return Failure(400, name.error());
  JsonWriter w;
  w.BeginObject().GbkField("name", *name).NumberField("score", ScoreOf(*name, facts)).EndObject();
  return Answer{200, w.Take(), {}};
}

Answer Report(const Params& params, const Facts& facts) {
  Reader r(params, {"name", "birth", "zi"});
  if (!r.error.empty()) return Failure(400, r.error);
  const auto name = FullName(r);
  if (!name) return Failure(400, name.error());
  const auto birthOf = BirthOf(r);
  if (!birthOf) return Failure(400, birthOf.error());
  const std::optional<Birth>& birth = *birthOf;

  JsonWriter w;
  w.BeginObject().GbkField("name", *name).NumberField("score", ScoreOf(*name, facts));
  w.GbkField("pinyin", FullNamePinyin(*name)).GbkField("elements", NameElementsText(*name));
  w.GbkField("strokes", NameKangxiStrokesText(*name)).GbkField("simplified_strokes", NameStrokesText(*name));
  const FiveGrids g = ComputeFiveGrids(*name);
  w.Field("grids", FiveGridsText(g));
  w.Key("chars").BeginArray();
  const std::size_t surnameBytes = SurnameBytes(*name);
  for (std::size_t at = 0; at + 1 < name->size(); at += 2) {
    const std::string ch = name->substr(at, 2);
    // The surname read as a surname; a given character with both its naming readings (le4/yue4).
    const std::string reading = at < surnameBytes ? std::string(NameSyllableAt(*name, at)) : NamingReadings(ch);
    w.BeginObject().GbkField("char", ch).GbkField("pinyin", reading);
    w.GbkField("element", CharElement(ch)).NumberField("strokes", KangxiStrokes(ch));
    w.NumberField("simplified_strokes", SimplifiedStrokes(ch));
    // 字义 of the given name's characters.
    if (at >= surnameBytes)
      if (const NamingChar* c = NamingChars().Find(ch)) WriteNamingChar(w, *c);
    w.EndObject();
  }
  w.EndArray();
  WriteGrids(w, g, facts);
  const auto reading = NameReading(*name);
  const auto matches = CheckHomophones(*name);
  w.Key("homophone");
  if (reading && matches)
    w.Raw(GbkToUtf8(HomophonesJson(*name, *reading, *matches)));
  else
    w.Null();
  w.Key("source");
  WriteSource(w, GbkToUtf8(GivenNameOf(*name)), kReportOriginLines, facts);
  if (birth) WriteChart(w, *birth);
  w.EndObject();
  return Answer{200, w.Take(), {}};
}

Result<best::Query> BestQueryOf(const Params& params, std::size_t maxTop) {
  Reader r = BestReader(params);
  if (!r.error.empty()) return BadValue(r.error);
  best::Query q;
  q.top = std::min<std::size_t>(30, maxTop);
  const auto surname = HanziText(r, "surname", "姓氏", q.surname);
  if (!surname) return surname.failure();
  q.surname = *surname;
  if (q.surname.size() != 2 && q.surname.size() != 4) return BadValue("姓氏须为一到两个汉字");
  q.sex = best::NameSex::kBoy;
  if (const std::string* v = r.Get("sex")) {
    if (*v != "m" && *v != "f") return BadValue("性别只能是 m（男孩）或 f（女孩）");
    q.sex = *v == "m" ? best::NameSex::kBoy : best::NameSex::kGirl;
  }
  // In the order they are checked: the first bad one is the one told.
  const Result<long> wholes[] = {
      Whole(r, "top", 1, static_cast<long>(maxTop), static_cast<long>(q.top)),
      Whole(r, "min_score", 0, 100, q.minScore),
      Whole(r, "include_at", 0, 2, 0),
      Whole(r, "length", 1, 2, q.givenLength),
      Whole(r, "max_strokes", 0, 40, 0),
      Whole(r, "variety", 0, 100, q.varietyCap)};
  for (const Result<long>& w : wholes)
    if (!w) return w.failure();
  q.top = static_cast<std::size_t>(*wholes[0]);
  q.minScore = static_cast<int>(*wholes[1]);
  q.includeAt = static_cast<int>(*wholes[2]);
  q.givenLength = static_cast<int>(*wholes[3]);
  q.maxStrokes = static_cast<int>(*wholes[4]);
  q.varietyCap = static_cast<int>(*wholes[5]);
  if (q.includeAt > q.givenLength) return BadValue("单字名只有第 1 字");
  const Result<std::string> texts[] = {HanziText(r, "avoid", "避用字", q.avoid),
                                       HanziText(r, "include", "字辈", q.include),
                                       HanziText(r, "pool", "字库", q.pool)};
  for (const Result<std::string>& t : texts)
    if (!t) return t.failure();
  q.avoid = *texts[0];
  q.include = *texts[1];
  q.pool = *texts[2];
  if (q.include.size() > 2) return BadValue("字辈须为一个汉字");
  for (int i = 0; i < 2; ++i) {
    if (const std::string* v = r.Get(i == 0 ? "wanted1" : "wanted2")) {
      const auto one = ElementsOf(*v);
      if (!one) return one.failure();
      if (one->size() > 1) return BadValue("每个位置只能指定一种五行");
      if (!one->empty()) q.wanted[i] = one->front();
    }
  }
  bool hasWant = false;
  if (const std::string* v = r.Get("want")) {
    const auto want = ElementsOf(*v);
    if (!want) return want.failure();
    q.favourable.insert(q.favourable.end(), want->begin(), want->end());
    hasWant = !q.favourable.empty();
  }
  if (const std::string* v = r.Get("ranking")) {
    if (*v != "blend" && *v != "favourable") return BadValue("排序只能是 blend（综合）或 favourable（喜用神）");
    q.ranking = *v == "blend" ? best::Ranking::kBlend : best::Ranking::kFavourable;
  }
  if (const std::string* v = r.Get("pattern")) {
    for (char c : *v)
      if (c != 'P' && c != 'Z' && c != '*' && c != 'p' && c != 'z') return BadValue("平仄只用 P（平）、Z（仄）、*（不限）");
    q.tonePattern = *v;
    std::transform(q.tonePattern.begin(), q.tonePattern.end(), q.tonePattern.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  }
  auto flag = [&](std::string_view key, bool& out) {
    const std::string* v = r.Get(key);
    if (!v) return true;
    if (*v != "1" && *v != "0") return false;
    out = *v == "1";
    return true;
  };
  // The sound rules as one switch; left out, the search's own defaults hold.
  bool sound = q.noRepeatInitial && q.noRepeatFinal && q.noThreeSameTone;
  bool doubled = q.allowDoubled;
  if (!flag("sound", sound) || !flag("no_homophone", q.noHomophone) || !flag("avoid_common", q.avoidCommon) ||
      !flag("doubled", doubled))
    return BadValue("开关参数只能是 1 或 0");
  q.allowDoubled = doubled;
  q.noRepeatInitial = q.noRepeatFinal = q.noThreeSameTone = sound;
  const auto birthOf = BirthOf(r);
  if (!birthOf) return birthOf.failure();
  const std::optional<Birth>& birth = *birthOf;
  if (birth && !hasWant) {
    q.favourable = birth->chart.reading.favourable;
    if (!r.Get("ranking")) q.ranking = best::Ranking::kFavourable;
  }
  return q;
}

Answer Best(const Params& params, const Facts& facts, std::size_t maxTop) {
  const auto query = BestQueryOf(params, maxTop);
  if (!query) return Failure(400, query.error());
  const best::Query& q = *query;
  Reader r = BestReader(params);
  // Checked by BestQueryOf: a birth here is a good one or none.
  const std::optional<Birth> birth = BirthOf(r).value_or(std::nullopt);
  const std::string* sexValue = r.Get("sex");
  const bool boy = !sexValue || *sexValue == "m";
  const auto found = best::FindBest(q, TalentsOf(facts));
  if (!found) return Failure(400, GbkToUtf8(found.error()));

  JsonWriter w;
  w.BeginObject().GbkField("surname", q.surname).Field("sex", boy ? "m" : "f");
  ElementList(w, "favourable", q.favourable);
  if (birth) {
    w.Key("chart").BeginObject();
    WriteChart(w, *birth);
    w.EndObject();
  }
  w.Key("names").BeginArray();
  for (std::size_t i = 0; i < found->size(); ++i) {
    const best::Found& f = (*found)[i];
    const std::string full = q.surname + f.given;
    w.BeginObject().NumberField("rank", static_cast<long long>(i + 1)).GbkField("name", full);
    w.GbkField("given", f.given).NumberField("score", f.score).NumberField("blend", f.blend);
    w.NumberField("favourable", f.favourable).GbkField("meaning", f.meaning);
    w.GbkField("elements", NameElementsText(full)).GbkField("strokes", NameKangxiStrokesText(full));
    w.GbkField("pinyin", FullNamePinyin(full)).GbkList("reasons", f.reasons);
    w.Key("chars").BeginArray();
    for (std::size_t c = 0; c < f.chars.size(); ++c) {
      w.BeginObject().GbkField("char", f.given.substr(2 * c, 2));
      if (f.chars[c]) WriteNamingChar(w, *f.chars[c]);
      w.EndObject();
    }
    w.EndArray();
    w.Field("homophone", WarningWord(HomophoneWarningOf(full)));
    w.Key("source");
    WriteSource(w, GbkToUtf8(f.given), 1, facts);
    w.EndObject();
  }
  w.EndArray().EndObject();
  return Answer{200, w.Take(), {}};
}

Answer Source(const Params& params, const Facts& facts) {
  Reader r(params, {"name"});
  if (!r.error.empty()) return Failure(400, r.error);
  const std::string* name = r.Get("name");
  if (!name || name->size() > 8 || !service::NameCharacters(*name) || !AllHanzi(Utf8ToGbk(*name)))
    return Failure(400, "请输入一到两个汉字的名（不含姓）");
  if (!facts.sources) return Failure(503, "诗词库没有安装，查不到出处");
  const auto lines = facts.sources(*name, service::kMaxSourceLines);
  if (!lines) return Failure(503, "诗词库暂时无法读取，请稍后再试");
  return Answer{200, service::SourceLinesJson(*name, *lines), {}};
}

Answer Homophone(const Params& params) {
  Reader r(params, {"name"});
  if (!r.error.empty()) return Failure(400, r.error);
  const auto name = FullName(r);
  if (!name) return Failure(400, name.error());
  const auto reading = NameReading(*name);
  const auto matches = CheckHomophones(*name);
  if (!reading || !matches) return Failure(400, "这个姓名里有查不到读音的字");
  return Answer{200, GbkToUtf8(HomophonesJson(*name, *reading, *matches)), {}};
}

Answer Char(const Params& params) {
  Reader r(params, {"c"});
  if (!r.error.empty()) return Failure(400, r.error);
  const std::string* c = r.Get("c");
  const std::string gbk = c ? Utf8ToGbk(*c) : std::string();
  if (gbk.size() > 8 || !AllHanzi(gbk)) return Failure(400, "请输入一到四个汉字");
  JsonWriter w;
  w.BeginObject().Key("chars").BeginArray();
  for (const std::string& ch : Characters(gbk)) {
    w.BeginObject().GbkField("char", ch).GbkField("pinyin", NamingReadings(ch));
    w.GbkField("surname_pinyin", SurnameReading(ch));
    w.NumberField("tone", ToneOf(NamingReading(ch))).GbkField("element", CharElement(ch));
    w.NumberField("strokes", KangxiStrokes(ch)).NumberField("simplified_strokes", SimplifiedStrokes(ch));
    if (const NamingChar* c = NamingChars().Find(ch)) WriteNamingChar(w, *c);
    w.EndObject();
  }
  w.EndArray().EndObject();
  return Answer{200, w.Take(), {}};
}

Result<Params> ParamsFromWords(std::string_view utf8, std::string_view positional,
                               const std::vector<std::string_view>& flags) {
  // UTF-8 never has a space byte inside a character.
  std::vector<std::string> words;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t end = std::min(utf8.find(' ', i), utf8.size());
    if (end > i) words.emplace_back(utf8.substr(i, end - i));
    i = end + 1;
  }
  Params out;
  bool placed = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.rfind("--", 0) != 0) {
      if (placed) return BadValue("unexpected " + w);
      out.emplace_back(positional, w);
      placed = true;
      continue;
    }
    std::string key = w.substr(2);
    std::replace(key.begin(), key.end(), '-', '_');
    if (std::find(flags.begin(), flags.end(), key) != flags.end()) {
      out.emplace_back(key, "1");
      continue;
    }
    if (i + 1 >= words.size()) return BadValue("no value after " + w);
    std::string value = words[++i];
    // "--birth 2024-03-10 23:30": the time is a word of its own.
    if (key == "birth" && i + 1 < words.size() && words[i + 1].find(':') != std::string::npos)
      value += " " + words[++i];
    out.emplace_back(key, value);
  }
  return out;
}

}  // namespace nw::api
