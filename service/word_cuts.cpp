#include "service/word_cuts.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace nw::service {
namespace {

constexpr std::size_t kLongest = 4;

// Up to four characters of the Basic Plane in one number (Han characters are never 0).
bool Pack(const char32_t* c, std::size_t n, std::uint64_t& key) {
  key = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (c[i] == 0 || c[i] > 0xFFFF) return false;
    key = (key << 16) | c[i];
  }
  return true;
}

// The characters of a UTF-8 word; empty when it is not well formed.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return {};
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

std::size_t Hash(std::uint64_t key) {
  key ^= key >> 29;
  key *= 0xbf58476d1ce4e5b9ULL;
  key ^= key >> 32;
  return static_cast<std::size_t>(key);
}

}  // namespace

template <typename V>
FlatTable<V>::FlatTable(std::size_t capacity) : slots_(capacity) {}

template <typename V>
const V* FlatTable<V>::Find(std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = Hash(key) & mask; slots_[s].key; s = (s + 1) & mask)
    if (slots_[s].key == key) return &slots_[s].value;
  return nullptr;
}

template <typename V>
V* FlatTable<V>::Find(std::uint64_t key) {
  return const_cast<V*>(static_cast<const FlatTable&>(*this).Find(key));
}

template <typename V>
V& FlatTable<V>::operator[](std::uint64_t key) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = Hash(key) & mask;
  while (slots_[s].key && slots_[s].key != key) s = (s + 1) & mask;
  if (!slots_[s].key) {
    slots_[s].key = key;
    ++used_;
  }
  return slots_[s].value;
}

template <typename V>
void FlatTable<V>::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& o : old) {
    if (!o.key) continue;
    std::size_t s = Hash(o.key) & mask;
    while (slots_[s].key) s = (s + 1) & mask;
    slots_[s] = o;
  }
}

template class FlatTable<float>;
template class FlatTable<std::uint32_t>;

std::unique_ptr<WordDictionary> WordDictionary::Read(std::istream& in) {
  auto d = std::make_unique<WordDictionary>();
  double total = 0;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t sp = line.find(' ');
    if (sp == std::string::npos || sp == 0) continue;
    const double count = std::atof(line.c_str() + sp + 1);
    if (count <= 0) continue;
    total += count;  // every word counts towards the total, as in jieba
    // Names of places, bodies and other proper names of today (沐阳) say nothing of a classical line.
    const std::string_view tag = std::string_view(line).substr(line.find(' ', sp + 1) == std::string::npos
                                                                   ? line.size()
                                                                   : line.find(' ', sp + 1) + 1);
    if (tag == "ns" || tag == "nz" || tag == "nt" || tag == "nrt") continue;
    auto chars = Decode(std::string_view(line).substr(0, sp));
    if (chars.empty() || chars.size() > kLongest) continue;
    std::uint64_t key;
    if (!Pack(chars.data(), chars.size(), key)) continue;
    d->counts_[key] += static_cast<float>(count);
    ++d->words_;
    for (std::size_t n = 1; n < chars.size(); ++n)
      if (Pack(chars.data(), n, key)) d->counts_[key];  // a prefix, 0 unless a word itself
  }
  d->logTotal_ = std::log(total > 0 ? total : 1);
  return d;
}

Result<std::unique_ptr<WordDictionary>> WordDictionary::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"cannot read the word list " + file.string(), ErrorKind::kIo};
  auto d = Read(in);
  if (d->size() == 0) return Error{"no words in " + file.string(), ErrorKind::kInvalidInput};
  return d;
}

void WordDictionary::Split(const std::vector<char32_t>& phrase, std::vector<bool>& ends) const {
  const std::size_t n = phrase.size();
  ends.assign(n, true);
  if (n < 2) return;
  // The most probable route from each position to the end (log probabilities) and the length of
  // its first word; a character the dictionary lacks as a word of its own counts once.
  std::vector<double> best(n + 1, 0.0);
  std::vector<std::uint8_t> len(n, 1);
  for (std::size_t i = n; i-- > 0;) {
    len[i] = 1;
    std::uint64_t key = 0;
    for (std::size_t k = 1; k <= kLongest && i + k <= n; ++k) {
      const char32_t c = phrase[i + k - 1];
      const float* found = c == 0 || c > 0xFFFF ? nullptr : counts_.Find(key = (key << 16) | c);
      if (k == 1) {
        const float count = found && *found > 0 ? *found : 1.0f;
        best[i] = std::log(count) - logTotal_ + best[i + 1];
      }
      if (!found) break;                 // no word goes on from here
      if (k == 1 || *found <= 0) continue;  // the character itself, or a prefix only
      const double p = std::log(*found) - logTotal_ + best[i + k];
      if (p > best[i]) {
        best[i] = p;
        len[i] = static_cast<std::uint8_t>(k);
      }
    }
  }
  for (std::size_t i = 0; i < n; i += len[i])
    for (std::size_t k = 0; k + 1 < len[i]; ++k) ends[i + k] = false;
}

bool WordDictionary::IsWord(char32_t a, char32_t b) const {
  const char32_t pair[2] = {a, b};
  std::uint64_t key;
  if (!Pack(pair, 2, key)) return false;
  const float* found = counts_.Find(key);
  return found && *found > 0;
}

namespace {

// The particles of the classical language: they stand next to words without forming one with
// them, so they never compete for a neighbour (修远兮).
bool Particle(char32_t c) {
  for (char32_t p : U"之乎者也矣焉哉兮其而于於与乃则耳")
    if (c == p) return true;
  return false;
}

std::uint64_t PairKey(char32_t a, char32_t b) { return (static_cast<std::uint64_t>(a) << 21) | b; }

}  // namespace

void PairCounts::Add(const std::vector<char32_t>& phrase) {
  for (std::size_t i = 0; i + 1 < phrase.size(); ++i) ++counts_[PairKey(phrase[i], phrase[i + 1])];
  if (phrase.size() > 1) total_ += phrase.size() - 1;
}

std::uint32_t PairCounts::Count(char32_t a, char32_t b) const {
  const std::uint32_t* n = counts_.Find(PairKey(a, b));
  return n ? *n : 0;
}

std::vector<bool> BoundPairs(const WordDictionary* words, const std::vector<char32_t>& phrase,
                             const PairCounts* counts) {
  const std::size_t n = phrase.size();
  std::vector<bool> bound(n > 0 ? n - 1 : 0, true);
  if (!words || n < 2) return bound;
  std::vector<bool> ends;
  words->Split(phrase, ends);
  // start[i]: where the word holding character i starts.
  std::vector<std::size_t> start(n, 0);
  for (std::size_t i = 1; i < n; ++i) start[i] = ends[i - 1] ? i : start[i - 1];
  auto single = [&](std::size_t i) { return ends[i] && start[i] == i; };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!ends[i]) {  // one word
      std::size_t from = start[i], len = from + 1;
      while (len < n && !ends[len - 1]) ++len;
      len -= from;
      const std::size_t at = i - from;
      bound[i] = len == 2 || (len == 4 && at % 2 == 0) || (len == 3 && words->IsWord(phrase[i], phrase[i + 1]));
    } else if (single(i) && single(i + 1)) {
      if (!counts || !counts->Enough()) continue;
      const std::uint32_t here = counts->Count(phrase[i], phrase[i + 1]);
      // Only a free neighbour competes: one inside a word of its own is taken, a particle never.
      auto competes = [&](std::size_t j) { return single(j) && !Particle(phrase[j]); };
      bound[i] = here >= 2 && (i == 0 || !competes(i - 1) || here > counts->Count(phrase[i - 1], phrase[i])) &&
                 (i + 2 >= n || !competes(i + 2) || here > counts->Count(phrase[i + 1], phrase[i + 2]));
    } else {
      bound[i] = false;
    }
  }
  return bound;
}

}  // namespace nw::service
