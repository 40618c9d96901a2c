#include "service/pages/n81_texts.h"
#include "service/pages/pages.h"
#include "service/pages/poem_lines.h"

namespace nw::service {

std::vector<PageRoute> FortuneRoutes(std::size_t maxBody, std::shared_ptr<const NameDatabase> names,
                                     std::shared_ptr<const PoemLines> poems) {
  auto simple = [maxBody](std::string (*page)(std::string_view, std::size_t)) {
    return [maxBody, page](std::string_view body) { return page(body, maxBody); };
  };
  return {
      {"/name2.php",
       [maxBody, names](std::string_view body) { return NameTestPage(body, maxBody, names.get()); }},
      {"/yuce/snsn.asp", simple(&BoyOrGirlPage)},
      {"/yuce/hmjx.asp",
       [maxBody, names](std::string_view body) { return NumberLuckPage(body, maxBody, names.get()); }},
      {"/yuce/zwsm.asp", simple(&FingerprintPage)},
      {"/xuexing/index.asp", simple(&BloodTypePage)},
      {"/starpd/index.asp", simple(&ConstellationPage)},
      {"/shengxiaopeidui.asp", simple(&ZodiacPairingPage)},
      {"/baiduapp/cts.php",
       [maxBody, poems](std::string_view body) { return AcrosticPage(body, maxBody, poems.get()); }},
  };
}

}  // namespace nw::service
