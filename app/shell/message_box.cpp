#include "app/shell/message_box.h"

#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::app {

const std::string& DefaultBoxTitle() { return "信息："_gbk; }

}  // namespace nw::app
