#include "app/shell/message_box.h"

#include "text/gbk.h"

namespace nw::app {

const std::string& DefaultBoxTitle() {
  static const std::string s = Utf8ToGbk("信息：");
  return s;
}

}  // namespace nw::app
