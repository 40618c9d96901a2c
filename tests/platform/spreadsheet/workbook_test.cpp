#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <random>

#include "platform/spreadsheet/compound_file.h"
#include "platform/spreadsheet/workbook_file.h"
#include "platform/spreadsheet/xls_writer.h"
#include "tests/platform/spreadsheet/workbook_reader.h"

namespace nw {
namespace {

using test::ExpectedCells;
using test::ReadWorkbook;

const std::vector<std::string> kTitles = {"序号",     "名字",     "汉字拼音", "汉字五行",
                                          "汉字笔画", "康熙笔画", "五格",     "评分"};

std::vector<std::string> Gbk(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const auto& s : utf8) out.push_back(test::gbk(s));
  return out;
}

// Eight columns as the poetry list fills them.
SheetRows PoetryRows(int count) {
  SheetRows rows;
  for (int i = 1; i <= count; ++i)
    rows.push_back(Gbk({std::to_string(i), "王诗" + std::to_string(i), "wáng shī", "土金", "4+8", "4+13",
                        "天格5 人格17 地格" + std::to_string(i % 40), std::to_string(60 + i % 41)}));
  return rows;
}

struct Format {
  const char* extension;
  const char* reader;  // read_workbook.py mode
  const char* module;  // the Python module it needs
};

class WorkbookFormats : public ::testing::TestWithParam<Format> {
 protected:
  void SetUp() override {
    python_ = test::PythonWith(GetParam().module);
    if (python_.empty())
      GTEST_SKIP() << "python3-" << GetParam().module
                   << " is not installed (scripts/deps.sh installs it); the workbook is not read back";
  }
  std::filesystem::path File(const std::string& stem) const {
    return dir_.path() / (stem + GetParam().extension);
  }

  // Writes, reads back, and checks the reader saw one sheet and nothing to complain about.
  test::ReadBook WriteAndRead(const SheetRows& sheet, const std::string& stem = "list") {
    const auto file = File(stem);
    auto failure = WriteWorkbookFile(file, sheet);
    EXPECT_EQ(failure, std::nullopt) << (failure ? failure->detail : "");
    test::ReadBook book = ReadWorkbook(python_, GetParam().reader, file);
    EXPECT_TRUE(book.ran) << book.output;
    EXPECT_EQ(book.sheets, 1) << book.output;
    EXPECT_TRUE(book.log.empty()) << book.output;
    return book;
  }

  std::string python_;
  test::TempDir dir_;
};

TEST_P(WorkbookFormats, TitlesThenRowsAllStoredAsText) {
  SheetRows rows = PoetryRows(3);
  rows[1][7] = "92";
  rows[2][3] = "";  // an empty cell stays empty, with the text format
  rows[2][1] = test::gbk("欧阳\t清\n风");
  const SheetRows sheet = TitledListSheet(Gbk(kTitles), rows);
  test::ReadBook book = WriteAndRead(sheet);
  EXPECT_EQ(book.cells, ExpectedCells(sheet));
  const test::ReadCell score{2, 7, "text", "@", "92"};
  EXPECT_NE(std::find(book.cells.begin(), book.cells.end(), score), book.cells.end())
      << "92 is text, not a number";
  EXPECT_EQ(book.cells.front(), (test::ReadCell{0, 0, "text", "@", "序号"}));
}

TEST_P(WorkbookFormats, EmptyListGivesWorkbookWithoutCells) {
  const SheetRows sheet = TitledListSheet(Gbk(kTitles), {});
  EXPECT_TRUE(sheet.empty());
  EXPECT_TRUE(WriteAndRead(sheet).cells.empty());
}

TEST_P(WorkbookFormats, TwoThousandRows) {
  const SheetRows sheet = TitledListSheet(Gbk(kTitles), PoetryRows(2000));
  test::ReadBook book = WriteAndRead(sheet);
  EXPECT_EQ(book.cells.size(), 8u * 2001);
  EXPECT_EQ(book.cells, ExpectedCells(sheet));
}

TEST_P(WorkbookFormats, ReplacesAnOldFileAndFailsCleanlyInReadOnlyFolder) {
  const auto file = File("list");
  ASSERT_EQ(WriteWorkbookFile(file, TitledListSheet(Gbk(kTitles), PoetryRows(50))), std::nullopt);
  const SheetRows small = TitledListSheet(Gbk(kTitles), PoetryRows(1));
  EXPECT_EQ(WriteAndRead(small).cells, ExpectedCells(small));

  test::ReadOnlyDir locked(dir_.path() / "locked");
  if (!locked.Usable()) GTEST_SKIP() << "cannot make a folder read-only here";
  const auto target = locked.path() / (std::string("list") + GetParam().extension);
  auto failure = WriteWorkbookFile(target, small);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->path, target);
  EXPECT_FALSE(failure->detail.empty());
  EXPECT_TRUE(std::filesystem::is_empty(locked.path()));
}

INSTANTIATE_TEST_SUITE_P(, WorkbookFormats,
                         ::testing::Values(Format{".xls", "xls", "xlrd"},
                                           Format{".xlsx", "xlsx", "openpyxl"}),
                         [](const auto& info) { return std::string(info.param.reader); });

// A disk that stops taking bytes half way (here a file size limit, as a full disk would): the
// failure carries the system's reason and no file or temporary is left.
TEST(WorkbookFile, AWriteStoppedByTheDiskSaysWhyAndLeavesNothing) {
  for (const char* extension : {".xls", ".xlsx"}) {
    SCOPED_TRACE(extension);
    test::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
      auto failure = WriteWorkbookFile(dir.path() / (std::string("list") + extension),
                                       TitledListSheet(Gbk(kTitles), PoetryRows(3000)));
      const int error = failure ? failure->error : -1;
      [[maybe_unused]] auto n = write(fds[1], &error, sizeof error);
      _exit(0);
    }
    close(fds[1]);
    int error = -2;
    ASSERT_EQ(read(fds[0], &error, sizeof error), static_cast<ssize_t>(sizeof error));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(WorkbookFile, FormatFollowsTheFileName) {
  struct Case {
    const char* name;
    WorkbookFormat format;
  } cases[] = {{"a.xlsx", WorkbookFormat::kXlsx}, {"/x/诗词.XLSX", WorkbookFormat::kXlsx},
               {"a.xls", WorkbookFormat::kXls},   {"a.XLS", WorkbookFormat::kXls},
               {"a", WorkbookFormat::kXls},       {"a.xlsx.bak", WorkbookFormat::kXls}};
  for (const Case& c : cases) EXPECT_EQ(WorkbookFormatOf(c.name), c.format) << c.name;
}

TEST(XlsWriter, TextsLongerThanOneRecordAndRepeatedTexts) {
  const std::string python = test::PythonWith("xlrd");
  if (python.empty()) GTEST_SKIP() << "python3-xlrd is not installed (scripts/deps.sh installs it)";
  // 9,000 two-byte characters do not fit one 8,224-byte record, so the string table continues
  // mid-text; the short texts after it and the repeats must still come out right.
  std::string longText;
  for (int i = 0; i < 9000; ++i) longText += test::gbk(i % 2 ? "诗" : "词");
  const SheetRows sheet = {{test::gbk("甲"), longText, test::gbk("乙")},
                           {test::gbk("乙"), test::gbk("甲"), "92"},
                           {longText, "", std::string(5000, 'a')}};
  test::TempDir dir;
  ASSERT_EQ(WriteWorkbookFile(dir.path() / "long.xls", sheet), std::nullopt);
  test::ReadBook book = ReadWorkbook(python, "xls", dir.path() / "long.xls");
  EXPECT_TRUE(book.log.empty()) << book.output;
  EXPECT_EQ(book.cells, ExpectedCells(sheet));
}

TEST(XlsWriter, SheetsBeyondTheFormatAreRefusedWithoutAFile) {
  SheetRows tooManyRows(kXlsMaxRows + 1, std::vector<std::string>{"1"});
  SheetRows tooWide = {std::vector<std::string>(kXlsMaxColumns + 1, "1")};
  SheetRows tooLong = {{std::string(kXlsMaxCellChars + 1, 'a')}};
  test::TempDir dir;
  for (const SheetRows* sheet : {&tooManyRows, &tooWide, &tooLong}) {
    auto failure = WriteWorkbookFile(dir.path() / "big.xls", *sheet);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->detail.find("at most"), std::string::npos) << failure->detail;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // The largest sheet that fits is accepted.
  EXPECT_EQ(XlsLimitProblem(SheetRows(kXlsMaxRows, std::vector<std::string>{"1"})), std::nullopt);
  EXPECT_EQ(
      XlsLimitProblem({std::vector<std::string>(kXlsMaxColumns, "1"), {std::string(kXlsMaxCellChars, 'a')}}),
      std::nullopt);
}

TEST(CompoundFile, StreamsReadBackByAnIndependentReader) {
  const std::string python = test::PythonWith("xlrd");
  if (python.empty()) GTEST_SKIP() << "python3-xlrd is not installed (scripts/deps.sh installs it)";
  test::TempDir dir;
  std::mt19937 random(7);
  // A short stream is padded to 4,096 bytes; 8 MB needs more FAT sectors than the header lists.
  for (std::size_t size : {std::size_t{100}, std::size_t{4096}, std::size_t{4097}, std::size_t{8u << 20}}) {
    std::string stream(size, '\0');
    for (char& c : stream) c = static_cast<char>(random());
    const std::string file = CompoundFile("Workbook", stream);
    EXPECT_EQ(file.size() % 512, 0u);
    ASSERT_EQ(ReplaceFile(dir.path() / "c.bin", file), std::nullopt);
    test::CommandResult r =
        test::RunCommand(python + " '" + test::ReaderScript() + "' cfb '" + (dir.path() / "c.bin").string() +
                         "' '" + (dir.path() / "s.bin").string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "") << "reader complaints for " << size;
    std::string back = test::ReadFileBytes(dir.path() / "s.bin");
    if (size < 4096) {
      EXPECT_EQ(back.size(), 4096u);
      EXPECT_EQ(back.substr(size), std::string(4096 - size, '\0'));
      back.resize(size);
    }
    EXPECT_TRUE(back == stream) << "stream of " << size << " bytes differs";
  }
}

}  // namespace
}  // namespace nw
