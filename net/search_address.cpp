#include "net/search_address.h"

#include "net/extract.h"
#include "text/gbk.h"

namespace nw::net {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string SearchAddress(std::string_view base, std::string_view nameGbk) {
  const bool web = StartsWithNoCase(base, "http://") || StartsWithNoCase(base, "https://");
  // A host must follow the scheme, and nothing in the address may break it into two.
  const std::size_t host = base.find("//") + 2;
  if (!web || host >= base.size() || base[host] == '/') return {};
  for (char c : base)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return {};
  return std::string(base) + "?wd=" + PercentEncode(GbkToUtf8(nameGbk)) +
         "&rsv_spt=1&issp=1&rsv_bp=0&ie=utf-8&tn=baiduhome_pg&inputT=5296";
}

}  // namespace nw::net
