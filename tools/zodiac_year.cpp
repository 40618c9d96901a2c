#include "tools/zodiac_year.h"

#include <array>

#include "text/gbk.h"
#include "text/text.h"

namespace nw::embedded {
std::string_view ZodiacYearRat();
std::string_view ZodiacYearOx();
std::string_view ZodiacYearTiger();
std::string_view ZodiacYearRabbit();
std::string_view ZodiacYearDragon();
std::string_view ZodiacYearSnake();
std::string_view ZodiacYearHorse();
std::string_view ZodiacYearGoat();
std::string_view ZodiacYearMonkey();
std::string_view ZodiacYearRooster();
std::string_view ZodiacYearDog();
std::string_view ZodiacYearPig();
}  // namespace nw::embedded

namespace nw::tools {

namespace {

constexpr const char* kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};

// The data files are UTF-8 with LF; the program's texts are GBK with CR LF.
std::string ArticleText(std::string_view utf8) {
  std::string lf = Utf8ToGbk(utf8);  // first, as the text helpers walk GBK characters
  std::erase(lf, '\r');
  while (!lf.empty() && lf.back() == '\n') lf.pop_back();
  return ReplaceAll(lf, "\n", "\r\n");
}

}  // namespace

const std::vector<std::string>& ZodiacYearItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v;
    for (const char* a : kAnimals) v.push_back(Utf8ToGbk(std::string("生肖") + a + "的2012年的运程 "));
    return v;
  }();
  return items;
}

const std::string& ZodiacYearArticle(int animal) {
  using Source = std::string_view (*)();
  static const std::array<std::string, 12> articles = [] {
    constexpr Source sources[12] = {
        embedded::ZodiacYearRat,     embedded::ZodiacYearOx,     embedded::ZodiacYearTiger,
        embedded::ZodiacYearRabbit,  embedded::ZodiacYearDragon, embedded::ZodiacYearSnake,
        embedded::ZodiacYearHorse,   embedded::ZodiacYearGoat,   embedded::ZodiacYearMonkey,
        embedded::ZodiacYearRooster, embedded::ZodiacYearDog,    embedded::ZodiacYearPig};
    std::array<std::string, 12> a;
    for (int i = 0; i < 12; ++i) a[static_cast<std::size_t>(i)] = ArticleText(sources[i]());
    return a;
  }();
  static const std::string none;
  return animal >= 0 && animal < 12 ? articles[static_cast<std::size_t>(animal)] : none;
}

const std::string* ZodiacYearArticleFor(std::string_view itemText) {
  const std::vector<std::string>& items = ZodiacYearItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == itemText) return &ZodiacYearArticle(static_cast<int>(i));
  return nullptr;
}

}  // namespace nw::tools
