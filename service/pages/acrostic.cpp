// /baiduapp/cts.php: an acrostic poem from the poem library. Each input character gets a real line
// of five or seven characters holding it at the head, middle or tail, each line from another poem;
// the pick follows from the input alone, so the same request gives the same poem.
#include <set>

#include "service/pages/page_kit.h"
#include "service/pages/pages.h"
#include "service/pages/poem_lines.h"

namespace nw::service {
using namespace pages;
namespace {

constexpr std::size_t kMaxCharacters = 16;

std::uint64_t Fnv(std::string_view text, std::uint64_t h = 1469598103934665603ULL) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  return h;
}

}  // namespace

std::string AcrosticPage(std::string_view body, std::size_t maxBody, const PoemLines* poems) {
  auto form = ReadForm(body, maxBody);
  auto text = form ? FieldOf(*form, "yingcz") : std::nullopt;
  auto length = form ? FieldOf(*form, "cipaiid") : std::nullopt;
  auto hiding = form ? FieldOf(*form, "poemC_type") : std::nullopt;
  auto chars = text ? GbkCharacters(*text) : std::nullopt;
  int n = length && *length == "5" ? 5 : length && *length == "7" ? 7 : 0;
  int place = -1;
  if (hiding && *hiding == "cangtou") place = PoemLines::kHead;
  if (hiding && *hiding == "cangzhong") place = PoemLines::kMiddle;
  if (hiding && *hiding == "cangwei") place = PoemLines::kTail;

  std::string page =
      "<form method=\"post\" action=\"/baiduapp/cts.php\"><input name=\"yingcz\"> "
      "<select name=\"cipaiid\"></select> <select name=\"poemC_type\"></select></form>\r\n";
  if (!chars || chars->empty() || chars->size() > kMaxCharacters || n == 0 || place < 0) {
    page += "<p>" + "请输入一到十六个汉字，并选择五言或七言、藏头、藏中或藏尾。"_gbk + "</p>";
    return PageFrame("藏头诗"_gbk, page);
  }
  const std::uint64_t seed = Fnv(*hiding, Fnv(*length, Fnv(*text)));
  std::set<std::uint32_t> usedPoems;
  std::string missing;
  page += "<ul class=\"poem\">\r\n";
  for (std::size_t i = 0; i < chars->size(); ++i) {
    const std::string& c = (*chars)[i];
    const auto& lines =
        poems ? poems->Lines(c, n, static_cast<PoemLines::Place>(place)) : std::vector<PoemLines::Line>{};
    const PoemLines::Line* pick = nullptr;
    for (std::size_t k = 0; k < lines.size() && !pick; ++k) {
      const auto& line = lines[(seed + i * 0x9E3779B97F4A7C15ULL + k) % lines.size()];
      if (!usedPoems.count(line.poem)) pick = &line;
    }
    if (!pick) {
      missing += (missing.empty() ? "" : "、"_gbk) + c;
      continue;
    }
    usedPoems.insert(pick->poem);
    const std::size_t at = place == PoemLines::kHead   ? 0
                           : place == PoemLines::kTail ? 2 * (n - 1)
                                                       : 2 * (n / 2);
    page += "<li>" + pick->text.substr(0, at) + "<font style=\"color:red\">" + pick->text.substr(at, 2) +
            "</font>" + pick->text.substr(at + 2) + (i % 2 == 0 ? "，"_gbk : "。"_gbk) + "</li>\r\n";
  }
  page += "</ul>\r\n";
  if (!missing.empty()) page += "<p>" + "诗库中没有合适的句子："_gbk + missing + "</p>\r\n";
  return PageFrame("藏头诗"_gbk, page);
}

}  // namespace nw::service
