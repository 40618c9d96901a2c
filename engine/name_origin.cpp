#include "engine/name_origin.h"

#include "engine/homophone.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw {
namespace {


StyledLine Line(std::string text, std::uint32_t rgb) { return {std::move(text), rgb, 10, true}; }

}  // namespace

std::string GivenNameOf(std::string_view fullNameGbk) {
  const std::size_t n = fullNameGbk.size();
  for (std::size_t i = 0; i < n; i += 2)
    if (static_cast<unsigned char>(fullNameGbk[i]) < 0x81 || i + 1 >= n) return {};
  if (n == 4) return std::string(fullNameGbk.substr(2));
  if (n == 6 || n == 8) return std::string(fullNameGbk.substr(n - 4));
  return {};
}

std::vector<StyledLine> NameOriginLines(std::string_view fullNameGbk, const NameOrigin& origin) {
  std::vector<StyledLine> out;
  out.push_back(Line({}, kReportSky));
  out.push_back(Line("----------------------名字出处--------------------------------"_gbk, kReportBlue));
  const std::string given = GivenNameOf(fullNameGbk);
  if (given.empty()) {
    out.push_back(Line("名字不是一到两个汉字，不查出处"_gbk, kReportSky));
  } else if (origin.state == NameOrigin::State::kAsking) {
    out.push_back(Line("正在查询“"_gbk + given + "”的出处……"_gbk, kReportSky));
  } else if (origin.state == NameOrigin::State::kUnreachable) {
    out.push_back(Line("诗词查询服务连不上，暂时无法查询出处"_gbk, kReportRed));
  } else if (origin.lines.empty()) {
    out.push_back(Line("诗文库中没有含“"_gbk + given + "”的诗句"_gbk, kReportSky));
  } else {
    for (std::size_t i = 0; i < origin.lines.size() && i < kReportOriginLines; ++i) {
      const OriginLine& l = origin.lines[i];
      out.push_back(Line(l.line + "  ——《"_gbk + l.title + "》 "_gbk + l.poet + "〔"_gbk + l.dynasty + "〕"_gbk,
                         kReportOchre));
    }
  }
  out.push_back(Line({}, kReportSky));
  out.push_back(Line("----------------------谐音提示--------------------------------"_gbk, kReportBlue));
  auto matches = CheckHomophones(fullNameGbk);
  if (!matches) {
    out.push_back(Line("姓名中有读音不明的字，未能检查谐音"_gbk, kReportSky));
  } else if (matches->empty()) {
    out.push_back(Line("未发现不雅谐音"_gbk, kReportSky));
  } else {
    for (const HomophoneMatch& m : *matches)
      out.push_back(Line("音近“"_gbk + std::string(m.word) + "”（"_gbk + std::string(m.reading) + "）："_gbk +
                             std::string(m.reason) + (m.exact ? "，读音相同"_gbk : "，声调不同"_gbk),
                         kReportRed));
  }
  return out;
}

}  // namespace nw
