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
#include <fstream>
#include <iterator>

#include "app/settings/input_checks.h"
#include "app/ui/name_workbench.h"
#include "app/ui/report_list.h"
#include "app/ui/styled_text.h"
#include "app/ui/ui_text.h"
#include "engine/chardata.h"
#include "platform/files/replace_file.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::ui {
namespace {

// A number column's cell (the score column of the combination and poetry lists).
std::optional<int> NumberCell(const std::string& cell) {
  if (cell.empty()) return std::nullopt;
  return static_cast<int>(TruncateToInteger(LeadingNumber(cell)));
}

}  // namespace

QVariant ResultRowKey(const ResultRow& row) {
  return QVariantList{QByteArray::fromStdString(row.name), row.score};
}

std::optional<ResultRow> ResultRowOfKey(const QVariant& key) {
  const QVariantList parts = key.toList();
  if (parts.size() != 2) return std::nullopt;
  return ResultRow{parts[0].toByteArray().toStdString(), parts[1].toInt()};
}

// The first page's controls as FreeGeneration sees them.
class NamingFeatures::View : public FreeGenerationView, public ElementSets {
 public:
  explicit View(NameWorkbench& w)
      : pages_(w.Pages()),
        strip_(w.Widgets().strip),
        poem_(w.Widgets().poetry.poem),
        results_(w.Widgets().naming.results),
        showAll_(w.Widgets().naming.showAllCharacters),
        boxes_(w.Widgets().elementBoxes),
        timers_(w.Widgets().timers) {}

  QTimer* Timer(int t) const { return timers_[t]; }

  int CurrentTab() const override { return pages_->currentIndex(); }
  void HideIntroPage() override {
    // Left to itself the tab bar would fall back on its neighbour, 取小名.
    if (pages_->currentIndex() == kPageIntro) pages_->setCurrentIndex(kPageNaming);
    pages_->setTabVisible(kPageIntro, false);
  }
  std::string SurnameText() const override { return ToGbk(strip_.surname->text()); }
  void FocusSurname() override { strip_.surname->setFocus(); }
  bool BoyChecked() const override { return strip_.boy->isChecked(); }
  std::string NameLengthText() const override { return ToGbk(strip_.nameLength->currentText()); }
  bool ThresholdChecked() const override { return strip_.thresholdCheck->isChecked(); }
  std::string ThresholdText() const override { return ToGbk(strip_.threshold->text()); }
  bool RestrictionChecked(int group) const override { return strip_.restriction[group]->isChecked(); }
  std::optional<int> RestrictionElement(int group) const override {
    for (int e = 0; e < kElementCount; ++e)
      if (strip_.elementRadios[group][e]->isChecked()) return e;
    return std::nullopt;
  }
  bool FixedCharacterChecked() const override { return strip_.fixedCheck->isChecked(); }
  std::string FixedPositionText() const override { return ToGbk(strip_.fixedPosition->currentText()); }
  std::string FixedCharacterText() const override { return ToGbk(strip_.fixedText->text()); }
  bool PoemTextEmpty() const override { return poem_ == nullptr || poem_->toPlainText().isEmpty(); }
  bool ShowAllCharacters() const override { return showAll_ != nullptr && showAll_->isChecked(); }
  void Tell(std::string_view text) override {
    if (tell) tell(text);
  }
  std::string GenerateCaption() const override { return ToGbk(strip_.generate->text()); }
  void SetGenerateCaption(std::string_view caption) override { strip_.generate->setText(FromGbk(caption)); }
  void EnableGenerate() override { strip_.generate->setEnabled(true); }
  void SetTimerPeriod(GenerationTimer t, int ms) override {
    QTimer* timer = timers_[static_cast<int>(t)];
    if (ms > 0)
      timer->start(ms);
    else
      timer->stop();
  }
  void ShowResultList() override { results_->setVisible(true); }
  void ClearResults() override { results_->Rows()->Clear(); }
  void AppendResult(const ResultRow& row) override {
    // Follow the stream only while the user has not scrolled away from its end.
    QScrollBar* bar = results_->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    results_->Rows()->AppendRow({FromGbk(ResultRowText(row))}, ResultRowKey(row));
    if (atEnd) results_->scrollToBottom();
  }
  ElementSets& Elements() override { return *this; }
  void ProcessEvents() override { QCoreApplication::processEvents(); }

  std::function<void(std::string_view)> tell;  // a GBK note for the user

  // The hidden element boxes.
  std::string Text(int element) const override { return ToGbk(boxes_[element]->toPlainText()); }
  void Append(int element, std::string_view characters) override {
    QPlainTextEdit* box = boxes_[element];
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(FromGbk(characters));
  }

 private:
  QTabWidget* pages_;
  const StripWidgets& strip_;
  QPlainTextEdit* poem_;
  ReportList* results_;
  QCheckBox* showAll_;
  const std::array<QPlainTextEdit*, kElementCount>& boxes_;
  const std::array<QTimer*, kGenerationTimerCount>& timers_;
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
  std::string RowName(int row) const override { return ToGbk(list_->Text(row, 1)); }

 private:
  ReportList* list_;
  std::vector<std::string>& keys_;
};

NamingFeatures::NamingFeatures(NameWorkbench& window, NamingServices services)
    : QObject(&window),
      window_(window),
      services_(std::move(services)),
      seen_(*services_.seen),
      view_(std::make_unique<View>(window)),
      favouritesList_(std::make_unique<FavouritesList>(window.Widgets().favourites.list, favouriteKeys_)) {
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
  hooks.surnameTaken = [this](const std::string& surname) { window_.UseSurname(surname); };
  generation_ = std::make_unique<FreeGeneration>(*view_, std::move(hooks), seen_, *services_.random);
  view_->tell = [this](std::string_view text) {
    if (window_.Context().ask)
      window_.Context().ask({std::string(text), "", app::BoxIcon::kInformation, app::BoxButtons::kOk});
  };
  if (QCheckBox* showAll = window.Widgets().naming.showAllCharacters) {
    showAll->setChecked(window_.Settings().ReadShowAllCharacters());
    connect(showAll, &QCheckBox::toggled, this,
            [this](bool checked) { window_.Settings().WriteShowAllCharacters(checked); });
  }
  window_.Context().services.reloadFavourites = [this] { LoadFavourites(); };
  ConnectControls();
  RestorePickList();
  // Every change is written at once, so the list outlives the program however it ends.
  connect(window.Widgets().naming.pickList, &QTextEdit::textChanged, this, [this] { SavePickList(); });
}

std::filesystem::path NamingFeatures::PickListFile() const {
  const ShellContext& c = window_.Context();
  const std::filesystem::path database =
      c.databaseFile.empty() ? c.programDir / "data" / "data.dll" : c.databaseFile;
  return database.parent_path() / "picklist.txt";
}

void NamingFeatures::RestorePickList() {
  std::ifstream in(PickListFile(), std::ios::binary);
  if (!in) return;
  const std::string text(std::istreambuf_iterator<char>(in), {});
  QTextEdit* box = window_.Widgets().naming.pickList;
  // Each line as the list wrote it: "王浩宇【 92分】", the name before the tag, the score inside.
  const std::string open = "【"_gbk;
  for (std::string line : SplitText(text, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tag = line.find(open);
    if (line.empty() || tag == std::string::npos || tag == 0) continue;
    std::string_view score = std::string_view(line).substr(tag + open.size());
    while (!score.empty() && score.front() == ' ') score.remove_prefix(1);
    const ResultRow row{line.substr(0, tag), static_cast<int>(LeadingNumber(score))};
    if (auto styled = PickListLine(row, seen_)) AppendStyledLine(box, *styled);
  }
}

void NamingFeatures::SavePickList() {
  const std::filesystem::path file = PickListFile();
  const std::string text = ToGbk(window_.Widgets().naming.pickList->toPlainText());
  if (auto failure = ReplaceFile(file, text); failure && !pickListFailureTold_) {
    pickListFailureTold_ = true;  // once, not at every keystroke
    Say("选名列表无法保存到用户数据文件夹，退出前请用“导出”保存");
  }
}

NamingFeatures::~NamingFeatures() = default;

void NamingFeatures::ConnectControls() {
  const WorkbenchWidgets& w = window_.Widgets();
  connect(w.strip.generate, &QPushButton::clicked, this, [this] { GenerateButton(); });
  connect(w.strip.stop, &QPushButton::clicked, this, [this] { generation_->Stop(); });
  connect(window_.Pages(), &QTabWidget::currentChanged, this, [this] { generation_->TabChanged(); });
  for (int t = 0; t < kGenerationTimerCount; ++t)
    connect(view_->Timer(t), &QTimer::timeout, this,
            [this, t] { generation_->Tick(static_cast<GenerationTimer>(t)); });

  // Each restriction box enables its own group's radio buttons; the fourth is read by nothing else.
  for (int g = 1; g <= 3; ++g) {
    connect(w.strip.restriction[g], &QCheckBox::clicked, this,
            [radios = w.strip.elementRadios[g]](bool checked) {
              for (QRadioButton* r : radios) r->setEnabled(checked);
            });
  }
  connect(w.strip.fixedCheck, &QCheckBox::clicked, this,
          [position = w.strip.fixedPosition, text = w.strip.fixedText](bool checked) {
            position->setEnabled(checked);
            text->setEnabled(checked);
          });

  if (QMenu* menu = w.listMenu) {
    const QList<QAction*> items = menu->actions();
    void (NamingFeatures::*commands[])() = {&NamingFeatures::ListCommandScore,
                                            &NamingFeatures::ListCommandCopy, &NamingFeatures::ListCommandAdd,
                                            &NamingFeatures::ListCommandShowChosen};
    for (int i = 0; i < items.size() && i < 4; ++i) connect(items[i], &QAction::triggered, this, commands[i]);
  }
  if (QMenu* menu = w.favouritesMenu) {
    const QList<QAction*> items = menu->actions();
    void (NamingFeatures::*commands[])() = {&NamingFeatures::FavouritesCommandScore,
                                            &NamingFeatures::FavouritesCommandDeleteOne,
                                            &NamingFeatures::FavouritesCommandDeleteAll};
    for (int i = 0; i < items.size() && i < 3; ++i) connect(items[i], &QAction::triggered, this, commands[i]);
  }

  connect(w.naming.results, &QAbstractItemView::doubleClicked, this, [this, list = w.naming.results] {
    if (auto row = ResultRowOfKey(list->Rows()->Key(list->SelectedRow())))
      OpenReport(row->name, row->score, true);
  });
  connect(w.combination.results, &QAbstractItemView::doubleClicked, this,
          [this, list = w.combination.results] {
            const std::string name = Cell(list, 1);
            if (!name.empty()) OpenReport(name, Score(name), false);
          });
  connect(w.favourites.list, &QAbstractItemView::doubleClicked, this, [this] { FavouritesCommandScore(); });
  if (w.poetry.keep) connect(w.poetry.keep, &QPushButton::clicked, this, [this] { KeepSelectedPoetryNames(); });
  connect(w.score.score, &QPushButton::clicked, this, [this] { ScoreButton(); });
}

std::optional<int> NamingFeatures::Score(std::string_view name) const {
  if (!services_.score) return std::nullopt;
  return services_.score(name);
}

std::string NamingFeatures::Cell(ReportList* list, int column) const {
  if (!list) return {};
  return ToGbk(list->Text(list->SelectedRow(), column));
}

ReportList* NamingFeatures::ListOfTab(int tab) const {
  switch (tab) {
    case kPageNaming:
      return window_.Widgets().naming.results;
    case kPageCombination:
      return window_.Widgets().combination.results;
    case kPagePoetry:
      return window_.Widgets().poetry.results;
    default:
      return nullptr;
  }
}

void NamingFeatures::Say(const char* utf8) {
  if (window_.Context().ask)
    window_.Context().ask({Utf8ToGbk(utf8), "", app::BoxIcon::kInformation, app::BoxButtons::kOk});
}

void NamingFeatures::OpenReport(const std::string& name, std::optional<int> score, bool modal) {
  // A report for a date that does not exist would be a report for no date at all.
  if (!window_.Accept(app::BirthProblem(window_.BirthEntry()))) return;
  const std::optional<ReportRequest> request = MakeReportRequest(name, score, window_.BirthEntry());
  if (services_.openReport)
    services_.openReport(request, modal);
  else
    OpenScoreReport(&window_, request, services_.report, modal);
}

void NamingFeatures::LoadFavourites() {
  if (!services_.favourites) return;
  nw::LoadFavourites(*services_.favourites, *favouritesList_, services_.details);
  // One way only: generation does not offer a name already kept, but what it has listed
  // never hides a favourite.
  for (int r = 0; r < favouritesList_->RowCount(); ++r) seen_.Add(favouritesList_->RowName(r));
}

void NamingFeatures::ListCommandScore() {
  const int tab = window_.Pages()->currentIndex();
  ReportList* list = ListOfTab(tab);
  if (!list) return;
  if (tab == kPageNaming) {
    if (auto row = ResultRowOfKey(list->Rows()->Key(list->SelectedRow())))
      OpenReport(row->name, row->score, false);
    return;
  }
  const std::string name = Cell(list, 1);
  if (!name.empty()) OpenReport(name, NumberCell(Cell(list, 7)), false);
}

void NamingFeatures::ListCommandCopy() {
  const int tab = window_.Pages()->currentIndex();
  ReportList* list = ListOfTab(tab);
  if (!list) return;
  std::string text;
  if (tab == kPageCombination) {
    // On this list the command opens the report, as a double-click does.
    const std::string name = Cell(list, 1);
    if (!name.empty()) OpenReport(name, Score(name), false);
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
    const std::optional<ResultRow> row = ResultRowOfKey(list->Rows()->Key(list->SelectedRow()));
    if (!row) {
      // Nothing chosen: nothing stored, and the user learns why.
      Say("请先选择一个名字");
      return;
    }
    if (auto line = PickListLine(*row, seen_))
      AppendStyledLine(window_.Widgets().naming.pickList, *line);
    else
      Say("选名列表里已有此名");
    return;
  }
  const std::string name = Cell(list, 1);
  if (name.empty()) {
    Say("请先选择一个名字");
    return;
  }
  Say(AddOutcomeMessage(services_.favourites ? AddFavouriteOnce(*services_.favourites, name)
                                               : Result<AddOutcome>(NoFavouritesTable()))
          .c_str());
}

void NamingFeatures::ListCommandShowChosen() {
  window_.Pages()->setCurrentIndex(kPageFavourites);
  LoadFavourites();
}

void NamingFeatures::FavouritesCommandScore() {
  const std::string name = Cell(window_.Widgets().favourites.list, 1);
  if (!name.empty()) OpenReport(name, Score(name), false);
}

void NamingFeatures::FavouritesCommandDeleteOne() {
  if (!services_.favourites) return;
  if (auto done = DeleteSelectedFavourite(*services_.favourites, *favouritesList_, services_.details); !done)
    Say(DeleteFailureMessage(done.failure()).c_str());
}

void NamingFeatures::FavouritesCommandDeleteAll() {
  if (!services_.favourites) return;
  if (auto done = DeleteAllFavourites(*services_.favourites, *favouritesList_, services_.details); !done)
    Say(DeleteFailureMessage(done.failure()).c_str());
}

void NamingFeatures::KeepSelectedPoetryNames() {
  ReportList* list = window_.Widgets().poetry.results;
  std::vector<std::string> names;
  for (const QModelIndex& row : list->selectionModel()->selectedRows()) {
    const std::string name = ToGbk(list->Text(row.row(), 1));
    if (!name.empty()) names.push_back(name);
  }
  if (names.empty()) {
    Say("请先选择一个名字");
    return;
  }
  int added = 0, there = 0, failed = 0;
  Result<AddOutcome> last = NoFavouritesTable();
  std::string why;  // the reason of the last failure (GBK)
  for (const std::string& name : names) {
    last = services_.favourites ? AddFavouriteOnce(*services_.favourites, name) : Result<AddOutcome>(NoFavouritesTable());
    if (!last) {
      ++failed;
      why = last.error();
    } else {
      (*last == AddOutcome::kAdded ? added : there)++;
    }
  }
  if (names.size() == 1) {
    Say(AddOutcomeMessage(last).c_str());
    return;
  }
  QString text = U("收藏了 %1 个名字").arg(added);
  if (there > 0) text += U("，%1 个已在自选列表中").arg(there);
  if (failed > 0) text += U("，%1 个没能收藏：").arg(failed) + FromGbk(why);
  if (window_.Context().ask)
    window_.Context().ask({ToGbk(text), "", app::BoxIcon::kInformation, app::BoxButtons::kOk});
}

void NamingFeatures::GenerateButton() {
  const StripWidgets& strip = window_.Widgets().strip;
  const int tab = window_.Pages()->currentIndex();
  // Pausing a running list needs nothing checked; starting one does.
  const bool starting = tab != kPageIntro && ToGbk(strip.generate->text()) != CaptionRunning();
  if (starting) {
    if (!window_.Accept(app::SurnameProblem(ToGbk(strip.surname->text())))) {
      strip.surname->setFocus();
      return;
    }
    if (tab == kPageNaming && strip.thresholdCheck->isChecked() &&
        !window_.Accept(app::ThresholdProblem(ToGbk(strip.threshold->text()))))
      return;
    window_.ShowInputNote({});
  }
  generation_->Generate();
}

void NamingFeatures::ScoreButton() {
  const std::string given = ToGbk(window_.Widgets().score.givenName->text());
  const std::string surname = ToGbk(window_.Widgets().strip.surname->text());
  if (!window_.Accept(app::SurnameProblem(surname))) return;
  const std::string name = surname + given;
  if (given.empty() || static_cast<unsigned char>(given[0]) < 0x81 || KangxiStrokes(given.substr(0, 2)) == 0) return;
  if (!window_.Accept(app::NameCharactersProblem(given))) return;
  OpenReport(name, Score(name), false);
}

NamingFeatures* InstallNamingFeatures(NameWorkbench& window, NamingServices services) {
  return new NamingFeatures(window, std::move(services));
}

}  // namespace nw::ui
