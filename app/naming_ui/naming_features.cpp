#include "app/naming_ui/naming_features.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "app/ui/name_workbench.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "engine/chardata.h"
#include "engine/ui/styled_text.h"
#include "text/gbk.h"

namespace nw::ui {
namespace {

const char* const kTimerNames[kGenerationTimerCount] = {"时钟取2个字男名字", "时钟取2个字女名字",
                                                        "时钟取3个字男名字", "时钟取3个字女名字"};
const char* const kElementBoxes[kElementCount] = {"编辑框金", "编辑框木", "编辑框水", "编辑框火", "编辑框土"};
const char* const kElementLetters[kElementCount] = {"金", "木", "水", "火", "土"};

template <typename T>
T* Child(QObject& window, const char* name) {
  return window.findChild<T*>(QString::fromUtf8(name));
}

}  // namespace

// The first page's controls as FreeGeneration sees them.
class NamingFeatures::View : public FreeGenerationView, public ElementSets {
 public:
  explicit View(NameWorkbench& w)
      : window_(w),
        pages_(w.Pages()),
        surname_(Child<QLineEdit>(w, "编辑框_姓1")),
        boy_(Child<QRadioButton>(w, "单选框选择男")),
        length_(Child<QComboBox>(w, "组合框设置名字个数")),
        thresholdCheck_(Child<QCheckBox>(w, "选择框自定义分数")),
        threshold_(Child<QLineEdit>(w, "编辑框分数")),
        fixedCheck_(Child<QCheckBox>(w, "选择框自定义名字")),
        fixedPosition_(Child<QComboBox>(w, "组合框名字限定字位数")),
        fixedText_(Child<QLineEdit>(w, "编辑框限定字")),
        poem_(Child<QPlainTextEdit>(w, "编辑框诗内容")),
        generate_(Child<QPushButton>(w, "按钮生成")),
        results_(Child<ReportList>(w, "超级列表框1")) {
    restrict_[1] = Child<QCheckBox>(w, "选择框第二个字");
    restrict_[2] = Child<QCheckBox>(w, "选择框第三个字");
    for (int g = 1; g <= 2; ++g)
      for (int e = 0; e < kElementCount; ++e)
        radios_[g][e] =
            Child<QRadioButton>(w, (std::string("单选框") + kElementLetters[e] + std::to_string(g)).c_str());
    for (int e = 0; e < kElementCount; ++e) boxes_[e] = Child<QPlainTextEdit>(w, kElementBoxes[e]);
    for (int t = 0; t < kGenerationTimerCount; ++t) timers_[t] = Child<QTimer>(w, kTimerNames[t]);
  }

  QTimer* Timer(int t) const { return timers_[t]; }

  int CurrentTab() const override { return pages_->currentIndex(); }
  void HideIntroPage() override {
    // Left to itself the tab bar would fall back on its neighbour, 取小名.
    if (pages_->currentIndex() == kPageIntro) pages_->setCurrentIndex(kPageNaming);
    pages_->setTabVisible(kPageIntro, false);
  }
  std::string SurnameText() const override { return ToGbk(surname_->text()); }
  void FocusSurname() override { surname_->setFocus(); }
  bool BoyChecked() const override { return boy_->isChecked(); }
  std::string NameLengthText() const override { return ToGbk(length_->currentText()); }
  bool ThresholdChecked() const override { return thresholdCheck_->isChecked(); }
  std::string ThresholdText() const override { return ToGbk(threshold_->text()); }
  bool RestrictionChecked(int group) const override { return restrict_[group]->isChecked(); }
  std::optional<int> RestrictionElement(int group) const override {
    for (int e = 0; e < kElementCount; ++e)
      if (radios_[group][e]->isChecked()) return e;
    return std::nullopt;
  }
  bool FixedCharacterChecked() const override { return fixedCheck_->isChecked(); }
  std::string FixedPositionText() const override { return ToGbk(fixedPosition_->currentText()); }
  std::string FixedCharacterText() const override { return ToGbk(fixedText_->text()); }
  bool PoemTextEmpty() const override { return poem_ == nullptr || poem_->toPlainText().isEmpty(); }
  std::string GenerateCaption() const override { return ToGbk(generate_->text()); }
  void SetGenerateCaption(std::string_view caption) override { generate_->setText(FromGbk(caption)); }
  void EnableGenerate() override { generate_->setEnabled(true); }
  void SetTimerPeriod(GenerationTimer t, int ms) override {
    QTimer* timer = timers_[static_cast<int>(t)];
    if (ms > 0)
      timer->start(ms);
    else
      timer->stop();
  }
  void ShowResultList() override { results_->setVisible(true); }
  void ClearResults() override { results_->Rows()->Clear(); }
  void AppendResult(std::string_view row) override {
    // Follow the stream only while the user has not scrolled away from its end.
    QScrollBar* bar = results_->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    results_->Rows()->AppendRow({FromGbk(row)});
    if (atEnd) results_->scrollToBottom();
  }
  ElementSets& Elements() override { return *this; }
  void ProcessEvents() override { QCoreApplication::processEvents(); }

  // The hidden element boxes.
  std::string Text(int element) const override { return ToGbk(boxes_[element]->toPlainText()); }
  void Append(int element, std::string_view characters) override {
    QPlainTextEdit* box = boxes_[element];
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(FromGbk(characters));
  }

 private:
  NameWorkbench& window_;
  QTabWidget* pages_;
  QLineEdit* surname_;
  QRadioButton* boy_;
  QComboBox* length_;
  QCheckBox* thresholdCheck_;
  QLineEdit* threshold_;
  QCheckBox* fixedCheck_;
  QComboBox* fixedPosition_;
  QLineEdit* fixedText_;
  QPlainTextEdit* poem_;
  QPushButton* generate_;
  ReportList* results_;
  QCheckBox* restrict_[3] = {};
  QRadioButton* radios_[3][kElementCount] = {};
  QPlainTextEdit* boxes_[kElementCount] = {};
  QTimer* timers_[kGenerationTimerCount] = {};
};

// 超级列表框3 with the record key of every row kept beside it.
class NamingFeatures::FavouritesList : public FavouritesListView {
 public:
  FavouritesList(ReportList* list, std::vector<std::string>& keys) : list_(list), keys_(keys) {}
  int RowCount() const override { return list_->RowCount(); }
  void AppendRow(const FavouriteColumns& columns, std::string_view key) override {
    QStringList row;
    for (const std::string& c : columns) row.append(FromGbk(c));
    list_->Rows()->AppendRow(row);
    keys_.emplace_back(key);
  }
  void RemoveRow(int row) override {
    list_->Rows()->RemoveRow(row);
    if (row >= 0 && row < static_cast<int>(keys_.size())) keys_.erase(keys_.begin() + row);
  }
  void ClearRows() override {
    list_->Rows()->Clear();
    keys_.clear();
  }
  int SelectedRow() const override { return list_->SelectedRow(); }
  std::string RowKey(int row) const override {
    return row >= 0 && row < static_cast<int>(keys_.size()) ? keys_[static_cast<std::size_t>(row)]
                                                            : std::string();
  }

 private:
  ReportList* list_;
  std::vector<std::string>& keys_;
};

NamingFeatures::NamingFeatures(NameWorkbench& window, NamingServices services)
    : QObject(&window),
      window_(window),
      services_(std::move(services)),
      seen_(services_.seen ? *services_.seen : SeenNames()),
      view_(std::make_unique<View>(window)),
      favouritesList_(
          std::make_unique<FavouritesList>(Child<ReportList>(window, "超级列表框3"), favouriteKeys_)) {
  FreeGenerationHooks hooks;
  hooks.score = services_.score;
  hooks.storeSurname = [this](std::string_view s) { window_.Settings().WriteSurname(s); };
  hooks.reloadFavourites = [this] { LoadFavourites(); };
  hooks.runCombination = services_.runCombination;
  hooks.runEnglishNames = services_.runEnglishNames;
  hooks.runPoetry = services_.runPoetry;
  hooks.runNicknames = services_.runNicknames;
  hooks.fillElementSets = [](std::string_view pool, ElementSets& sets) {
    // Collected first, so each box takes one insertion per fill.
    MemoryElementSets collected;
    FillElementSets(pool, collected);
    for (int e = 0; e < kElementCount; ++e)
      if (!collected.Text(e).empty()) sets.Append(e, collected.Text(e));
  };
  generation_ = std::make_unique<FreeGeneration>(*view_, std::move(hooks), seen_, services_.random,
                                                 &window_.State().currentSurname);
  window_.Context().services.reloadFavourites = [this] { LoadFavourites(); };
  ConnectControls();
}

NamingFeatures::~NamingFeatures() = default;

void NamingFeatures::ConnectControls() {
  QWidget& w = window_;
  connect(Child<QPushButton>(w, "按钮生成"), &QPushButton::clicked, this,
          [this] { generation_->Generate(); });
  connect(Child<QPushButton>(w, "按钮停止"), &QPushButton::clicked, this, [this] { generation_->Stop(); });
  connect(window_.Pages(), &QTabWidget::currentChanged, this, [this] { generation_->TabChanged(); });
  for (int t = 0; t < kGenerationTimerCount; ++t)
    connect(view_->Timer(t), &QTimer::timeout, this,
            [this, t] { generation_->Tick(static_cast<GenerationTimer>(t)); });

  // Each restriction box enables its own group's radio buttons; the fourth is read by nothing else.
  for (int g = 1; g <= 3; ++g) {
    const char* boxes[] = {"", "选择框第二个字", "选择框第三个字", "选择框第四个字"};
    auto* box = Child<QCheckBox>(w, boxes[g]);
    connect(box, &QCheckBox::clicked, this, [this, g](bool checked) {
      for (const char* e : kElementLetters)
        if (auto* r = Child<QRadioButton>(window_, (std::string("单选框") + e + std::to_string(g)).c_str()))
          r->setEnabled(checked);
    });
  }
  connect(Child<QCheckBox>(w, "选择框自定义名字"), &QCheckBox::clicked, this, [this](bool checked) {
    Child<QComboBox>(window_, "组合框名字限定字位数")->setEnabled(checked);
    Child<QLineEdit>(window_, "编辑框限定字")->setEnabled(checked);
  });

  if (auto* menu = Child<QMenu>(w, "右键菜单")) {
    const QList<QAction*> items = menu->actions();
    void (NamingFeatures::*commands[])() = {&NamingFeatures::ListCommandScore,
                                            &NamingFeatures::ListCommandCopy, &NamingFeatures::ListCommandAdd,
                                            &NamingFeatures::ListCommandShowChosen};
    for (int i = 0; i < items.size() && i < 4; ++i) connect(items[i], &QAction::triggered, this, commands[i]);
  }
  if (auto* menu = Child<QMenu>(w, "右键菜单1")) {
    const QList<QAction*> items = menu->actions();
    void (NamingFeatures::*commands[])() = {&NamingFeatures::FavouritesCommandScore,
                                            &NamingFeatures::FavouritesCommandDeleteOne,
                                            &NamingFeatures::FavouritesCommandDeleteAll};
    for (int i = 0; i < items.size() && i < 3; ++i) connect(items[i], &QAction::triggered, this, commands[i]);
  }

  connect(Child<ReportList>(w, "超级列表框1"), &QAbstractItemView::doubleClicked, this, [this] {
    ReportSubject() = Cell(Child<ReportList>(window_, "超级列表框1"), 0);
    if (!ReportSubject().empty()) OpenReport(true);
  });
  connect(Child<ReportList>(w, "组合模式_超级列表框"), &QAbstractItemView::doubleClicked, this, [this] {
    const std::string name = Cell(Child<ReportList>(window_, "组合模式_超级列表框"), 1);
    ReportSubject() = ResultRowText(name, Score(name));
    if (!name.empty()) OpenReport(false);
  });
  connect(Child<ReportList>(w, "超级列表框3"), &QAbstractItemView::doubleClicked, this,
          [this] { FavouritesCommandScore(); });
  connect(Child<QPushButton>(w, "按钮名字评分"), &QPushButton::clicked, this, [this] { ScoreButton(); });
}

std::string NamingFeatures::Score(std::string_view name) const {
  return services_.score ? services_.score(name) : std::string();
}

std::string NamingFeatures::Cell(ReportList* list, int column) const {
  if (!list) return {};
  return ToGbk(list->Text(list->SelectedRow(), column));
}

ReportList* NamingFeatures::ListOfTab(int tab) const {
  switch (tab) {
    case kPageNaming:
      return Child<ReportList>(window_, "超级列表框1");
    case kPageCombination:
      return Child<ReportList>(window_, "组合模式_超级列表框");
    case kPagePoetry:
      return Child<ReportList>(window_, "超级列表框诗词模式");
    default:
      return nullptr;
  }
}

void NamingFeatures::Say(const char* utf8) {
  if (window_.Context().ask)
    window_.Context().ask({Utf8ToGbk(utf8), "", app::BoxIcon::kInformation, app::BoxButtons::kOk});
}

void NamingFeatures::OpenReport(bool modal) {
  if (services_.openReport)
    services_.openReport(modal);
  else
    OpenScoreReport(&window_, modal);
}

void NamingFeatures::LoadFavourites() {
  if (!services_.favourites) return;
  nw::LoadFavourites(*services_.favourites, *favouritesList_, seen_, services_.details);
}

void NamingFeatures::ListCommandScore() {
  const int tab = window_.Pages()->currentIndex();
  ReportList* list = ListOfTab(tab);
  if (!list) return;
  if (tab == kPageNaming) {
    ReportSubject() = Cell(list, 0);
  } else {
    ReportSubject() = ResultRowText(Cell(list, 1), Cell(list, 7));
  }
  if (!RowName(ReportSubject()).empty()) OpenReport(false);
}

void NamingFeatures::ListCommandCopy() {
  const int tab = window_.Pages()->currentIndex();
  ReportList* list = ListOfTab(tab);
  if (!list) return;
  std::string text;
  if (tab == kPageCombination) {
    // On this list the command opens the report, as a double-click does.
    const std::string name = Cell(list, 1);
    ReportSubject() = ResultRowText(name, Score(name));
    if (!name.empty()) OpenReport(false);
    return;
  }
  if (tab == kPageNaming) {
    text = Cell(list, 0);
  } else {
    text = Cell(list, 1);
    if (text.empty()) return;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString wanted = FromGbk(text);
  clipboard->setText(wanted);
  if (clipboard->text() == wanted) Say("复制成功");
}

void NamingFeatures::ListCommandAdd() {
  const int tab = window_.Pages()->currentIndex();
  ReportList* list = ListOfTab(tab);
  if (!list) return;
  if (tab == kPageNaming) {
    if (auto line = PickListLine(Cell(list, 0), seen_))
      AppendStyledLine(Child<QTextEdit>(window_, "超级编辑框1"), *line);
    return;
  }
  const std::string name = Cell(list, 1);
  if (tab == kPagePoetry && name.empty()) return;
  const bool added = services_.favourites && AddFavourite(*services_.favourites, name);
  Say(added ? "增加成功" : "增加失败");
}

void NamingFeatures::ListCommandShowChosen() {
  window_.Pages()->setCurrentIndex(kPageFavourites);
  LoadFavourites();
}

void NamingFeatures::FavouritesCommandScore() {
  const std::string name = Cell(Child<ReportList>(window_, "超级列表框3"), 1);
  ReportSubject() = ResultRowText(name, Score(name));
  if (!name.empty()) OpenReport(false);
}

void NamingFeatures::FavouritesCommandDeleteOne() {
  if (!services_.favourites) return;
  DeleteSelectedFavourite(*services_.favourites, *favouritesList_, seen_, services_.details);
}

void NamingFeatures::FavouritesCommandDeleteAll() {
  if (!services_.favourites) return;
  DeleteAllFavourites(*services_.favourites, *favouritesList_, seen_, services_.details);
}

void NamingFeatures::ScoreButton() {
  const std::string given = ToGbk(Child<QLineEdit>(window_, "编辑框姓名评分")->text());
  const std::string name = ToGbk(Child<QLineEdit>(window_, "编辑框_姓1")->text()) + given;
  ReportSubject() = ResultRowText(name, Score(name));
  if (given.empty()) return;
  if (IsHanzi(given.substr(0, 2))) OpenReport(false);
}

NamingFeatures* InstallNamingFeatures(NameWorkbench& window, NamingServices services) {
  return new NamingFeatures(window, std::move(services));
}

}  // namespace nw::ui
