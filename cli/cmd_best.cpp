// namecli best <surname> [--sex m|f] [--top N] [--min-score S] [--want 火,木] [--avoid 字…]
//   [--include 字 [--include-at 1|2]] [--length 1|2] [--pattern PZ*] [--max-strokes N]
//   [--sound] [--threads N] [--json]
// The top given names over the sex's pool, best first, as lines or as a JSON array.
#include <algorithm>
#include <array>
#include <iostream>
#include <sstream>

#include "calendar/calendar_service.h"
#include "cli/command.h"
#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/score.h"
#include "engine/readings.h"
#include "generation/best/best_names.h"
#include "generation/best/chart.h"
#include "generation/best/favourable.h"
#include "generation/pools.h"
#include "platform/db/record_set.h"
#include "platform/files/program_folder.h"
#include "text/datetime.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::cli {
namespace {

struct BestDatabase {
  BestDatabase() {
    if (!connection.Open(ShippedDatabaseFile(), ""))
      std::cerr << "namecli best: cannot open the database; three talents left out\n";
  }
  db::Connection connection;
  DatabaseThreeTalents talents{connection};
};

std::string JsonText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

bool ToInt(const std::string& s, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Element names separated by commas (GBK "，" or ",").
std::vector<Element> Elements(const std::string& text) {
  std::vector<Element> out;
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ',') {
      ++i;
      continue;
    }
    std::string ch = text.substr(i, 2);
    i += 2;
    if (ch != "，"_gbk) out.push_back(ElementOfText(ch));
  }
  return out;
}

// The chart of --birth ("YYYY-MM-DD HH:MM").
Result<best::BirthReading> ChartOf(const std::string& birth, calendar::ZiHourRule rule) {
  auto chart = best::ChartForBirth(ParseDateTimeText(birth), rule);
  if (!chart) return BadQuery("--birth: " + chart.error());
  return chart;
}

std::string JsonList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + JsonText(items[i]);
  return out + "]";
}

std::string JsonList(const std::vector<Element>& items) {
  std::vector<std::string> texts;
  for (Element e : items) texts.push_back(ElementText(e));
  return JsonList(texts);
}

Result<std::string> Best(const std::string& query) {
  std::istringstream in(query);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  best::Query q;
  Sex sex = Sex::kBoy;
  bool json = false, hasPool = false, hasWant = false;
  std::string birth;
  calendar::ZiHourRule rule = calendar::ZiHourRule::kDayMovesAt23;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    auto next = [&](std::string& out) {
      if (i + 1 >= words.size()) return false;
      out = words[++i];
      return true;
    };
    std::string v;
    int n = 0;
    if (w == "--json") {
      json = true;
    } else if (w == "--sound") {
      q.noRepeatInitial = q.noRepeatFinal = q.noThreeSameTone = true;
    } else if (w == "--sex" && next(v) && (v == "m" || v == "f")) {
      sex = v == "m" ? Sex::kBoy : Sex::kGirl;
    } else if (w == "--top" && next(v) && ToInt(v, n) && n > 0 && n <= 10000) {
      q.top = static_cast<std::size_t>(n);
    } else if (w == "--min-score" && next(v) && ToInt(v, n)) {
      q.minScore = n;
    } else if (w == "--length" && next(v) && ToInt(v, n)) {
      q.givenLength = n;
    } else if (w == "--max-strokes" && next(v) && ToInt(v, n) && n >= 0) {
      q.maxStrokes = n;
    } else if (w == "--threads" && next(v) && ToInt(v, n) && n > 0 && n <= 64) {
      q.threads = n;
    } else if (w == "--want" && next(v)) {
      q.favourable = Elements(v);
      hasWant = true;
    } else if (w == "--birth" && next(v)) {
      birth = v;
      if (i + 1 < words.size() && words[i + 1].find(':') != std::string::npos) birth += " " + words[++i];
    } else if (w == "--zi" && next(v) && (v == "early" || v == "late")) {
      rule = v == "early" ? calendar::ZiHourRule::kDayMovesAt23 : calendar::ZiHourRule::kDayMovesAtMidnight;
    } else if (w == "--avoid" && next(v)) {
      q.avoid = v;
    } else if (w == "--include" && next(v)) {
      q.include = v;
    } else if (w == "--include-at" && next(v) && ToInt(v, n)) {
      q.includeAt = n;
    } else if (w == "--pattern" && next(v)) {
      q.tonePattern = v;
    } else if (w == "--pool" && next(v)) {
      q.pool = v;
      hasPool = true;
    } else if (w.rfind("--", 0) != 0 && q.surname.empty()) {
      q.surname = w;
    } else {
      return BadQuery("bad option " + w);
    }
  }
  if (!hasPool) q.pool = PoolOf(sex);
  if (!birth.empty() && !hasWant) {
    const auto chart = ChartOf(birth, rule);
    if (!chart) return chart.failure();
    q.favourable = chart->reading.favourable;
    q.ranking = best::Ranking::kFavourable;
  }
  static const BestDatabase database;
  auto found = best::FindBest(q, database.talents);
  if (!found) return found.failure();
  std::string out = json ? "[" : "";
  for (std::size_t i = 0; i < found->size(); ++i) {
    const best::Found& f = (*found)[i];
    const std::string full = q.surname + f.given;
    const best::NameFacts facts = best::FactsOf(full);
    if (json) {
      out += i ? ",\n" : "\n";
      out += "{\"rank\":" + std::to_string(i + 1) + ",\"name\":" + JsonText(full) +
             ",\"score\":" + std::to_string(f.score) + ",\"favourable\":" + std::to_string(f.favourable) +
             ",\"elements\":" + JsonText(facts.elements) + ",\"strokes\":" + JsonText(facts.strokes) +
             ",\"pinyin\":" + JsonText(facts.pinyin) + ",\"reasons\":[";
      for (std::size_t r = 0; r < f.reasons.size(); ++r) out += (r ? "," : "") + JsonText(f.reasons[r]);
      out += "]}";
    } else {
      out += (i ? "\n" : "") + std::to_string(i + 1) + "\t" + full + "\t" + std::to_string(f.score) + "\t" +
             facts.elements + "\t" + facts.pinyin;
    }
  }
  if (json) out += "\n]";
  return out;
}

const bool registered = Register(
    {"best",
     "best <surname> [--sex m|f] [--top N] [--min-score S] [--want 火,木] [--avoid 字…] [--include 字] "
     "[--include-at 1|2] [--length 1|2] [--pattern PZ*] [--max-strokes N] [--sound] [--threads N] [--json]",
     8192, Best});

}  // namespace
}  // namespace nw::cli

namespace nw::cli {
namespace {

// namecli report <full name> [--birth "YYYY-MM-DD HH:MM"] [--zi early|late] [--json]: the facts of
// the score report (score, grids, elements, strokes, pinyin) and, with a birth, the chart and
// its 喜用神 with each step of the reasoning.
Result<std::string> Report(const std::string& query) {
  std::istringstream in(query);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  std::string name, birth;
  bool json = false;
  calendar::ZiHourRule rule = calendar::ZiHourRule::kDayMovesAt23;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--json") {
      json = true;
    } else if (w == "--birth" && i + 1 < words.size()) {
      birth = words[++i];
      if (i + 1 < words.size() && words[i + 1].find(':') != std::string::npos) birth += " " + words[++i];
    } else if (w == "--zi" && i + 1 < words.size() && (words[i + 1] == "early" || words[i + 1] == "late")) {
      rule = words[++i] == "early" ? calendar::ZiHourRule::kDayMovesAt23
                                   : calendar::ZiHourRule::kDayMovesAtMidnight;
    } else if (w.rfind("--", 0) != 0 && name.empty()) {
      name = w;
    } else {
      return BadQuery("bad option " + w);
    }
  }
  // Any GBK character the tables count (陳, 玥 as well as 陈); the rest are refused by name.
  if ((name.size() != 4 && name.size() != 6 && name.size() != 8) || static_cast<unsigned char>(name[0]) < 0x81 ||
      KangxiStrokes(name) == 0)
    return BadQuery("the name must be two to four Chinese characters");
  if (const std::string uncounted = UncountedCharacters(name); !uncounted.empty())
    return BadQuery("the tables cannot count " + uncounted);
  static const BestDatabase database;
  const best::NameFacts nameFacts = best::FactsOf(name);
  std::vector<std::pair<std::string, std::string>> facts = {
      {"name", JsonText(name)},
      {"score", std::to_string(ScoreName(name, database.talents))},
      {"grids", JsonText(nameFacts.grids)},
      {"elements", JsonText(nameFacts.elements)},
      {"strokes", JsonText(nameFacts.strokes)},
      {"simplified_strokes", JsonText(NameStrokesText(name))},
      {"pinyin", JsonText(nameFacts.pinyin)},
  };
  if (!birth.empty()) {
    const auto chart = ChartOf(birth, rule);
    if (!chart) return chart.failure();
    const best::FavourableReading& reading = chart->reading;
    std::vector<std::string> names;
    for (int p : chart->pillars) names.push_back(calendar::CycleName(p));
    facts.emplace_back("pillars", JsonList(names));
    facts.emplace_back("day_master", JsonText(ElementText(reading.dayMaster)));
    facts.emplace_back("support", std::to_string(reading.support));
    facts.emplace_back("against", std::to_string(reading.against));
    facts.emplace_back("strong", reading.strong ? "true" : "false");
    facts.emplace_back("favourable", JsonList(reading.favourable));
    facts.emplace_back("steps", JsonList(reading.steps));
  }
  std::string out;
  if (json) {
    out = "{";
    for (std::size_t i = 0; i < facts.size(); ++i)
      out += (i ? ",\n\"" : "\n\"") + facts[i].first + "\":" + facts[i].second;
    return out + "\n}";
  }
  for (const auto& [key, value] : facts) {
    std::string v = value;
    v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
    out += (out.empty() ? "" : "\n") + key + "\t" + v;
  }
  return out;
}

const bool registeredReport = Register(
    {"report", "report <full name> [--birth \"YYYY-MM-DD HH:MM\"] [--zi early|late] [--json]", 512, Report});

}  // namespace
}  // namespace nw::cli
