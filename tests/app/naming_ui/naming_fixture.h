#pragma once
// NameWorkbench with the naming features installed over recording fakes: scores from a table,
// favourites in memory, a fresh seen-name set, a seeded random source, reports recorded.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <fstream>
#include <map>
#include <set>

#include "app/naming/naming_context.h"
#include "app/naming_ui/naming_features.h"
#include "app/ui/report_list.h"
#include "engine/score.h"
#include "generation/name_details.h"
#include "tests/app/ui/workbench_fixture.h"
#include "tests/saved/memory_favourites.h"

namespace nw::ui::testing {

inline constexpr const auto& kTimers = control::kGenerationTimers;

class NamingTest : public WorkbenchTest {
 protected:
  struct OpenedReport {
    std::string subject;  // UTF-8
    bool modal;
  };

  void SetUp() override {
    std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary)
        << test::gbk("[编辑框]\r\n编辑框_姓1=王\r\n");
    BeforeInstall();
    NamingServices s;
    s.score = [this](std::string_view name) {
      if (realScores) return naming->Score(name);
      const std::string n = GbkToUtf8(name);
      auto it = scores.find(n);
      const int score = it != scores.end() ? it->second : (scoreOf ? scoreOf(n) : 80);
      scored.emplace_back(n, score);
      return score;
    };
    s.favourites = favourites;
    s.details = [this](std::string_view serial, std::string_view name) {
      if (realScores) return NameDetailColumns(serial, name, naming->Talents());
      FavouriteColumns c;
      c[7] = "88";
      return c;
    };
    s.runCombination = [this] { dispatched.push_back("combination"); };
    s.runEnglishNames = [this] { dispatched.push_back("english"); };
    s.runPoetry = [this] { dispatched.push_back("poetry"); };
    s.runNicknames = [this] { dispatched.push_back("nicknames"); };
    s.seen = &seen;
    s.random = random;
    s.openReport = [this](const std::optional<ReportRequest>& request, bool modal) {
      if (realReports)
        OpenScoreReport(&Window(), request, report, modal);
      else if (request)
        reports.push_back(
            {GbkToUtf8(request->name + (request->score ? ScoreTagText(*request->score) : std::string())),
             modal});
    };
    features = InstallNamingFeatures(Window(), std::move(s));
    ASSERT_TRUE(Start().run);
    Window().Pages()->setCurrentIndex(kPageNaming);  // start-up leaves the intro page current
    boxes.clear();
  }
  virtual void BeforeInstall() {}

  template <typename T>
  T* Named(const char* name) {
    T* t = Find<T>(name);
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  ReportList* List(const char* name) { return Named<ReportList>(name); }
  std::vector<std::string> Rows(const char* list = "超级列表框1", int column = 0) {
    std::vector<std::string> out;
    ReportList* l = List(list);
    for (int r = 0; r < l->RowCount(); ++r) out.push_back(l->Text(r, column).toStdString());
    return out;
  }
  void Select(const char* list, int row) {
    ReportList* l = List(list);
    l->setCurrentIndex(l->Rows()->index(row, 0));
  }
  // A double-click on a cell, as the user makes it.
  void DoubleClick(const char* name, int row, int column = 0) {
    ReportList* l = List(name);
    const QModelIndex at = l->Rows()->index(row, column);
    l->scrollTo(at);
    QCoreApplication::processEvents();
    const QPoint centre = l->visualRect(at).center();
    ASSERT_FALSE(l->visualRect(at).isEmpty()) << name;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
  }
  void Click(const char* name) { QTest::mouseClick(Named<QAbstractButton>(name), Qt::LeftButton); }

  // Presses 按钮生成 and notes which timers run at 30 ms; running timers are then held back from
  // firing on their own, so every tick of a test is one the test asked for.
  void Generate() {
    Click("按钮生成");
    NoteTimers();
  }
  void NoteTimers() {
    running.clear();
    for (const char* t : kTimers) {
      QTimer* timer = Named<QTimer>(t);
      if (timer->isActive()) {
        EXPECT_EQ(timer->interval(), 30) << t;
        running.insert(t);
        timer->setInterval(3600 * 1000);
      }
    }
  }
  // One tick of a timer, through its own signal.
  void Fire(const char* timer, int times = 1) {
    for (int i = 0; i < times; ++i) QMetaObject::invokeMethod(Named<QTimer>(timer), "timeout");
  }
  std::string Caption() { return Named<QPushButton>("按钮生成")->text().toStdString(); }
  void Trigger(const char* menu, const char* item) {
    for (QAction* a : Named<QMenu>(menu)->actions())
      if (a->text() == U(item)) return a->trigger();
    ADD_FAILURE() << item;
  }
  // Empties the settings file, so what is found there later was written afterwards.
  void ForgetSurname() { std::ofstream(dir.path() / "data" / "setsoft.ini", std::ios::binary) << ""; }
  std::string Settings() {
    std::ifstream in(dir.path() / "data" / "setsoft.ini", std::ios::binary);
    return GbkToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  }

  SeenNameSet seen;
  std::unique_ptr<app::NamingContext> naming;  // for real scores and reports
  ScoreReportEnvironment report;               // what real reports read
  test::MemoryTable table;
  FavouritesTable* favourites = &table;
  bool realScores = false;
  RandomSource* random = &seeded;
  SeededRandom seeded{20120512};
  std::map<std::string, int> scores;  // UTF-8 full name -> score
  std::function<int(const std::string&)> scoreOf;
  std::vector<std::pair<std::string, int>> scored;
  std::vector<std::string> dispatched;
  std::vector<OpenedReport> reports;
  bool realReports = false;
  std::set<std::string> running;
  NamingFeatures* features = nullptr;
};

}  // namespace nw::ui::testing
