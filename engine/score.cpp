#include "engine/score.h"

#include <array>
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

// Points lost per luck class, by grid, in the order of Luck: none, 大吉, 吉, 半吉, 凶, 大凶.
using GridPenalty = std::array<int, 6>;
constexpr GridPenalty kRenPenalty{0, 0, 0, 1, 12, 19};
constexpr GridPenalty kDiPenalty{0, 0, 0, 1, 12, 17};
constexpr GridPenalty kZongPenalty{0, 0, 0, 1, 11, 13};
constexpr GridPenalty kWaiPenalty{0, 0, 0, 1, 12, 17};

int Penalty(Luck luck, const GridPenalty& p) { return p[static_cast<std::size_t>(luck)]; }

int TalentPenalty(std::string_view word) {
  if (word == "平"_gbk) return 2;
  if (word == "凶"_gbk) return 29;
  return 0;  // 吉, and no row at all
}

constexpr std::size_t kCombinations = kElementValues * kElementValues * kElementValues;
std::size_t CombinationIndex(Element tian, Element ren, Element di) {
  return (static_cast<std::size_t>(tian) * kElementValues + static_cast<std::size_t>(ren)) * kElementValues +
         static_cast<std::size_t>(di);
}

// Table SC as read at one generation of the connection, with the row of every combination of
// elements found once, by the title their texts make together.
struct TalentTable {
  std::uint64_t generation = 0;
  std::unordered_map<std::string, ThreeTalentsRecord> rows;  // key: the GBK title
  std::array<const ThreeTalentsRecord*, kCombinations> byCombination{};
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
  for (int t = 0; t < kElementValues; ++t)
    for (int r = 0; r < kElementValues; ++r)
      for (int d = 0; d < kElementValues; ++d) {
        const Element tian = static_cast<Element>(t), ren = static_cast<Element>(r),
                      di = static_cast<Element>(d);
        auto it = table->rows.find(ElementText(tian) + ElementText(ren) + ElementText(di));
        if (it != table->rows.end()) table->byCombination[CombinationIndex(tian, ren, di)] = &it->second;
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

const ThreeTalentsRecord* DatabaseThreeTalents::Find(Element tian, Element ren, Element di) const {
  const std::uint64_t generation = shared_->connection.Generation();
  if (tCache.owner != shared_->serial || !tCache.table || tCache.table->generation != generation) {
    std::lock_guard lock(shared_->mutex);
    auto& table = shared_->table;
    if (!table || table->generation != shared_->connection.Generation())
      table = ReadTalentTable(shared_->connection);
    tCache = {shared_->serial, table};
  }
  return tCache.table->byCombination[CombinationIndex(tian, ren, di)];
}

ThreeTalentsRecord ThreeTalentsLookup::LookUp(Element tian, Element ren, Element di) const {
  const ThreeTalentsRecord* rec = Find(tian, ren, di);
  return rec ? *rec : ThreeTalentsRecord{};
}

int ScoreName(std::string_view fullName, const ThreeTalentsLookup& talentLookup) {
  const FiveGrids g = ComputeFiveGrids(fullName);
  const ThreeTalents talents = ThreeTalentsOf(g);
  const ThreeTalentsRecord* rec = talentLookup.Find(talents.tian, talents.ren, talents.di);
  // 天格 carries no penalty.
  int lost = (rec ? TalentPenalty(rec->luck) : 0) + Penalty(LuckOfNumber(g.ren), kRenPenalty) +
             Penalty(LuckOfNumber(g.di), kDiPenalty) + Penalty(LuckOfNumber(g.zong), kZongPenalty);
  // A two-character name's 外格 is always 2: left out.
  if (fullName.size() != 4) lost += Penalty(LuckOfNumber(g.wai), kWaiPenalty);
  return 100 - lost;
}

std::string ScoreTagText(int score) {
  std::string tag = score >= 100 ? "【"_gbk : "【"_gbk + " ";
  tag += std::to_string(score);
  tag += "分】"_gbk;
  return tag;
}

}  // namespace nw
