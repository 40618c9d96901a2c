#include "generation/nicknames.h"

#include <vector>

#include "engine/chardata.h"
#include "engine/grids.h"
#include "generation/pools.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace embedded {
std::string_view NicknameVerdictsData();
}

namespace {

constexpr int kVerdictCount = 81;
// The draw's bound is part of the behaviour: it never reaches the GirlsPool half.
constexpr int kDrawBound = 1307;

// "N<TAB>text" lines, UTF-8; the texts keep their trailing blanks. Converted before splitting,
// as the splitter walks GBK characters.
std::vector<std::string> LoadVerdicts() {
  std::vector<std::string> texts(kVerdictCount + 1);
  for (const std::string& line : SplitText(Utf8ToGbk(embedded::NicknameVerdictsData()), "\n")) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const int n = static_cast<int>(LeadingNumber(std::string_view(line).substr(0, tab)));
    if (n >= 1 && n <= kVerdictCount) texts[n] = line.substr(tab + 1);
  }
  return texts;
}

const std::string& Little() { return "小"_gbk; }
const std::string& Er() { return "儿"_gbk; }

std::string LuckWord(int total) { return LuckText(LuckOfNumber(total)); }

// "4+7+7=18": the surname's strokes first (when there is a surname), as the verdict counts them.
std::string StrokeSum(int surname, std::initializer_list<int> parts) {
  std::string text = surname > 0 ? NumberText(surname) : std::string();
  int total = surname;
  for (int p : parts) {
    if (!text.empty()) text += "+";
    text += NumberText(p);
    total += p;
  }
  return text + "=" + NumberText(total);
}

}  // namespace

const std::string& NicknameVerdict(int total) {
  static const std::vector<std::string> texts = LoadVerdicts();
  static const std::string none;
  return total >= 1 && total <= kVerdictCount ? texts[total] : none;
}

const std::string& NicknamePool() {
  static const std::string pool = BoysPool() + GirlsPool();
  return pool;
}

std::string PickNicknameCharacter(RandomSource& random) {
  const int r = random.UniformInt(1, kDrawBound);
  const int p = r % 2 == 1 ? r + 10 : r + 1;  // 1-based byte position, always a character start
  return MidBytes(NicknamePool(), p, 2);
}

int NicknameRowCount(NicknameShape shape) { return shape == NicknameShape::kDoubled ? 360 : 300; }

NicknameRow NicknameRowFor(NicknameShape shape, int k, std::string_view a, std::string_view surname) {
  const int s = KangxiStrokes(surname);
  const int sa = KangxiStrokes(a);
  NicknameRow row;
  row[0] = NumberText(k);
  int total = 0;
  switch (shape) {
    case NicknameShape::kDoubled:
      row[1] = std::string(a) + std::string(a);
      row[3] = CharElement(a) + " " + CharElement(a);
      row[4] = StrokeSum(s, {sa, sa});
      total = s + 2 * sa;
      break;
    case NicknameShape::kLittle: {
      const int sx = KangxiStrokes(Little());
      row[1] = Little() + std::string(a);
      row[3] = CharElement(Little()) + " " + CharElement(a);
      row[4] = StrokeSum(s, {sx, sa});
      total = s + sx + sa;
      break;
    }
    case NicknameShape::kEr: {
      const int se = KangxiStrokes(Er());
      row[1] = std::string(a) + Er();
      row[3] = CharElement(a) + " " + CharElement(Er());
      row[4] = StrokeSum(s, {sa, se});
      total = s + sa + se;
      break;
    }
  }
  row[2] = PinyinText(row[1], true);
  row[5] = NicknameVerdict(total);
  row[6] = LuckWord(total);
  return row;
}

NicknameRow CustomNicknameRow(std::string_view nickname, std::string_view surname) {
  NicknameRow row;
  row[0] = "1";
  row[1] = std::string(nickname);
  row[2] = PinyinText(nickname, true);
  const std::size_t length = nickname.size();
  if (length == 0 || length > 6) return row;
  // Characters by byte position, as the lengths say: first two bytes, middle two, last two.
  std::vector<std::string> chars;
  if (length <= 2) {
    chars = {std::string(nickname)};
  } else if (length <= 4) {
    chars = {LeftBytes(nickname, 2), RightBytes(nickname, 2)};
  } else {
    chars = {LeftBytes(nickname, 2), MidBytes(nickname, 3, 2), RightBytes(nickname, 2)};
  }
  const int s = KangxiStrokes(surname);
  int sum = 0;
  // The surname first, as the verdict counts it.
  std::string strokes = s > 0 ? NumberText(s) : std::string(), elements;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const int sc = KangxiStrokes(chars[i]);
    sum += sc;
    if (!strokes.empty()) strokes += "+";
    if (i > 0) elements += " ";
    strokes += NumberText(sc);
    elements += CharElement(chars[i]);
  }
  if (s > 0 || chars.size() > 1) strokes += "=" + NumberText(s + sum);
  const int total = s + sum;
  row[3] = elements;
  row[4] = strokes;
  row[5] = NicknameVerdict(total);
  row[6] = LuckWord(total);
  return row;
}

void RunNicknames(NicknameShape shape, std::string_view surname, RandomSource& random,
                  const std::function<void(NicknameRow&&)>& row, const std::atomic<bool>* cancel) {
  const int count = NicknameRowCount(shape);
  for (int k = 1; k <= count; ++k) {
    if (cancel && cancel->load()) return;
    row(NicknameRowFor(shape, k, PickNicknameCharacter(random), surname));
  }
}

std::string NicknameCopyText(const NicknameRow& row) {
  return row[1] + "  " + row[2] + "  " + row[5] + "  " + row[6];
}

}  // namespace nw
