#pragma once
// The licence notice of the data the program carries: packaging/copyright (Debian's
// machine-readable format) is compiled in, and each of its file paragraphs with an `X-Notice`
// field gives one short line: what the data is and its licence. The 介绍 page and
// `namecli --licences` show these lines; the package installs the file itself.
#include <string>
#include <string_view>
#include <vector>

namespace nw {

struct LicenceNotice {
  std::string what;     // the X-Notice field, GBK
  std::string licence;  // the License field's first line: short names joined by "and"/"or"
};

// The notices of a copyright file's text (UTF-8), in its order. Paragraphs without X-Notice (the
// header, the licence texts) give none.
std::vector<LicenceNotice> ParseLicenceNotices(std::string_view copyrightUtf8);

// The notices of the compiled-in packaging/copyright.
const std::vector<LicenceNotice>& BundledLicenceNotices();

// One line per notice, "what（licence）", joined by '\n' (GBK).
std::string LicenceNoticeText();

// The compiled-in packaging/copyright, UTF-8.
std::string_view CopyrightFileText();

}  // namespace nw
