#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "text/gbk.h"

namespace nw {

// The one way to write a GBK constant: "请稍后"_gbk. The text is written as UTF-8, checked to be
// well-formed UTF-8 when compiled, converted on first use (once per literal) and checked then to
// have a GBK form for every character (a constant that does not ends the program at once, so no
// test run can miss it).
namespace gbk_literal {
template <std::size_t N>
struct Utf8Text {
  char text[N]{};
  consteval Utf8Text(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    for (std::size_t i = 0; i + 1 < N;) {
      const auto c = static_cast<unsigned char>(text[i]);
      const std::size_t len = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
      if (len == 0 || i + len > N - 1) throw "a GBK constant must be written as well-formed UTF-8";
      for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
          throw "a GBK constant must be written as well-formed UTF-8";
      i += len;
    }
  }
};
// Utf8ToGbk that ends the program when a character has no GBK form.
std::string Checked(std::string_view utf8);
}  // namespace gbk_literal

inline namespace literals {
template <gbk_literal::Utf8Text T>
const std::string& operator""_gbk() {
  static const std::string gbk = gbk_literal::Checked(std::string_view(T.text, sizeof(T.text) - 1));
  return gbk;
}
}  // namespace literals

}  // namespace nw
