// Combination and poetry pages on the real window: Generate on each page, the poem library
// browser against the query service (its handler behind a loopback server), the list commands
// on their lists and the search command.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/modes_ui/modes.h"
#include "app/naming_ui/naming_features.h"
#include "app/ui/report_list.h"
#include "engine/score.h"
#include "generation/name_details.h"
#include "net/http.h"
#include "net/remote.h"
#include "platform/db/record_set.h"
#include "service/handler.h"
#include "service/poemdb.h"
#include "tests/app/ui/workbench_fixture.h"
#include "tests/saved/memory_favourites.h"
#include "tests/support/local_http_server.h"
#include "text/config.h"

namespace nw::ui::testing {
namespace {

using test::gbk;

// A small library: a title inside a longer title listed before it, one title twice for one
// poet, and a poem of three element characters.
constexpr const char* kLibrary =
    "6\t王维\t山居秋暝其二\t空山新雨后，<br>天气晚来秋。\n"
    "6\t王维\t相思\t红豆生南国，<br>春来发几枝。\n"
    "6\t李白\t山居秋暝\t明月松间照，<br>清泉石上流。\n"
    "6\t李白\t无题\t第一首\n"
    "6\t李白\t无题\t第二首\n"
    "6\t李白\t三字\t海，林。金\n"
    "7\t苏轼\t题西林壁\t横看成岭侧成峰\n";

// The query service's handler behind a loopback HTTP server.
class LibraryService {
 public:
  // Builds the poem database from kLibrary into the given file, then opens a query handler on it
  // with the key from configuration.
  explicit LibraryService(const std::filesystem::path& db) {
    std::istringstream in(kLibrary);
    service::BuildStats stats;
    const auto built = service::BuildPoemDatabase(in, db, {}, stats);
    EXPECT_TRUE(built) << built.error();
    auto opened = service::QueryHandler::Open(db, config::Value("NW_QUERY_KEY"), {}, {});
    EXPECT_TRUE(opened) << opened.error();
    if (opened) handler_ = std::move(*opened);
    // Every request body goes to the handler, and its reply is returned with status 200.
    server_ = std::make_unique<test::LocalHttpServer>([this](const test::LocalHttpServer::Request& r, auto&) {
      std::string log;
      return test::LocalHttpServer::Response(200, handler_->Handle(r.body, log));
    });
  }
  // Passed to SetServiceBase, so every query the window makes reaches this server.
  std::string Folder() const { return server_->base() + "/shujuku/"; }

 private:
  // Declared before server_, so it is destroyed after it: the server, destroyed first, stops
  // calling the handler before the handler goes.
  std::unique_ptr<service::QueryHandler> handler_;
  std::unique_ptr<test::LocalHttpServer> server_;
};

class ModesTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    // Written before the window starts, so the surname box begins as 王; the first test expects
    // that as the current surname.
    std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary)
        << gbk("[编辑框]\r\n编辑框_姓1=王\r\n");
    // Network waits run the window's events, as in the program.
    settings.SetEventPump([] {
      QCoreApplication::processEvents();
      return true;
    });
    service_ = std::make_unique<LibraryService>(dir.path() / "poems.db");
    settings.SetServiceBase(service_->Folder());

    ModesServices m;
    // Goes through the shared settings, so a test that changes the service base afterwards changes
    // where queries go.
    m.select = [this](std::string_view t, std::string_view c, std::string_view w) {
      return net::BuildSelect(settings, t, c, w);
    };
    m.rowOf = [this](std::string_view serial, std::string_view name) {
      return NameDetailColumns(serial, name, talents);
    };
    m.busyPeriod = std::chrono::milliseconds(1);
    m.searchBase = searchBase;
    modes = InstallModes(Window(), std::move(m));

    NamingServices s;
    s.score = [this](std::string_view name) { return ScoreName(name, talents); };
    s.favourites = &table;
    s.details = [this](std::string_view serial, std::string_view name) {
      return NameDetailColumns(serial, name, talents);
    };
    s.runCombination = [this] { modes.combination->Run(); };
    s.runPoetry = [this] { modes.poetry->GeneratePoemNames(); };
    s.seen = &seen;
    s.random = &random;
    s.openReport = [this](const std::optional<ReportRequest>& request, bool) {
      if (request)
        reports.push_back(GbkToUtf8(request->name) + "|" +
                          (request->score ? GbkToUtf8(ReportScoreText(*request->score)) : std::string()));
    };
    InstallNamingFeatures(Window(), std::move(s));
    // boxes is emptied after start-up, so each test counts only the message boxes its own steps
    // raise.
    ASSERT_TRUE(Start().run);
    boxes.clear();
  }

  template <typename T>
  T* Named(const char* name) {
    T* t = Find<T>(name);
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  ReportList* List(const char* name) { return Named<ReportList>(name); }
  // Reads the given column from every row, converted to UTF-8.
  std::vector<std::string> Column(const char* list, int column) {
    std::vector<std::string> out;
    ReportList* l = List(list);
    for (int r = 0; r < l->RowCount(); ++r) out.push_back(l->Text(r, column).toStdString());
    return out;
  }
  void Click(const char* name) { QTest::mouseClick(Named<QAbstractButton>(name), Qt::LeftButton); }
  // Scrolls the row into view and runs events so visualRect is current. A single click then
  // selects the row, as a real double click would, before the double click on column 1.
  void DoubleClick(const char* name, int row) {
    ReportList* l = List(name);
    const QModelIndex at = l->Rows()->index(row, 1);
    l->scrollTo(at);
    QCoreApplication::processEvents();
    const QPoint centre = l->visualRect(at).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
  }
  void Select(const char* list, int row) {
    ReportList* l = List(list);
    l->setCurrentIndex(l->Rows()->index(row, 0));
  }
  // Matches items by their text in 右键菜单; an unknown item is recorded as a failure instead of doing
  // nothing.
  void Trigger(const char* item) {
    for (QAction* a : Named<QMenu>("右键菜单")->actions())
      if (a->text() == U(item)) return a->trigger();
    ADD_FAILURE() << item;
  }
  // Generate on a page, then waits until the filler has written its last row.
  void GenerateOn(int page) {
    Window().Pages()->setCurrentIndex(page);
    Click("按钮生成");
    // Generate is disabled while the list fills, so its return means the last row is written; the
    // wait gives up after 20 s.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Named<QPushButton>("按钮生成")->isEnabled(); }, 20000));
  }
  bool BusyPopupOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("BusyPopup")) return true;
    return false;
  }
  void SetSurname(const char* utf8) { Named<QLineEdit>("编辑框_姓1")->setText(U(utf8)); }
  std::string PoemBox() { return Named<QPlainTextEdit>("编辑框诗内容")->toPlainText().toStdString(); }

  // Read in SetUp, so a subclass constructor can change it first, as ModesWithOtherSearch does.
  std::string searchBase = "https://search.example/s";
  net::NetSettings settings;
  std::unique_ptr<LibraryService> service_;
  Modes modes;
  test::MemoryTable table;
  SeenNameSet seen;
  // A fixed seed gives the same random choices every run.
  SeededRandom random{20120512};
  db::Connection unopened;
  DatabaseThreeTalents talents{unopened};  // no three-talent rows: the same scores every run
  std::vector<std::string> reports;
};

TEST_F(ModesTest, InitialCombinationTextGivesAllOrderedPairs) {
  GenerateOn(kPageCombination);
  ReportList* list = List("组合模式_超级列表框");
  // 441 = 21 × 21: the initial text gives 21 characters, and every ordered pair follows the
  // surname.
  ASSERT_EQ(list->RowCount(), 441);
  const auto first = NameDetailColumns("1", gbk("王圣圣"), talents);
  // All 8 columns of row 1 match what NameDetailColumns makes for serial "1".
  for (int c = 0; c < 8; ++c) EXPECT_EQ(ToGbk(list->Text(0, c)), first[static_cast<std::size_t>(c)]) << c;
  EXPECT_EQ(list->Text(440, 0).toStdString(), "441");
  EXPECT_EQ(list->Text(440, 1).toStdString(), "王宇宇");
  EXPECT_EQ(Window().State().CurrentSurname(), gbk("王"));
}

TEST_F(ModesTest, CombinationExtractsRewritesTheBoxAndKeepsGenerateOffUntilTheLastRow) {
  // Only the Chinese characters 圣 and 诚 are kept, giving 2 × 2 = 4 names in order.
  Named<QPlainTextEdit>("编辑框名字")->setPlainText(U("abc 圣,诚!"));
  Window().Pages()->setCurrentIndex(kPageCombination);
  Click("按钮生成");
  // Disabled at once, before the filler has written any row.
  EXPECT_FALSE(Named<QPushButton>("按钮生成")->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([this] { return Named<QPushButton>("按钮生成")->isEnabled(); }, 20000));
  EXPECT_EQ(Named<QPlainTextEdit>("编辑框名字")->toPlainText().toStdString(), "圣诚");
  EXPECT_EQ(Column("组合模式_超级列表框", 1),
            (std::vector<std::string>{"王圣圣", "王圣诚", "王诚圣", "王诚诚"}));

  // A run replaces the list; a text without Chinese gives none and gives 按钮生成 back.
  Named<QPlainTextEdit>("编辑框名字")->setPlainText(U("abc\n12"));
  GenerateOn(kPageCombination);
  EXPECT_EQ(List("组合模式_超级列表框")->RowCount(), 0);
  // With no Chinese left, the box is rewritten to a single newline.
  EXPECT_EQ(Named<QPlainTextEdit>("编辑框名字")->toPlainText().toStdString(), "\n");
}

TEST_F(ModesTest, BrowsingTheLibraryShowsTheChosenPoem) {
  Window().Pages()->setCurrentIndex(kPagePoetry);
  Click("超级按钮_唐");
  // The 唐 button selects dynasty number 6, whose rows in the library are 王维's and 李白's.
  EXPECT_EQ(modes.poetry->DynastyNumber(), "6");
  EXPECT_EQ(Column("超级列表框诗人", 1), (std::vector<std::string>{"王维", "李白"}));
  EXPECT_EQ(Column("超级列表框诗人", 0), (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(BusyPopupOpen());
  EXPECT_TRUE(Window().isVisible());

  DoubleClick("超级列表框诗人", 1);
  // Titles are listed in library order, and 李白's two 无题 rows both stay.
  EXPECT_EQ(Column("超级列表框诗词标题", 1), (std::vector<std::string>{"山居秋暝", "无题", "无题", "三字"}));
  EXPECT_EQ(Column("超级列表框诗词标题", 0), (std::vector<std::string>{"1", "2", "3", "4"}));

  // 山居秋暝 stands inside 王维's 山居秋暝其二, which the library lists first.
  DoubleClick("超级列表框诗词标题", 0);
  // The poem shown is 李白's own, even though the longer title containing this one comes first. <br>
  // and the end each become a newline.
  EXPECT_EQ(PoemBox(), "明月松间照，\n清泉石上流。\n");
  DoubleClick("超级列表框诗词标题", 2);  // the second 无题
  EXPECT_EQ(PoemBox(), "第二首\n");
  EXPECT_FALSE(BusyPopupOpen());
  EXPECT_TRUE(Window().isVisible());

  // A dynasty without poems: an empty list that says so.
  Click("超级按钮_辽");
  EXPECT_EQ(List("超级列表框诗人")->RowCount(), 0);
  // A dynasty with no rows shows the note; the next dynasty that has poets hides it again.
  EXPECT_TRUE(Named<QLabel>("poetListNote")->isVisible());
  Click("超级按钮_宋");
  EXPECT_EQ(Column("超级列表框诗人", 1), std::vector<std::string>{"苏轼"});
  EXPECT_FALSE(Named<QLabel>("poetListNote")->isVisible());
}

TEST_F(ModesTest, WithoutTheServiceListsStayEmptyTheFailureIsToldAndTheWindowComesBack) {
  // Port 1 on loopback: every query to the library fails.
  settings.SetServiceBase("http://127.0.0.1:1/shujuku/");
  Window().Pages()->setCurrentIndex(kPagePoetry);
  Click("超级按钮_唐");
  EXPECT_EQ(List("超级列表框诗人")->RowCount(), 0);
  EXPECT_FALSE(Named<QLabel>("poetListNote")->isVisible());  // not "no poets": the query failed
  modes.poetry->FillTitles();
  EXPECT_EQ(List("超级列表框诗词标题")->RowCount(), 0);
  Named<QPlainTextEdit>("编辑框诗内容")->setPlainText(U("旧诗"));
  modes.poetry->ShowPoem();
  // A failed poem query empties the box instead of leaving the old poem.
  EXPECT_EQ(PoemBox(), "");
  EXPECT_FALSE(BusyPopupOpen());
  EXPECT_TRUE(Window().isVisible());
  // The poet and the title queries each tell the user; ShowPoem with no title chosen asks nothing.
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, "网络连接失败，请检查网络是否链接");
    EXPECT_EQ(box.title, "出错");
  }
}

TEST_F(ModesTest, PoemNamesInElementOrderGrowOnEveryRunAndGoToTheFavourites) {
  Window().Pages()->setCurrentIndex(kPagePoetry);
  Click("超级按钮_唐");
  DoubleClick("超级列表框诗人", 1);
  DoubleClick("超级列表框诗词标题", 3);
  ASSERT_EQ(PoemBox(), "海，林。金\n");
  SetSurname("李");
  GenerateOn(kPagePoetry);
  // The three element characters 海, 林 and 金 give 3 × 3 = 9 names. They run in the order 金, 林, 海,
  // not the order of the poem.
  EXPECT_EQ(Column("超级列表框诗词模式", 1),
            (std::vector<std::string>{"李金金", "李金林", "李金海", "李林金", "李林林", "李林海", "李海金",
                                      "李海林", "李海海"}));
  EXPECT_EQ(Column("超级列表框诗词模式", 0).back(), "9");
  EXPECT_EQ(Named<QProgressBar>("进度条诗词模式")->value(), 9);
  EXPECT_EQ(Window().State().CurrentSurname(), gbk("李"));

  // The element boxes only grow: each character twice now, so four times the names.
  GenerateOn(kPagePoetry);
  ReportList* names = List("超级列表框诗词模式");
  ASSERT_EQ(names->RowCount(), 36);
  // With each character now present twice, rows 0 and 1 are both 李金金: 6 × 6 = 36 rows.
  EXPECT_EQ(names->Text(1, 1).toStdString(), "李金金");
  EXPECT_EQ(names->Text(35, 1).toStdString(), "李海海");
  EXPECT_EQ(PoetryListRows(Window()).size(), 36u);
  // PoetryListRows gives the same rows in GBK, and row 2 is 李金林, the one chosen below.
  EXPECT_EQ(PoetryListRows(Window())[2][1], gbk("李金林"));

  // The list commands on this page.
  Trigger("加入列表");  // no row selected: nothing is stored, and the user is told
  EXPECT_TRUE(table.records.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请先选择一个名字");
  Select("超级列表框诗词模式", 2);
  Trigger("加入列表");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "增加成功");
  Trigger("复制此名");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "李金林");
  Trigger("名字评分");
  ASSERT_EQ(reports.size(), 1u);
  const std::string score = names->Text(2, 7).toStdString();  // shown in three places, as a row tag has it
  // The report's score is right-aligned to three places, so a score "85" gives "李金林| 85".
  EXPECT_EQ(reports[0], "李金林|" + std::string(3 - score.size(), ' ') + score);
  Trigger("查看自选");
  // 查看自选 turns to the favourites page, which holds only the name added above.
  EXPECT_EQ(Window().Pages()->currentIndex(), kPageFavourites);
  EXPECT_EQ(Column("超级列表框3", 1), std::vector<std::string>{"李金林"});
}

TEST_F(ModesTest, SearchOpensTheNamePercentEncodedAsUtf8) {
  List("超级列表框诗词模式")->Rows()->AppendRow({"1", U("李白")});
  Select("超级列表框诗词模式", 0);
  Click("按钮百度搜一下");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(
      opened[0],
      "https://search.example/s?wd=%E6%9D%8E%E7%99%BD&rsv_spt=1&issp=1&rsv_bp=0&ie=utf-8&tn=baiduhome_pg"
      "&inputT=5296");
  EXPECT_TRUE(boxes.empty());
  // No browser: the address is given to copy.
  browserAvailable = false;
  Click("按钮百度搜一下");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "没有找到可以打开网页的浏览器，请手动访问：" + opened[1]);
}

class ModesWithOtherSearch : public ModesTest {
 protected:
  // The constructor runs before SetUp, so InstallModes receives this base and not the web one.
  ModesWithOtherSearch() { searchBase = "file:///usr/bin/xterm"; }
};

TEST_F(ModesWithOtherSearch, AnAddressThatIsNotWebIsNeverOpened) {
  List("超级列表框诗词模式")->Rows()->AppendRow({"1", U("李白")});
  Select("超级列表框诗词模式", 0);
  Click("按钮百度搜一下");
  // A file: address is never opened, so nothing is recorded.
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace nw::ui::testing
