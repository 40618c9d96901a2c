#include "engine/naming_chars.h"

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace embedded {
std::string_view NamingCharsData();
}

namespace {

// Two-byte GBK codes: lead 0x81..0xFE, trail 0x40..0xFE.
constexpr int kTrails = 0xFF - 0x40;
constexpr int kCodes = (0xFF - 0x81) * kTrails;

int CodeOf(std::string_view ch) {
  if (ch.size() != 2) return -1;
  const auto lead = static_cast<unsigned char>(ch[0]), trail = static_cast<unsigned char>(ch[1]);
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return -1;
  return (lead - 0x81) * kTrails + (trail - 0x40);
}

bool FitnessOf(const std::string& text, NameFitness& out) {
  static const std::pair<std::string, NameFitness> kNames[] = {{"常用"_gbk, NameFitness::kCommon},
                                                               {"佳"_gbk, NameFitness::kGood},
                                                               {"可"_gbk, NameFitness::kFine},
                                                               {"不宜"_gbk, NameFitness::kUnsuitable}};
  for (const auto& [name, fitness] : kNames)
    if (text == name) {
      out = fitness;
      return true;
    }
  return false;
}

bool LeanOf(const std::string& text, int& out) {
  if (text == "中"_gbk) {
    out = 0;
    return true;
  }
  if (text.size() != 3 || text[2] < '1' || text[2] > '3') return false;
  const int strength = text[2] - '0';
  const std::string sex = text.substr(0, 2);
  if (sex == "男"_gbk) out = strength;
  else if (sex == "女"_gbk) out = -strength;
  else return false;
  return true;
}

}  // namespace

Result<NamingCharTable> NamingCharTable::Parse(std::string_view utf8) {
  NamingCharTable t;
  t.index_.assign(kCodes, 0);
  int lineNumber = 0;
  // Lines split byte-wise: the text is UTF-8, where SplitText's GBK steps could swallow a '\n'.
  for (std::size_t from = 0; from < utf8.size();) {
    std::size_t end = utf8.find('\n', from);
    if (end == std::string_view::npos) end = utf8.size();
    std::string line(utf8.substr(from, end - from));
    from = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = SplitText(Utf8ToGbk(line), "\t");
    auto bad = [&](const char* what) {
      return Error{"字表第"_gbk + std::to_string(lineNumber) + "行："_gbk + Utf8ToGbk(what)};
    };
    if (f.size() < 4) return bad("少于四列");  // trailing empty columns are not split off
    NamingChar c;
    c.ch = f[0];
    const int code = CodeOf(c.ch);
    if (code < 0) return bad("第一列不是一个汉字");
    if (!FitnessOf(f[1], c.fitness)) return bad("等级不明");
    if (!LeanOf(f[2], c.lean)) return bad("倾向不明");
    c.meaning = f[3];
    if (f.size() > 4) c.reason = f[4];
    if (f.size() > 5) c.gloss = f[5];
    if (t.index_[static_cast<std::size_t>(code)] != 0) return bad("字重复");
    t.rows_.push_back(std::move(c));
    t.index_[static_cast<std::size_t>(code)] = static_cast<std::int32_t>(t.rows_.size());
  }
  return t;
}

const NamingChar* NamingCharTable::Find(std::string_view gbkChar) const {
  const int code = CodeOf(gbkChar);
  if (code < 0 || index_.empty()) return nullptr;
  const std::int32_t row = index_[static_cast<std::size_t>(code)];
  return row == 0 ? nullptr : &rows_[static_cast<std::size_t>(row - 1)];
}

const NamingCharTable& NamingChars() {
  // A broken shipped table is a build fault that its test reports; the program goes on without it.
  static const NamingCharTable table = NamingCharTable::Parse(embedded::NamingCharsData()).value_or({});
  return table;
}

bool IsUnsuitableForName(std::string_view gbkChar) {
  const NamingChar* c = NamingChars().Find(gbkChar);
  return c && c->fitness == NameFitness::kUnsuitable;
}

std::string FitnessText(NameFitness fitness) {
  switch (fitness) {
    case NameFitness::kCommon:
      return "常用"_gbk;
    case NameFitness::kGood:
      return "佳"_gbk;
    case NameFitness::kFine:
      return "可"_gbk;
    default:
      return "不宜"_gbk;
  }
}

std::string LeanText(int lean) {
  if (lean == 0) return "中"_gbk;
  return (lean > 0 ? "男"_gbk : "女"_gbk) + std::to_string(lean > 0 ? lean : -lean);
}

}  // namespace nw
