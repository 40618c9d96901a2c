#include "text/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace nw {
namespace {

// One converter per thread and direction: iconv descriptors keep state and are not thread-safe.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts; on an unconvertible or invalid input sequence writes '?' and skips
  // `skip(in, left)` bytes. Returns false if any replacement happened.
  template <typename Skip>
  bool Run(std::string_view in, std::string& out, Skip skip) {
    out.clear();
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      out.assign(in.size(), '?');
      return false;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    bool clean = true;
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buf[4096];
    while (left > 0) {
      char* dst = buf;
      std::size_t room = sizeof buf;
      std::size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, dst - buf);
      if (r == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated sequence at the end)
        clean = false;
        out.push_back('?');
        std::size_t n = skip(reinterpret_cast<const unsigned char*>(src), left);
        src += n;
        left -= n;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return clean;
  }

 private:
  iconv_t cd_;
};

std::size_t SkipUtf8(const unsigned char* p, std::size_t left) {
  std::size_t n = 1;
  unsigned char c = p[0];
  std::size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  while (n < want && n < left && (p[n] & 0xC0) == 0x80) ++n;
  return n;
}

std::size_t SkipGbk(const unsigned char* p, std::size_t left) {
  return (p[0] >= 0x81 && p[0] <= 0xFE && left >= 2 && p[1] >= 0x40) ? 2 : 1;
}

Converter& ToGbk() {
  thread_local Converter c("GBK", "UTF-8");
  return c;
}
Converter& ToUtf8() {
  thread_local Converter c("UTF-8", "GBK");
  return c;
}

}  // namespace

std::size_t CharCount(std::string_view gbk) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < gbk.size(); i += CharLengthAt(gbk, i)) ++n;
  return n;
}

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  ToGbk().Run(utf8, out, SkipUtf8);
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  std::string out;
  ToUtf8().Run(gbk, out, SkipGbk);
  return out;
}

bool Utf8FitsGbk(std::string_view utf8) {
  std::string out;
  return ToGbk().Run(utf8, out, SkipUtf8);
}

namespace gbk_literal {

std::string Checked(std::string_view utf8) {
  if (!Utf8FitsGbk(utf8)) {
    std::fprintf(stderr, "GBK constant without a GBK form: %.*s\n", static_cast<int>(utf8.size()),
                 utf8.data());
    std::abort();
  }
  return Utf8ToGbk(utf8);
}

}  // namespace gbk_literal

}  // namespace nw
