#include "net/search_address.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace nw::net {
namespace {

TEST(SearchAddress, NameGoesInAsPercentEncodedUtf8) {
  EXPECT_EQ(SearchAddress("https://search.example/s", test::gbk("李白")),
            "https://search.example/s?wd=%E6%9D%8E%E7%99%BD"
            "&rsv_spt=1&issp=1&rsv_bp=0&ie=utf-8&tn=baiduhome_pg&inputT=5296");
  EXPECT_EQ(SearchAddress("HTTP://h/s", ""),
            "HTTP://h/s?wd=&rsv_spt=1&issp=1&rsv_bp=0&ie=utf-8&tn=baiduhome_pg&inputT=5296");
}

TEST(SearchAddress, OnlyWebAddressesAreOpened) {
  for (const char* base : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "", "http://",
                           "https:///s", "http://h/s x", "ftp://h/s"})
    EXPECT_EQ(SearchAddress(base, test::gbk("李")), "") << base;
}

}  // namespace
}  // namespace nw::net
