#pragma once
// A message box as the program asks for it. Windows ask through an Asker so that tests can
// answer; the real one shows a modal box.
#include <functional>
#include <string>

namespace nw::app {

enum class BoxIcon { kNone, kInformation, kQuestion, kError };
enum class BoxButtons { kOk, kYesNo };

struct MessageBoxRequest {
  std::string text;   // GBK
  std::string title;  // GBK; empty shows the default title
  BoxIcon icon = BoxIcon::kNone;
  BoxButtons buttons = BoxButtons::kOk;
};

// True for Yes (and for OK, the only answer of an OK box).
using Asker = std::function<bool(const MessageBoxRequest&)>;

// The title a box given none shows: "信息：" (GBK).
const std::string& DefaultBoxTitle();

}  // namespace nw::app
