// The output commands on the real window: dialogs answered by the test, files read back.
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>

#include "app/export_ui/export_commands.h"
#include "app/ui/report_list.h"
#include "tests/app/ui/workbench_fixture.h"
#include "tests/platform/spreadsheet/workbook_reader.h"

namespace nw::ui::testing {
namespace {

class ExportTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    ExportDialogs dialogs;
    dialogs.save = [this](QWidget*, const SaveDialogRequest& r) -> std::optional<SaveDialogChoice> {
      requests.push_back(r);
      if (!saveAs) return std::nullopt;
      return SaveDialogChoice{QString::fromStdString(saveAs->string()), filter};
    };
    dialogs.print = [this](QWidget*, QPrinter& printer) {
      ++printDialogs;
      if (!printTo) return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(printTo->string()));
      return true;
    };
    InstallExportCommands(Window(), std::move(dialogs));
    Find<QLineEdit>("编辑框_姓1")->setText(U("王"));
  }

  void Press(const char* button) { Find<QPushButton>(button)->click(); }

  void FillPoetryList(int rows, const char* score = nullptr) {
    QList<QStringList> list;
    for (int i = 1; i <= rows; ++i)
      list.push_back({QString::number(i), U("王诗") + QString::number(i), U("wáng shī"), U("土金"), U("4+8"),
                      U("4+13"), U("天格5 人格17"), score ? U(score) : QString::number(60 + i % 40)});
    Find<ReportList>("超级列表框诗词模式")->Rows()->AppendRows(list);
  }

  std::vector<std::string> Files(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::optional<std::filesystem::path> saveAs, printTo;
  int filter = 0;
  std::vector<SaveDialogRequest> requests;
  int printDialogs = 0;
  test::TempDir out;
};

TEST_F(ExportTest, PickListTextRoundTripsInGbkAndUtf8) {
  const QString text = U("王浩然　95\n李明 88\n\n欧阳清风 100");
  Find<QTextEdit>("超级编辑框1")->setPlainText(text);
  struct Case {
    int filter;
    const char* name;
    std::string expected;
  } cases[] = {{0, "pick", test::gbk(text.toStdString())}, {1, "pick-utf8.txt", text.toStdString()}};
  for (const Case& c : cases) {
    filter = c.filter;
    saveAs = out.path() / c.name;
    Press("按钮导出");
    const auto written = c.filter == 0 ? out.path() / "pick.txt" : *saveAs;
    const std::string bytes = test::ReadFileBytes(written);
    EXPECT_EQ(bytes, c.expected) << c.name;
    const QString back = c.filter == 0 ? FromGbk(bytes) : QString::fromUtf8(bytes);
    EXPECT_EQ(back, text);
  }
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].filters, (QStringList{U("*.txt"), U("UTF-8 text (*.txt)")}));
  EXPECT_TRUE(boxes.empty());

  // An empty pick list is told, with no dialog and no file written over the old one.
  const auto before = std::filesystem::file_size(out.path() / "pick.txt");
  for (const QString& empty : {QString(), U("\n \n")}) {
    Find<QTextEdit>("超级编辑框1")->setPlainText(empty);
    filter = 0;
    saveAs = out.path() / "pick.txt";
    Press("按钮导出");
  }
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(std::filesystem::file_size(*saveAs), before);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "选名列表是空的，没有可导出的名字");
}

TEST_F(ExportTest, CancelledDialogsDoNothing) {
  Find<QTextEdit>("超级编辑框1")->setPlainText(U("王浩 95"));
  FillPoetryList(3);
  for (const char* button : {"按钮导出", "按钮导出1", "按钮打印"}) Press(button);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(printDialogs, 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Files(out.path()).empty());
}

TEST_F(ExportTest, PoetryListWorkbookHoldsTheListAsText) {
  FillPoetryList(3, "92");
  struct Case {
    const char* name;
    int filter;
    const char* written;
    const char* reader;
    const char* module;
  } cases[] = {{"诗词", 0, "诗词.xls", "xls", "xlrd"},
               {"诗词", 1, "诗词.xlsx", "xlsx", "openpyxl"},
               {"名单.xlsx", 0, "名单.xlsx", "xlsx", "openpyxl"}};
  for (const Case& c : cases) {
    saveAs = out.path() / c.name;
    filter = c.filter;
    Press("按钮导出1");
    const auto written = out.path() / c.written;
    ASSERT_TRUE(std::filesystem::exists(written)) << c.written;
    const std::string python = test::PythonWith(c.module);
    if (python.empty()) {
      ADD_FAILURE() << "python3-" << c.module << " is not installed (scripts/deps.sh installs it)";
      continue;
    }
    test::ReadBook book = test::ReadWorkbook(python, c.reader, written);
    ASSERT_EQ(book.cells.size(), 8u * 4) << book.output;
    EXPECT_EQ(book.cells[0], (test::ReadCell{0, 0, "text", "@", "序号"}));
    EXPECT_EQ(book.cells[7], (test::ReadCell{0, 7, "text", "@", "评分"}));
    EXPECT_EQ(book.cells[9], (test::ReadCell{1, 1, "text", "@", "王诗1"}));
    EXPECT_EQ(book.cells[31], (test::ReadCell{3, 7, "text", "@", "92"}));
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ExportTest, ReadOnlyFolderGetsAClearMessageAndNoFile) {
  Find<QTextEdit>("超级编辑框1")->setPlainText(U("王浩 95"));
  FillPoetryList(3);
  test::ReadOnlyDir locked(out.path() / "locked");
  if (!locked.Usable()) GTEST_SKIP() << "cannot make a folder read-only here";
  for (auto [button, name] :
       {std::pair{"按钮导出", "pick.txt"}, {"按钮导出1", "list.xls"}, {"按钮导出1", "list.xlsx"}}) {
    saveAs = locked.path() / name;
    boxes.clear();
    Press(button);
    ASSERT_EQ(boxes.size(), 1u) << name;
    EXPECT_EQ(boxes[0].icon, app::BoxIcon::kError);
    EXPECT_NE(boxes[0].text.find(saveAs->string()), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("没有写入这个文件夹的权限"), std::string::npos) << boxes[0].text;
  }
  printTo = locked.path() / "list.pdf";
  boxes.clear();
  Press("按钮打印");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(printTo->string()), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(Files(locked.path()).empty());
}

TEST_F(ExportTest, PrintedListHoldsEveryRowOverSeveralPages) {
  const std::string pdftotext = test::RunCommand("command -v pdftotext").output;
  if (pdftotext.empty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/deps.sh installs it";
  FillPoetryList(100);
  // A long reading may wrap between syllables, never inside one.
  Find<ReportList>("超级列表框诗词模式")->Rows()->SetText(0, 2, U("zhuāng shuāng chuàng"));
  printTo = out.path() / "list.pdf";
  Press("按钮打印");
  EXPECT_TRUE(boxes.empty());
  test::CommandResult text = test::RunCommand("pdftotext -layout -enc UTF-8 '" + printTo->string() + "' -");
  ASSERT_EQ(text.status, 0) << text.output;

  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t ff; (ff = text.output.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(text.output.substr(start, ff - start));
  ASSERT_GE(pages.size(), 2u) << text.output;
  for (const char* syllable : {"zhuāng", "shuāng", "chuàng"})
    EXPECT_NE(text.output.find(syllable), std::string::npos) << syllable << " split:\n" << pages[0].substr(0, 1500);
  EXPECT_NE(pages[0].find("姓氏：王"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("日期：2013年5月7日"), std::string::npos) << pages[0];
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const char* title : {"序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"})
      EXPECT_NE(pages[p].find(title), std::string::npos) << "page " << p + 1 << " lacks " << title;
    EXPECT_NE(
        pages[p].find("第 " + std::to_string(p + 1) + " 页，共 " + std::to_string(pages.size()) + " 页"),
        std::string::npos);
  }
  // Every row once, in order, each on one line with its own cells.
  std::size_t at = 0;
  for (int i = 1; i <= 100; ++i) {
    const std::string name = "王诗" + std::to_string(i);
    const std::size_t found = text.output.find(" " + name + " ", at);
    ASSERT_NE(found, std::string::npos) << name << " missing or out of order";
    const std::size_t lineStart = text.output.rfind('\n', found) + 1;
    const std::string line = text.output.substr(lineStart, text.output.find('\n', found) - lineStart);
    EXPECT_EQ(line.find(std::to_string(i) + " "), line.find_first_not_of(' ')) << line;
    EXPECT_NE(line.find(std::to_string(60 + i % 40)), std::string::npos) << line;
    at = found + 1;
  }
}

TEST(ExportSuffix, DefaultSuffixOnlyWhenTheNameHasNone) {
  EXPECT_EQ(WithDefaultSuffix(U("/a/list"), U("xls")), U("/a/list.xls"));
  EXPECT_EQ(WithDefaultSuffix(U("/a/list.xlsx"), U("xls")), U("/a/list.xlsx"));
  EXPECT_EQ(WithDefaultSuffix(U("/a.b/list"), U("txt")), U("/a.b/list.txt"));
}

}  // namespace
}  // namespace nw::ui::testing
