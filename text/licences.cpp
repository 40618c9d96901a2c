#include "text/licences.h"

#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw {
namespace embedded {
std::string_view CopyrightFileData();
}

namespace {

// A paragraph's fields: "Name: value" lines, continued by lines that start with a blank.
struct Field {
  std::string name, firstLine;
};

std::vector<std::vector<Field>> Paragraphs(std::string_view text) {
  std::vector<std::vector<Field>> paragraphs(1);
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      if (!paragraphs.back().empty()) paragraphs.emplace_back();
      continue;
    }
    if (line[0] == ' ' || line[0] == '\t') continue;  // continuation of the last field
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    std::size_t first = value.find_first_not_of(" \t");
    value = first == std::string_view::npos ? std::string_view() : value.substr(first);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    paragraphs.back().push_back({std::string(line.substr(0, colon)), std::string(value)});
  }
  return paragraphs;
}

}  // namespace

std::vector<LicenceNotice> ParseLicenceNotices(std::string_view copyrightUtf8) {
  std::vector<LicenceNotice> notices;
  for (const auto& paragraph : Paragraphs(copyrightUtf8)) {
    const Field* notice = nullptr;
    const Field* licence = nullptr;
    for (const Field& f : paragraph) {
      if (f.name == "X-Notice") notice = &f;
      if (f.name == "License") licence = &f;
    }
    if (notice && licence && !notice->firstLine.empty())
      notices.push_back({Utf8ToGbk(notice->firstLine), licence->firstLine});
  }
  return notices;
}

std::string_view CopyrightFileText() { return embedded::CopyrightFileData(); }

const std::vector<LicenceNotice>& BundledLicenceNotices() {
  static const std::vector<LicenceNotice> notices = ParseLicenceNotices(CopyrightFileText());
  return notices;
}

std::string LicenceNoticeText() {
  std::string text;
  for (const LicenceNotice& n : BundledLicenceNotices()) {
    if (!text.empty()) text += '\n';
    text += n.what + "（"_gbk + n.licence + "）"_gbk;
  }
  return text;
}

}  // namespace nw
