#include "app/best_ui/best_names_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

#include "app/settings/input_checks.h"
#include "app/ui/name_workbench.h"
#include "app/ui/pages/page_parts.h"
#include "app/ui/report_list.h"
#include "app/ui/source_lines.h"
#include "app/ui/styled_text.h"
#include "app/ui/ui_text.h"
#include "engine/chardata.h"
#include "engine/grids.h"
#include "engine/homophone.h"
#include "generation/best/chart.h"
#include "generation/pools.h"
#include "generation/result_row.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::ui {
namespace {

constexpr int kColumnSource = 7;


// The name characters of a typed text, in order; everything else (spaces, commas, letters) dropped.
std::string HanziOf(const std::string& gbk) {
  std::string out;
  for (std::size_t i = 0; i < gbk.size();) {
    if (static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size()) {
      const std::string ch = gbk.substr(i, 2);
      if (IsNameCharacter(ch)) out += ch;
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}

const char* HomophoneFlag(HomophoneWarning w) {
  switch (w) {
    case HomophoneWarning::kNone:
      return "无";
    case HomophoneWarning::kNear:
      return "近音";
    case HomophoneWarning::kExact:
      return "谐音";
    default:
      return "?";  // no reading to check
  }
}

// A list row of a found name, worked out on the search thread; 出处 is asked for afterwards.
QStringList RowOf(int rank, const std::string& surname, const best::Found& f) {
  const std::string full = surname + f.given;
  const best::NameFacts facts = best::FactsOf(full);
  std::string reasons;
  for (const std::string& r : f.reasons) reasons += (reasons.empty() ? "" : "；"_gbk) + r;
  return {QString::number(rank),
          FromGbk(full),
          QString::number(f.score),
          FromGbk(facts.grids),
          FromGbk(facts.elements),
          FromGbk(facts.pinyin),
          FromGbk(f.meaning),
          U("…"),
          U(HomophoneFlag(facts.homophone)),
          FromGbk(reasons)};
}

}  // namespace

BestNamesPage::BestNamesPage(NameWorkbench& window, BestServices services)
    : QObject(&window), window_(window), w_(window.Widgets().best), services_(std::move(services)) {
  {
    // The rule as the settings file keeps it; no write back for this first setting.
    const QSignalBlocker quiet(w_.ziHour);
    w_.ziHour->setCurrentIndex(window_.Settings().ReadZiHourRule() ==
                               calendar::ZiHourRule::kDayMovesAtMidnight);
  }
  w_.reading->setToolTip(ResourceText(":/texts/favourable_method.txt"));
  w_.results->setToolTip(ResourceText(":/texts/best_ranking_method.txt"));
  w_.ranking->setToolTip(w_.results->toolTip());
  ConnectControls();
}

BestNamesPage::~BestNamesPage() {
  // The search thread posts to this object: it must be done before the object goes.
  if (cancel_) *cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void BestNamesPage::ConnectControls() {
  connect(w_.search, &QPushButton::clicked, this, [this] { Search(); });
  connect(w_.poolKind, &QComboBox::currentIndexChanged, this,
          [this](int kind) { w_.pool->setEnabled(kind == 1); });
  connect(w_.ziHour, &QComboBox::currentIndexChanged, this, [this](int index) {
    const auto rule =
        index == 1 ? calendar::ZiHourRule::kDayMovesAtMidnight : calendar::ZiHourRule::kDayMovesAt23;
    window_.Settings().WriteZiHourRule(rule);
    if (services_.ziHourChanged) services_.ziHourChanged(rule);
    RefreshReading();
  });
  connect(w_.favourable, &QCheckBox::toggled, this, [this] { RefreshReading(); });
  connect(w_.sourceOnly, &QCheckBox::toggled, this, [this] { ApplySourceFilter(); });
  connect(w_.results, &QAbstractItemView::doubleClicked, this, [this] { CommandScore(); });
  const QList<QAction*> items = w_.menu->actions();
  void (BestNamesPage::*commands[])() = {&BestNamesPage::CommandScore, &BestNamesPage::CommandCopy,
                                         &BestNamesPage::CommandAddToPickList,
                                         &BestNamesPage::CommandAddToFavourites};
  for (int i = 0; i < items.size() && i < 4; ++i) connect(items[i], &QAction::triggered, this, commands[i]);
}

Result<BestNamesPage::Prepared> BestNamesPage::Prepare() const {
  const StripWidgets& strip = window_.Widgets().strip;
  Prepared p;
  best::Query& q = p.query;
  q.surname = HanziOf(ToGbk(w_.surname->text().trimmed()));
  if (w_.surname->text().trimmed().isEmpty())
    q.surname = ToGbk(strip.surname->text().trimmed());
  else if (q.surname.empty())
    q.surname = ToGbk(w_.surname->text().trimmed());  // "abc": told it is no Hanzi, not that it is missing
  if (std::string problem = app::SurnameProblem(q.surname); !problem.empty())
    return Error{problem, ErrorKind::kInvalidInput};
  const bool boy = w_.sex->currentIndex() == 0 ? strip.boy->isChecked() : w_.sex->currentIndex() == 1;
  q.sex = boy ? best::NameSex::kBoy : best::NameSex::kGirl;
  q.table = services_.table;
  if (w_.poolKind->currentIndex() == 1) {
    q.pool = HanziOf(ToGbk(w_.pool->text()));
    if (q.pool.empty()) return Error{"自定字库里没有汉字"_gbk, ErrorKind::kInvalidInput};
  }
  q.givenLength = w_.length->currentIndex() == 0 ? 1 : 2;
  q.top = static_cast<std::size_t>(w_.top->value());
  q.minScore = w_.minScore->value();
  for (int i = 0; i < 2; ++i)
    if (w_.wanted[i]->currentIndex() > 0) q.wanted[i] = ElementOfText(ToGbk(w_.wanted[i]->currentText()));
  q.ranking = w_.ranking->currentIndex() == 1 ? best::Ranking::kFavourable : best::Ranking::kBlend;
  q.avoid = HanziOf(ToGbk(w_.avoid->text()));
  q.include = HanziOf(ToGbk(w_.include->text()));
  q.includeAt = w_.includeAt->currentIndex();
  if (q.includeAt > q.givenLength) return Error{"单字名只有名第1字"_gbk, ErrorKind::kInvalidInput};
  q.noRepeatInitial = w_.noRepeatInitial->isChecked();
  q.noRepeatFinal = w_.noRepeatFinal->isChecked();
  q.noThreeSameTone = w_.noThreeTones->isChecked();
  q.tonePattern = w_.tonePattern->text().trimmed().toUpper().toStdString();
  q.maxStrokes = w_.maxStrokes->value();
  q.noHomophone = w_.noHomophone->isChecked();
  q.avoidCommon = w_.avoidCommon->isChecked();
  q.allowDoubled = w_.allowDoubled->isChecked();
  q.threads = services_.threads;

  if (w_.favourable->isChecked()) {
    const BirthTexts birth = window_.BirthEntry();
    const DateTime born = BirthMoment(birth);
    const auto rule = w_.ziHour->currentIndex() == 1 ? calendar::ZiHourRule::kDayMovesAtMidnight
                                                     : calendar::ZiHourRule::kDayMovesAt23;
    if (born == kNoDateTime) return Error{app::BirthProblem(birth), ErrorKind::kInvalidInput};
    auto chart = best::ChartForBirth(born, rule);
    if (!chart) return chart.failure();
    p.pillars = std::move(chart->pillarNames);
    p.reading = std::move(chart->reading);
    q.favourable = p.reading->favourable;
  }
  return p;
}

void BestNamesPage::ShowReading(const Prepared& prepared) {
  if (!prepared.reading) {
    w_.reading->clear();
    return;
  }
  const best::FavourableReading& r = *prepared.reading;
  QString text = U("八字：") + FromGbk(prepared.pillars) + U("（日主") + FromGbk(ElementText(r.dayMaster)) +
                 U("）  助 %1，耗 %2").arg(r.support).arg(r.against);
  // The counting steps four to a line, so the whole reasoning shows without scrolling.
  int counts = 0;
  for (const std::string& step : r.steps) {
    const bool count = step.find('+') != std::string::npos;
    text += count && counts % 4 != 0 ? QStringLiteral("    ") : QStringLiteral("\n");
    text += FromGbk(step);
    counts = count ? counts + 1 : 0;
  }
  w_.reading->setPlainText(text);
}

void BestNamesPage::RefreshReading() {
  if (!w_.favourable->isChecked()) {
    w_.reading->clear();
    return;
  }
  Result<Prepared> p = Prepare();
  if (p) {
    ShowReading(*p);
  } else {
    w_.reading->setPlainText(FromGbk(p.error()));
  }
}

void BestNamesPage::SetStatus(const QString& text, bool problem) {
  w_.status->setText(text);
  w_.status->setStyleSheet(problem ? QStringLiteral("color: #c00000;") : QString());
}

void BestNamesPage::Search() {
  Result<Prepared> prepared = Prepare();
  if (!prepared) {
    SetStatus(FromGbk(prepared.error()), true);
    return;
  }
  ShowReading(*prepared);

  // Replace whatever runs: its flag stops it, its run number keeps its rows out.
  if (cancel_) *cancel_ = true;
  if (fetcher_) fetcher_->Cancel();
  const unsigned run = ++run_;
  auto cancel = cancel_ = std::make_shared<std::atomic<bool>>(false);
  best::Query query = std::move(prepared->query);
  query.cancel = cancel.get();
  searching_ = true;
  w_.progress->show();
  SetStatus(U("正在搜索……"), false);

  const ThreeTalentsLookup* talents = services_.talents;
  auto work = [this, run, cancel, query = std::move(query), talents] {
    Result<std::vector<best::Found>> found = best::FindBest(query, *talents);
    if (cancel->load()) return;  // replaced: nobody wants these rows
    // The rows' facts are worked out here too, so the window thread only shows them.
    QList<QStringList> rows;
    if (found) {
      rows.reserve(static_cast<qsizetype>(found->size()));
      for (std::size_t i = 0; i < found->size() && !cancel->load(); ++i)
        rows.append(RowOf(static_cast<int>(i + 1), query.surname, (*found)[i]));
    }
    if (cancel->load()) return;
    QMetaObject::invokeMethod(
        this,
        [this, run, found = std::move(found), rows = std::move(rows), surname = query.surname] {
          Finished(run, found, rows, surname);
        },
        Qt::QueuedConnection);
  };
  if (services_.runInBackground) {
    services_.runInBackground(std::move(work));
    return;
  }
  if (worker_.joinable()) worker_.join();  // cancelled above, so it ends within a row of the pool
  worker_ = std::thread(std::move(work));
}

void BestNamesPage::Finished(unsigned run, const Result<std::vector<best::Found>>& found,
                             const QList<QStringList>& list, const std::string& surname) {
  if (run != run_) return;  // a newer search replaced this one
  searching_ = false;
  w_.progress->hide();
  RowsModel* rows = w_.results->Rows();
  rows->Clear();
  givens_.clear();
  listed_.clear();
  if (!found) {
    SetStatus(FromGbk(found.error()), true);
    emit searchFinished(-1);
    return;
  }
  rows->AppendRows(list);
  w_.results->scrollToTop();  // a new list is read from its first row
  for (const best::Found& f : *found) {
    givens_.push_back(f.given);
    listed_.push_back({surname + f.given, f.score});
  }
  SetStatus(found->empty() ? U("没有符合条件的名字，放宽条件再试")
                           : U("找到 %1 个名字。双击看评分，右键加入列表").arg(found->size()),
            false);
  emit searchFinished(static_cast<int>(found->size()));
  RequestSources();
}

void BestNamesPage::RequestSources() {
  RowsModel* rows = w_.results->Rows();
  if (!services_.sourceLines || givens_.empty()) {
    for (int r = 0; r < rows->rowCount(); ++r) rows->SetText(r, kColumnSource, U("?"));
    emit sourcesArrived();
    return;
  }
  // A fetcher per search: the one before, if still asking, delivers nothing more.
  delete fetcher_;
  fetcher_ = new SourceLineFetcher(services_.sourceLines(), this);
  sourcesPending_ = givens_.size();
  fetcher_->Request(givens_, [this](const std::string& given, const NameOrigin& origin) {
    const OriginKind kind = OriginKindOf(origin);
    const QString cell = kind == OriginKind::kUnknown   ? U("?")
                         : kind == OriginKind::kSource  ? U("有")
                         : kind == OriginKind::kNone    ? U("无")
                                                        : U("字出");
    for (std::size_t r = 0; r < givens_.size(); ++r)
      if (givens_[r] == given) w_.results->Rows()->SetText(static_cast<int>(r), kColumnSource, cell);
    ApplySourceFilter();
    if (sourcesPending_ > 0 && --sourcesPending_ == 0) emit sourcesArrived();
  });
}

void BestNamesPage::ApplySourceFilter() {
  // Only a known "no 出处" (no line, or only lines of its characters one by one) hides a row: one
  // still asking, or unanswered, stays in sight.
  const bool only = w_.sourceOnly->isChecked();
  int shown = 0;
  for (int r = 0; r < w_.results->RowCount(); ++r) {
    const QString cell = w_.results->Text(r, kColumnSource);
    const bool hide = only && (cell == U("无") || cell == U("字出"));
    w_.results->setRowHidden(r, {}, hide);
    // Ranks count the rows in sight, so they run 1, 2, 3 … with no gaps.
    if (!hide) w_.results->Rows()->SetText(r, 0, QString::number(++shown));
  }
  const int hidden = w_.results->RowCount() - shown;
  if (w_.results->RowCount() > 0 && !searching_)
    SetStatus(hidden == 0 ? U("找到 %1 个名字。双击看评分，右键加入列表").arg(shown)
                          : U("找到 %1 个有出处的名字（%2 个没有出处，已隐藏）。双击看评分，右键加入列表")
                                .arg(shown)
                                .arg(hidden),
              false);
}

std::optional<ResultRow> BestNamesPage::SelectedRow() const {
  const int row = w_.results->SelectedRow();
  if (row < 0 || row >= static_cast<int>(listed_.size())) return std::nullopt;
  return listed_[static_cast<std::size_t>(row)];
}

void BestNamesPage::Say(const char* utf8) {
  if (window_.Context().ask)
    window_.Context().ask({Utf8ToGbk(utf8), "", app::BoxIcon::kInformation, app::BoxButtons::kOk});
}

void BestNamesPage::CommandScore() {
  const std::optional<ResultRow> row = SelectedRow();
  if (!row) return;
  // A report for a date that does not exist would be a report for no date at all.
  if (!window_.Accept(app::BirthProblem(window_.BirthEntry()))) return;
  const std::optional<ReportRequest> request = MakeReportRequest(row->name, row->score, window_.BirthEntry());
  if (services_.openReport)
    services_.openReport(request, false);
  else
    OpenScoreReport(&window_, request, services_.report, false);
}

void BestNamesPage::CommandCopy() {
  const std::optional<ResultRow> row = SelectedRow();
  if (!row) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString wanted = FromGbk(row->name);
  clipboard->setText(wanted);
  if (clipboard->text() == wanted) Say("复制成功");
}

void BestNamesPage::CommandAddToPickList() {
  const std::optional<ResultRow> row = SelectedRow();
  if (!row) {
    Say("请先选择一个名字");
    return;
  }
  if (auto line = PickListLine(*row, *services_.seen)) {
    AppendStyledLine(window_.Widgets().naming.pickList, *line);
    SetStatus(U("已加入“宝宝取名”页的选名列表：") + FromGbk(row->name), false);
  } else {
    SetStatus(U("选名列表里已有此名：") + FromGbk(row->name), false);
  }
}

void BestNamesPage::CommandAddToFavourites() {
  const std::optional<ResultRow> row = SelectedRow();
  if (!row) {
    Say("请先选择一个名字");
    return;
  }
  Say(AddOutcomeMessage(services_.favourites ? AddFavouriteOnce(*services_.favourites, row->name)
                                               : Result<AddOutcome>(NoFavouritesTable()))
          .c_str());
}

BestNamesPage* InstallBestNamesPage(NameWorkbench& window, BestServices services) {
  return new BestNamesPage(window, std::move(services));
}

}  // namespace nw::ui
