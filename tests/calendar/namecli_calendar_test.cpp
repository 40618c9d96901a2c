// The calendar commands of namecli, run as a separate process the way scripts use them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calendar/calendar_service.h"
#include "tests/support/test_support.h"

namespace nw::calendar {
namespace {

// Runs `namecli <args>` with `input` on standard input; returns its standard output.
std::string RunNamecli(const std::string& args, const std::string& input = "") {
  nw::test::TempDir dir;
  const auto in = dir.path() / "in.txt";
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
  const std::string cmd = (nw::test::BinaryDir() / "bin/namecli").string() + " " + args + " < " + in.string();
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(NamecliCalendar, OneQueryAndStandardInput) {
  EXPECT_EQ(RunNamecli("lunar 2013-02-10"), "2013 1 1 0\n");
  EXPECT_EQ(RunNamecli("lunar 1901-02-18"), "\n");
  EXPECT_EQ(RunNamecli("pillars \"2013-02-04 06:13:25\""), "癸巳 甲寅 辛丑 辛卯\n");
  EXPECT_EQ(RunNamecli("term 2013 1"), IsoText(SolarTerm(2013, 1)) + "\n");
  EXPECT_EQ(RunNamecli("term 2080 1"), "0100-01-01 00:00:00\n");
  // One answer line per query line; a bad or out-of-range query gives an empty line.
  EXPECT_EQ(RunNamecli("lunar -", "2033-12-22\nnot a date\n2049-01-01\n2034-01-20\n"),
            "2033 11 1 1\n\n\n2033 12 1 0\n");
  EXPECT_EQ(RunNamecli("term -", "2013 24\n2013\n"), IsoText(SolarTerm(2013, 24)) + "\n\n");
  EXPECT_EQ(RunNamecli("pillars -", "1949-10-01 23:00:00\n1901-01-01\n"), "己丑 癸酉 乙丑 丙子\n\n");
}

}  // namespace
}  // namespace nw::calendar
