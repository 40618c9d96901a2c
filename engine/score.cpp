#include "engine/score.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/grids.h"
#include "platform/db/record_set.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace {

// GBK luck words.

// Points lost per luck word, by grid: 大吉, 吉, 半吉, 凶, 大凶. A word not listed costs nothing.
struct GridPenalty {
  int great, good, half, bad, worst;
};
constexpr GridPenalty kRenPenalty{0, 0, 1, 12, 19};
constexpr GridPenalty kDiPenalty{0, 0, 1, 12, 17};
constexpr GridPenalty kZongPenalty{0, 0, 1, 11, 13};
constexpr GridPenalty kWaiPenalty{0, 0, 1, 12, 17};

int Penalty(const LuckClass& word, const GridPenalty& p) {
  if (word == "大吉"_gbk) return p.great;
  if (word == "吉"_gbk) return p.good;
  if (word == "半吉"_gbk) return p.half;
  if (word == "凶"_gbk) return p.bad;
  if (word == "大凶"_gbk) return p.worst;
  return 0;
}

int TalentPenalty(std::string_view word) {
  if (word == "平"_gbk) return 2;
  if (word == "凶"_gbk) return 29;
  return 0;  // 吉, and no row at all
}

// Table SC as read at one generation of the connection.
struct TalentTable {
  std::uint64_t generation = 0;
  std::unordered_map<std::string, ThreeTalentsRecord> rows;  // key: the GBK title
};

// One query for the whole table, read under the connection's lock, so a reopening by another
// thread can never leave it half read. Without an open database the table is empty.
std::shared_ptr<const TalentTable> ReadTalentTable(db::Connection& connection) {
  auto table = std::make_shared<TalentTable>();
  std::vector<std::vector<std::string>> rows;
  // The key is found by name; positions 1..3 of the row follow it as 2..4. Rows in storage
  // order, the first one per title kept, as a query on the title would find them.
  connection.Query("select title, * from SC where title is not null order by rowid", rows,
                   &table->generation);
  for (auto& row : rows) {
    row.resize(5);  // missing positions read as empty texts
    ThreeTalentsRecord rec{std::move(row[2]), std::move(row[3]),
                           ReplaceSubtexts(row[4], {{"<BR>", "\r\n"}, {"<br />", "\r\n"}})};
    table->rows.emplace(std::move(row[0]), std::move(rec));
  }
  return table;
}

// Each thread keeps the table it last used, so the common path is one atomic read of the
// generation and no lock. Keyed by the lookup's serial number, never by its address.
struct ThreadCache {
  std::uint64_t owner = 0;
  std::shared_ptr<const TalentTable> table;
};
thread_local ThreadCache tCache;
std::atomic<std::uint64_t> gNextSerial{1};

}  // namespace

struct DatabaseThreeTalents::Shared {
  explicit Shared(db::Connection& c) : connection(c) {}
  db::Connection& connection;
  const std::uint64_t serial = gNextSerial.fetch_add(1);
  std::mutex mutex;                          // reads the table once per change of the connection
  std::shared_ptr<const TalentTable> table;  // guarded by mutex
};

DatabaseThreeTalents::DatabaseThreeTalents(db::Connection& connection)
    : shared_(std::make_unique<Shared>(connection)) {}
DatabaseThreeTalents::~DatabaseThreeTalents() = default;

const ThreeTalentsRecord* DatabaseThreeTalents::Find(std::string_view tian, std::string_view ren,
                                                     std::string_view di) const {
  const std::uint64_t generation = shared_->connection.Generation();
  if (tCache.owner != shared_->serial || !tCache.table || tCache.table->generation != generation) {
    std::lock_guard lock(shared_->mutex);
    auto& table = shared_->table;
    if (!table || table->generation != shared_->connection.Generation())
      table = ReadTalentTable(shared_->connection);
    tCache = {shared_->serial, table};
  }
  std::string title;
  title.reserve(tian.size() + ren.size() + di.size());
  title.append(tian).append(ren).append(di);
  auto it = tCache.table->rows.find(title);
  return it == tCache.table->rows.end() ? nullptr : &it->second;
}

ThreeTalentsRecord ThreeTalentsLookup::LookUp(std::string_view tian, std::string_view ren,
                                              std::string_view di) const {
  const ThreeTalentsRecord* rec = Find(tian, ren, di);
  return rec ? *rec : ThreeTalentsRecord{};
}

NameScore ScoreName(std::string_view fullName,
                    const ThreeTalentsLookup& talentLookup) {  // Our own copy: the leading zeros LuckOfNumber
                                                               // writes back stay here.
  FiveGrids g = ComputeFiveGrids(fullName);
  LuckOfNumber(g.tian);  // 天格 carries no penalty
  LuckClass ren = LuckOfNumber(g.ren);
  LuckClass di = LuckOfNumber(g.di);
  LuckClass zong = LuckOfNumber(g.zong);
  LuckClass wai = LuckOfNumber(g.wai);
  ThreeTalents talents = ThreeTalentsOf(g);
  const ThreeTalentsRecord* rec = talentLookup.Find(talents.tian, talents.ren, talents.di);

  int lost = (rec ? TalentPenalty(rec->luck) : 0) + Penalty(ren, kRenPenalty) + Penalty(di, kDiPenalty) +
             Penalty(zong, kZongPenalty);
  // A two-character name's 外格 is always 2: left out.
  if (fullName.size() != 4) lost += Penalty(wai, kWaiPenalty);
  return NumberText(100 - lost);
}

std::string ScoreTag(std::string_view score) {
  std::string tag = NumberAtLeast(LeadingNumber(score), 100) ? "【"_gbk : "【"_gbk + " ";
  tag.append(score);
  tag += "分】"_gbk;
  return tag;
}

}  // namespace nw
