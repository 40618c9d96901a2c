#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "app/modes_ui/box_text.h"
#include "app/modes_ui/modes.h"
#include "app/ui/busy_popup.h"
#include "app/ui/name_workbench.h"
#include "app/ui/pages/pages.h"
#include "app/ui/report_list.h"
#include "generation/candidates.h"
#include "generation/combination.h"
#include "net/search_address.h"
#include "text/config.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::ui {
namespace {

// The hidden element boxes 编辑框金 … 编辑框土 as ElementSets.
class BoxElementSets : public ElementSets {
 public:
  explicit BoxElementSets(const std::array<QPlainTextEdit*, kElementCount>& boxes) {
    for (int e = 0; e < kElementCount; ++e) boxes_[e] = boxes[static_cast<std::size_t>(e)];
  }
  std::string Text(int element) const override { return ToGbk(boxes_[element]->toPlainText()); }
  void Append(int element, std::string_view characters) override {
    QPlainTextEdit* box = boxes_[element];
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(FromGbk(characters));
  }

 private:
  QPlainTextEdit* boxes_[kElementCount] = {};
};

// Keeps a label over the whole viewport of a list.
class FitToViewport : public QObject {
 public:
  FitToViewport(QWidget* viewport, QLabel* label) : QObject(label), label_(label) {
    viewport->installEventFilter(this);
    label->setGeometry(viewport->rect());
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) label_->setGeometry(static_cast<QWidget*>(watched)->rect());
    return false;
  }

 private:
  QLabel* label_;
};

}  // namespace

PoetryMode::PoetryMode(NameWorkbench& window, ModesServices services)
    : QObject(&window),
      window_(window),
      services_(std::move(services)),
      poets_(window.Widgets().poetry.poets),
      titles_(window.Widgets().poetry.titles),
      names_(window.Widgets().poetry.results),
      poem_(window.Widgets().poetry.poem),
      buffer_(window.Widgets().poetryScratch),
      progress_(window.Widgets().poetry.progress),
      generate_(window.Widgets().strip.generate),
      filler_(new RowFiller(names_, services_.rowOf, this)) {
  // Said in the poet list when a dynasty gives no poet: the library has no poems of some
  // dynasties, and without the service every list is empty.
  noPoets_ = new QLabel(QString::fromUtf8("此朝代暂无可选诗人"), poets_->viewport());
  noPoets_->setObjectName(QStringLiteral("poetListNote"));
  noPoets_->setAlignment(Qt::AlignCenter);
  noPoets_->setWordWrap(true);
  noPoets_->setAttribute(Qt::WA_TransparentForMouseEvents);
  noPoets_->hide();
  new FitToViewport(poets_->viewport(), noPoets_);
}

Result<std::string> PoetryMode::Select(std::string_view table, std::string_view columns,
                                       std::string_view condition) const {
  if (!services_.select) return std::string();
  return services_.select(table, columns, condition);
}

void PoetryMode::ShowFailure(const std::string& reason) {
  if (window_.Context().ask)
    window_.Context().ask({reason, "出错"_gbk, app::BoxIcon::kError, app::BoxButtons::kOk});
}

void PoetryMode::Busy(const std::function<void()>& work) {
  QPointer<BusyPopup> popup = BusyPopup::Open(services_.busyPeriod);
  if (popup) window_.hide();
  work();
  BusyPopup::Dismiss(popup);
  window_.show();
}

void PoetryMode::FillPoets(int dynastyNumber) {
  dynasty_ = std::to_string(dynastyNumber);
  poets_->Rows()->Clear();
  noPoets_->hide();
  Result<std::vector<PoetRow>> rows = std::vector<PoetRow>{};
  const RemoteSelect select = [this](auto t, auto c, auto w) { return Select(t, c, w); };
  Busy([&] { rows = FetchPoets(select, dynasty_); });
  if (!rows) ShowFailure(rows.error());
  QList<QStringList> shown;
  for (const PoetRow& r : rows.value_or({})) shown.append({FromGbk(r.id), FromGbk(r.name)});
  poets_->Rows()->AppendRows(shown);
  noPoets_->setVisible(rows.ok() && shown.isEmpty());  // a failed query is told in a box instead
}

void PoetryMode::FillTitles() {
  titles_->Rows()->Clear();
  const std::string poet = ToGbk(poets_->Text(poets_->SelectedRow(), 0));
  Result<std::vector<std::string>> found = std::vector<std::string>{};
  const RemoteSelect select = [this](auto t, auto c, auto w) { return Select(t, c, w); };
  Busy([&] { found = FetchTitles(select, dynasty_, poet); });
  if (!found) ShowFailure(found.error());
  const std::vector<std::string> titles = found.value_or({});
  titlesDynasty_ = dynasty_;
  titlesPoet_ = poet;
  QList<QStringList> shown;
  for (std::size_t k = 0; k < titles.size(); ++k) shown.append({QString::number(k + 1), FromGbk(titles[k])});
  titles_->Rows()->AppendRows(shown);
}

void PoetryMode::ShowPoem() {
  const int row = titles_->SelectedRow();
  const QString title = titles_->Text(row, 1);
  // The same title may stand more than once in one poet's list; the choice is the n-th of them.
  int occurrence = 0;
  for (int r = 0; r < row; ++r)
    if (titles_->Text(r, 1) == title) ++occurrence;
  const RemoteSelect select = [this](auto t, auto c, auto w) { return Select(t, c, w); };
  std::string failure;
  Busy([&] {
    poem_->clear();
    if (row < 0) return;
    const auto content = FetchPoemContent(select, titlesDynasty_, titlesPoet_, ToGbk(title), occurrence);
    if (content)
      SetBoxText(poem_, PoemBoxText(*content));
    else
      failure = content.error();
  });
  // Told once the window is back, never written into the poem box names are drawn from.
  if (!failure.empty()) ShowFailure(failure);
}

void PoetryMode::GeneratePoemNames() {
  names_->Rows()->Clear();
  buffer_->clear();
  window_.UseSurname(window_.Settings().ReadSurname());
  BoxElementSets sets(window_.Widgets().elementBoxes);
  // Collected first, so each element box takes one insertion per run.
  MemoryElementSets collected;
  FillElementSets(BoxText(poem_), collected);
  for (int e = 0; e < kElementCount; ++e)
    if (!collected.Text(e).empty()) sets.Append(e, collected.Text(e));
  std::vector<std::string> texts;
  for (int e = 0; e < kElementCount; ++e) texts.push_back(sets.Text(e));
  const std::string buffer =
      PairNamesBuffer(window_.State().CurrentSurname(), PoemCharacterPool(texts), true);

  generate_->setEnabled(false);
  QPointer<QProgressBar> progress = progress_;
  QPointer<QPushButton> generate = generate_;
  filler_->Start(
      BufferLines(buffer),
      [progress](int rowsIn) {
        // The bar's range is 0 to 100; past it the bar stays full.
        if (progress) progress->setValue(std::min(rowsIn, progress->maximum()));
      },
      [generate] {
        if (generate) generate->setEnabled(true);
      });
}

void PoetryMode::SearchName() {
  const std::string name = ToGbk(names_->Text(names_->SelectedRow(), 1));
  const std::string base =
      services_.searchBase.empty() ? config::Value("NW_SEARCH_ADDRESS") : services_.searchBase;
  const std::string address = net::SearchAddress(base, name);
  if (address.empty() || !window_.Context().openAddress || window_.Context().openAddress(address)) return;
  // Without a browser the press would show nothing at all: give the address to copy instead.
  if (window_.Context().ask)
    window_.Context().ask({"没有找到可以打开网页的浏览器，请手动访问："_gbk + address, "百度搜一下"_gbk,
                           app::BoxIcon::kInformation, app::BoxButtons::kOk});
}

Modes InstallModes(NameWorkbench& window, ModesServices services) {
  Modes modes;
  modes.combination = new CombinationMode(window, services.rowOf);
  auto* poetry = new PoetryMode(window, std::move(services));
  modes.poetry = poetry;

  const PoetryPageWidgets& page = window.Widgets().poetry;
  for (int n = 1; n <= kDynastyCount; ++n)
    QObject::connect(page.dynasties[static_cast<std::size_t>(n - 1)], &QPushButton::clicked, poetry,
                     [poetry, n] { poetry->FillPoets(n); });
  QObject::connect(page.poets, &QAbstractItemView::doubleClicked, poetry, [poetry] { poetry->FillTitles(); });
  QObject::connect(page.titles, &QAbstractItemView::doubleClicked, poetry, [poetry] { poetry->ShowPoem(); });
  QObject::connect(page.search, &QPushButton::clicked, poetry, [poetry] { poetry->SearchName(); });
  // 收藏所选 (按钮3) is wired with the favourites, by the naming features.
  return modes;
}

std::vector<std::array<std::string, 8>> PoetryListRows(const NameWorkbench& window) {
  std::vector<std::array<std::string, 8>> rows;
  const ReportList* list = window.Widgets().poetry.results;
  if (!list) return rows;
  rows.reserve(static_cast<std::size_t>(list->RowCount()));
  for (int r = 0; r < list->RowCount(); ++r) {
    std::array<std::string, 8> row;
    for (int c = 0; c < 8; ++c) row[static_cast<std::size_t>(c)] = ToGbk(list->Text(r, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace nw::ui
