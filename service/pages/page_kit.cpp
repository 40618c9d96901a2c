#include "service/pages/page_kit.h"

#include <limits>

#include "net/extract.h"
#include "text/text.h"

namespace nw::service::pages {
namespace detail {
extern const std::pair<std::string_view, std::string_view> kFortuneData[];
}

std::optional<Form> ReadForm(std::string_view body, std::size_t maxBody) {
  if (body.size() > maxBody) return std::nullopt;
  Form form;
  for (const auto& pair : SplitText(body, "&")) {
    std::size_t eq = pair.find('=');
    std::string name = pair.substr(0, eq);
    std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
    for (char& c : value)
      if (c == '+') c = ' ';
    form.emplace_back(std::move(name), net::PercentDecode(value));
  }
  return form;
}

std::optional<std::string> FieldOf(const Form& form, std::string_view name) {
  for (const auto& [n, v] : form)
    if (n == name) return v;
  return std::nullopt;
}

std::optional<std::vector<std::string>> GbkCharacters(std::string_view gbk) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < gbk.size(); i += 2) {
    auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x81 || lead == 0xFF || i + 1 >= gbk.size()) return std::nullopt;
    auto trail = static_cast<unsigned char>(gbk[i + 1]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return std::nullopt;
    chars.emplace_back(gbk.substr(i, 2));
  }
  return chars;
}

std::optional<std::string> PlainValue(std::string_view gbk, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < gbk.size(); ++chars) {
    auto c = static_cast<unsigned char>(gbk[i]);
    if (c >= 0x81 && c != 0xFF) {
      if (i + 1 >= gbk.size()) return std::nullopt;
      auto trail = static_cast<unsigned char>(gbk[i + 1]);
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return std::nullopt;
      i += 2;
    } else {
      // Markup and control bytes would let a value forge the markers the program cuts by.
      if (c < 0x20 || c >= 0x7F || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'')
        return std::nullopt;
      ++i;
    }
  }
  if (chars > maxChars) return std::nullopt;
  return std::string(gbk);
}

std::optional<long long> SmallNumber(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    if (n > (std::numeric_limits<long long>::max() - (c - '0')) / 10) return std::nullopt;  // does not fit
    n = n * 10 + (c - '0');
  }
  return n;
}

const std::map<std::string, std::string>& DataTexts(std::string_view file) {
  static const std::map<std::string, std::map<std::string, std::string>> all = [] {
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const auto* e = detail::kFortuneData; !e->first.empty(); ++e) {
      auto& texts = files[std::string(e->first)];
      // The files are UTF-8: split by bytes, not by GBK characters.
      std::string_view rest = e->second;
      while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string text = line.substr(tab + 1);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        texts[Utf8ToGbk(line.substr(0, tab))] = Utf8ToGbk(text);
      }
    }
    return files;
  }();
  static const std::map<std::string, std::string> none;
  auto it = all.find(std::string(file));
  return it == all.end() ? none : it->second;
}

const std::string& DataText(std::string_view file, std::string_view key) {
  static const std::string empty;
  const auto& texts = DataTexts(file);
  auto it = texts.find(std::string(key));
  return it == texts.end() ? empty : it->second;
}

std::string PageFrame(std::string_view titleGbk, std::string_view bodyGbk) {
  std::string page =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=gb2312\">\r\n<title>";
  page.append(titleGbk);
  page += "</title>\r\n</head>\r\n<body>\r\n";
  page.append(bodyGbk);
  page += "\r\n</body>\r\n</html>\r\n";
  return page;
}

}  // namespace nw::service::pages
