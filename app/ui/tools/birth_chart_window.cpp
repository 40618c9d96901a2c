#include "app/ui/tools/birth_chart_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/ui/name_workbench.h"
#include "app/ui/pictures.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"

namespace nw::ui {
namespace {

constexpr int kWidth = 430;
constexpr int kHeight = 301;
constexpr int kRowHeight = 13;  // seven rows in the 96-pixel list

QString Crlf(const std::string& gbk) {
  // The texts carry CR LF line breaks; the edit boxes want plain new lines.
  return FromGbk(gbk).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

BirthChartWindow::BirthChartWindow(const tools::BirthTexts& birth, QWidget* parent, calendar::ZiHourRule rule)
    : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("BirthChartWindow"));
  setWindowTitle(U("生辰八字"));
  setWindowIcon(ProgramIcon());
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 6, 8, 8);
  v->setSpacing(6);

  QGroupBox* analysis = MakeGroup("分组框2", "五行分析");
  auto* top = new QHBoxLayout(analysis);
  top->setContentsMargins(8, 4, 8, 6);
  QPlainTextEdit* text = MakeMultiEdit("编辑框_分析", {}, true);
  text->setFixedSize(296, 96);
  auto* elements = new QListWidget;
  elements->setObjectName(U("列表框_五行"));
  elements->setSelectionMode(QAbstractItemView::SingleSelection);
  elements->setFixedSize(96, 96);
  // All seven rows fit the box without scrolling: a slightly smaller face, rows of kRowHeight.
  QFont small = elements->font();
  small.setPixelSize(11);
  elements->setFont(small);
  top->addWidget(text);
  top->addWidget(elements);
  v->addWidget(analysis);

  QGroupBox* naming = MakeGroup("分组框3", "姓名分析");
  auto* bottom = new QVBoxLayout(naming);
  bottom->setContentsMargins(8, 4, 8, 6);
  bottom->setSpacing(3);
  QLabel* missing = MakeLabel("", "标签_五行");
  missing->setFixedSize(392, 20);
  missing->hide();
  QPlainTextEdit* advice = MakeMultiEdit("编辑框_姓", {}, true);
  advice->setFixedSize(392, 80);
  bottom->addWidget(missing);
  bottom->addWidget(advice);
  v->addWidget(naming);
  v->addStretch(1);
  analysis_ = text;
  advice_ = advice;
  elements_ = elements;
  missing_ = missing;

  worker_ = std::thread([this, birth, rule] {
    tools::BirthChartView view = tools::AnalyseBirthChart(birth, rule);
    QMetaObject::invokeMethod(
        this, [this, view = std::move(view)] { Show(view); }, Qt::QueuedConnection);
  });
}

BirthChartWindow::~BirthChartWindow() {
  // The result posted to a window that is gone is dropped with it.
  if (worker_.joinable()) worker_.join();
}

void BirthChartWindow::Show(const tools::BirthChartView& view) {
  analysis_->setPlainText(Crlf(view.analysis));
  advice_->setPlainText(Crlf(view.advice));
  QListWidget* list = elements_;
  list->clear();
  for (const std::string& row : view.elementRows) {
    auto* item = new QListWidgetItem(FromGbk(row), list);
    item->setSizeHint(QSize(0, kRowHeight));
  }
  if (view.selectedRow >= 0) list->setCurrentRow(view.selectedRow);
  missing_->setText(FromGbk(view.missingCaption));
  missing_->setVisible(view.missingShown);
  emit analysed();
}

tools::BirthTexts BirthTextsOf(const NameWorkbench& window) {
  const auto& boxes = window.Widgets().strip.birth;  // year, month, day, hour, minute
  auto text = [&boxes](int i) { return ToGbk(boxes[i]->currentText()); };
  return {text(0), text(1), text(2), text(3), text(4)};
}

BirthChartWindow* OpenBirthChartWindow(NameWorkbench& window) {
  auto* chart = new BirthChartWindow(BirthTextsOf(window), &window, window.Settings().ReadZiHourRule());
  PlaceOver(chart, &window);
  chart->show();
  return chart;
}

}  // namespace nw::ui
