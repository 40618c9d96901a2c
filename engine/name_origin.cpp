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

OriginKind OriginKindOf(const NameOrigin& origin) {
  if (origin.state != NameOrigin::State::kAnswered) return OriginKind::kUnknown;
  if (origin.lines.empty()) return OriginKind::kNone;
  for (const OriginLine& l : origin.lines)
    if (l.ch.empty()) return OriginKind::kSource;
  return OriginKind::kCharsOnly;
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
    const bool chars = OriginKindOf(origin) == OriginKind::kCharsOnly;
    if (chars)
      out.push_back(Line("诗文库中没有“"_gbk + given + "”成词的诗句，只有各字所出："_gbk, kReportSky));
    std::size_t shown = 0;
    for (const OriginLine& l : origin.lines) {
      if (shown == kReportOriginLines) break;
      if (l.ch.empty() == chars) continue;  // 出处 lines, or else the 字出 ones
      ++shown;
      const std::string cite = "  ——《"_gbk + l.title + "》 "_gbk + l.poet + "〔"_gbk + l.dynasty + "〕"_gbk;
      out.push_back(Line(chars ? "字出 “"_gbk + l.ch + "”："_gbk + l.line + cite : l.line + cite, kReportOchre));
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
      out.push_back(Line((m.exact ? "谐音“"_gbk : "近音“"_gbk) + std::string(m.word) + "”（"_gbk +
                             std::string(m.reading) + "）："_gbk + std::string(m.reason) +
                             (m.exact ? "，读音相同"_gbk : "，只差一个声调"_gbk),
                         kReportRed));
  }
  return out;
}

}  // namespace nw
