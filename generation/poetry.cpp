#include "generation/poetry.h"

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw {
namespace {

const std::string& Separator() { return "々☆"_gbk; }

// The values of a reply: every piece after the first separator.
std::vector<std::string> Values(const std::string& reply) {
  std::vector<std::string> pieces = SplitText(reply, Separator());
  if (!pieces.empty()) pieces.erase(pieces.begin());
  return pieces;
}

}  // namespace

Result<std::vector<PoetRow>> FetchPoets(const RemoteSelect& select, std::string_view dynasty) {
  const std::string condition = " n_id=" + std::string(dynasty);
  const auto namesReply = select("zuo", "zuo", condition);
  if (!namesReply) return namesReply.failure();
  const auto idsReply = select("zuo", "z_id", condition);
  if (!idsReply) return idsReply.failure();
  const std::vector<std::string> names = Values(*namesReply);
  const std::vector<std::string> ids = Values(*idsReply);
  std::vector<PoetRow> rows;
  rows.reserve(names.size());
  for (std::size_t k = 0; k < names.size(); ++k)
    rows.push_back({k < ids.size() ? ids[k] : std::string(), names[k]});
  return rows;
}

Result<std::vector<std::string>> FetchTitles(const RemoteSelect& select, std::string_view dynasty,
                                             std::string_view poetId) {
  const auto reply =
      select("poem", "title", "id1= " + std::string(dynasty) + " and  id2= " + std::string(poetId));
  if (!reply) return reply.failure();
  return Values(*reply);
}

std::string ExactPoemCondition(std::string_view dynasty, std::string_view poetId, std::string_view title) {
  // Walked by characters, so a trail byte is never taken for a quote.
  std::string quoted;
  for (std::size_t i = 0; i < title.size();) {
    const std::size_t len = CharLengthAt(title, i);
    if (len == 1 && title[i] == '\'') quoted += '\'';
    quoted.append(title.substr(i, len));
    i += len;
  }
  return " title='" + quoted + "' and id1=" + std::string(dynasty) + " and id2=" + std::string(poetId);
}

Result<std::string> FetchPoemContent(const RemoteSelect& select, std::string_view dynasty,
                                     std::string_view poetId, std::string_view title, int occurrence) {
  if (occurrence < 0) return std::string();
  const auto reply = select("poem", "content", ExactPoemCondition(dynasty, poetId, title));
  if (!reply) return reply.failure();
  const std::vector<std::string> contents = Values(*reply);
  return static_cast<std::size_t>(occurrence) < contents.size()
             ? contents[static_cast<std::size_t>(occurrence)]
             : std::string();
}

const std::string& PoemAdvertFragment() {
  return "\n<a href=\"http://www.example.com/\" style=\"text-decoration: none\"><font "
         "color=\"#000000\">免费</font></a>"_gbk;
}

std::string PoemBoxText(std::string_view content) {
  std::string text;
  for (const std::string& line : SplitText(content, "<br>")) {
    text += line;
    text += "\r\n";
  }
  return ReplaceAll(text, PoemAdvertFragment(), "", true);
}

}  // namespace nw
