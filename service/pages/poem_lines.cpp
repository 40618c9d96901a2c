#include "service/pages/poem_lines.h"

#include <sqlite3.h>

#include <algorithm>

#include "text/gbk.h"

namespace nw::service {
namespace {

std::uint64_t Mix(std::uint64_t x) {  // splitmix64
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

std::uint64_t Key(char32_t c, int length, int place) {
  return (static_cast<std::uint64_t>(c) << 3) | (length == 7 ? 4u : 0u) | static_cast<unsigned>(place);
}

bool IsIdeograph(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

// Decodes one UTF-8 character at `i`, moving past it; a broken byte reads as U+FFFD.
char32_t NextChar(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
    ++i;
    return n == 0 ? b : 0xFFFD;
  }
  char32_t c = n == 0 ? b : b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n + 1;
  return c;
}

struct Candidate {
  std::uint64_t rank;
  std::uint32_t poem;
  std::string utf8;
};

}  // namespace

std::shared_ptr<PoemLines> PoemLines::Load(const std::filesystem::path& db) {
  std::shared_ptr<PoemLines> p(new PoemLines);
  p->reader_ = std::thread([raw = p.get(), db] { raw->Read(db); });
  return p;
}

PoemLines::~PoemLines() {
  if (reader_.joinable()) reader_.join();
}

void PoemLines::Read(const std::filesystem::path& path) {
  std::unordered_map<std::uint64_t, std::vector<Candidate>> heaps;
  std::string error;
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "SELECT id, content FROM poem ORDER BY id", -1, &s, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "cannot open the poem library";
  } else {
    auto byRank = [](const Candidate& x, const Candidate& y) { return x.rank < y.rank; };
    std::vector<char32_t> run;
    std::vector<std::size_t> starts;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      auto poem = static_cast<std::uint32_t>(sqlite3_column_int64(s, 0));
      const auto* t = sqlite3_column_text(s, 1);
      std::string_view content(t ? reinterpret_cast<const char*>(t) : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
      std::size_t i = 0, clause = 0;
      run.clear();
      starts.clear();
      auto endRun = [&](std::size_t end) {
        const std::size_t n = run.size();
        if (n == 5 || n == 7) {
          std::uint64_t rank = Mix((static_cast<std::uint64_t>(poem) << 12) | (clause & 0xFFF));
          std::string_view utf8 = content.substr(starts[0], end - starts[0]);
          bool fits = true, checked = false;
          for (int place : {kHead, kMiddle, kTail}) {
            char32_t c = run[place == kHead ? 0 : place == kTail ? n - 1 : n / 2];
            auto& heap = heaps[Key(c, static_cast<int>(n), place)];
            if (heap.size() >= kKeptPerKey && heap.front().rank <= rank) continue;
            if (!checked) {
              fits = Utf8FitsGbk(utf8);
              checked = true;
            }
            if (!fits) break;
            heap.push_back({rank, poem, std::string(utf8)});
            std::push_heap(heap.begin(), heap.end(), byRank);
            if (heap.size() > kKeptPerKey) {
              std::pop_heap(heap.begin(), heap.end(), byRank);
              heap.pop_back();
            }
          }
        }
        if (n) ++clause;
        run.clear();
        starts.clear();
      };
      while (i < content.size()) {
        std::size_t at = i;
        char32_t c = NextChar(content, i);
        if (IsIdeograph(c)) {
          run.push_back(c);
          starts.push_back(at);
        } else {
          endRun(at);
        }
      }
      endRun(content.size());
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);

  std::unordered_map<std::uint64_t, std::vector<Line>> lines;
  lines.reserve(heaps.size());
  for (auto& [key, heap] : heaps) {
    std::sort(heap.begin(), heap.end(),
              [](const Candidate& x, const Candidate& y) { return x.rank < y.rank; });
    auto& out = lines[key];
    for (auto& c : heap) out.push_back({c.poem, Utf8ToGbk(c.utf8)});
  }
  std::lock_guard lock(mutex_);
  lines_ = std::move(lines);
  error_ = std::move(error);
  finished_ = true;
  done_.notify_all();
}

void PoemLines::Wait() const {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return finished_; });
}

Result<void> PoemLines::Ready() const {
  Wait();
  if (error_.empty()) return {};
  return Error{error_, ErrorKind::kUnavailable};
}

std::size_t PoemLines::KeyCount() const {
  Wait();
  return lines_.size();
}

const std::vector<PoemLines::Line>& PoemLines::Lines(std::string_view gbk, int length, Place place) const {
  static const std::vector<Line> none;
  Wait();
  std::string utf8 = GbkToUtf8(gbk);
  std::size_t i = 0;
  if (utf8.empty()) return none;
  char32_t c = NextChar(utf8, i);
  if (i != utf8.size()) return none;
  auto it = lines_.find(Key(c, length, place));
  return it == lines_.end() ? none : it->second;
}

}  // namespace nw::service
