// namecli homophone <full name>: unpleasant words the full name sounds like.
#include "cli/command.h"
#include "engine/homophone.h"
#include "text/gbk.h"

namespace nw::cli {
namespace {

Result<std::string> Homophone(const std::string& name) {
  auto reading = NameReading(name);
  auto matches = CheckHomophones(name);
  if (!reading || !matches) return BadQuery("a full name of Chinese characters with known readings");
  if (CurrentOptions().json) return HomophonesJson(name, *reading, *matches);
  if (matches->empty()) return Utf8ToGbk("未发现不雅谐音");
  std::string out;
  for (const auto& m : *matches) {
    if (!out.empty()) out += CurrentOptions().batch ? " / " : "\n";
    out += std::string(m.word) + Utf8ToGbk("（") + std::string(m.reading) + Utf8ToGbk("，") +
           std::string(m.reason) + Utf8ToGbk("）") + Utf8ToGbk(m.exact ? "读音相同" : "近音，只差一个声调");
  }
  return out;
}

const bool registered =
    Register({"homophone", "homophone <full name> [--json]   unpleasant words the name sounds like", 16,
              Homophone, true});

}  // namespace
}  // namespace nw::cli
