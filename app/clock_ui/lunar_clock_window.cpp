#include "app/clock_ui/lunar_clock_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "app/clock_ui/lunar_calendar_widget.h"
#include "app/clock_ui/world_time.h"
#include "app/ui/ui_text.h"
#include "text/gbk.h"

namespace nw::tools {
namespace {

using ui::FromGbk;
using ui::ToGbk;
using ui::U;

template <class T>
T* Named(T* w, const char* name) {
  w->setObjectName(U(name));
  return w;
}
QLabel* Label(QWidget* parent, const char* text, QRect r, const char* name = nullptr) {
  auto* l = new QLabel(U(text), parent);
  if (name) l->setObjectName(U(name));
  l->setGeometry(r);
  return l;
}
QLineEdit* Edit(QWidget* parent, const char* name, QRect r) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setGeometry(r);
  return e;
}
QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect r) {
  auto* b = Named(new QPushButton(U(caption), parent), name);
  b->setGeometry(r);
  return b;
}

QString ReadText(const char* resource) {
  QFile f(U(resource));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const char* const kWeekDays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

QString TimeText(const DateTime& t) { return FromGbk(DateTimeText(t)); }

QString PillarsText(const DateTime& t) {
  const auto found = calendar::GetFourPillars(t);
  if (!found || found->year.empty()) return {};
  const calendar::FourPillars& p = *found;
  return FromGbk(p.year + " " + p.month + " " + p.day + " " + p.hour);
}

// The dial: a face with minute and hour marks and the four quarter numbers, drawn once.
QPixmap DialPicture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(size / 2.0, size / 2.0);
  const double r = size / 2.0 - 3;
  p.setPen(QPen(QColor(90, 90, 90), 2));
  p.setBrush(QColor(250, 248, 240));
  p.drawEllipse(c, r, r);
  for (int i = 0; i < 60; ++i) {
    const double a = i * 6 * M_PI / 180;
    const bool hour = i % 5 == 0;
    const double inner = r - (hour ? 10 : 5);
    p.setPen(QPen(QColor(60, 60, 60), hour ? 2.5 : 1));
    p.drawLine(c + QPointF(inner * std::cos(a), inner * std::sin(a)),
               c + QPointF((r - 2) * std::cos(a), (r - 2) * std::sin(a)));
  }
  QFont f = p.font();
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(40, 40, 40));
  const std::pair<int, double> numbers[] = {{12, -90}, {3, 0}, {6, 90}, {9, 180}};
  for (auto [n, deg] : numbers) {
    const double a = deg * M_PI / 180;
    const QPointF at = c + QPointF((r - 21) * std::cos(a), (r - 21) * std::sin(a));
    p.drawText(QRectF(at.x() - 12, at.y() - 9, 24, 18), Qt::AlignCenter, QString::number(n));
  }
  return pm;
}

// 画板1: the dial as background, the hands drawn over it.
class ClockCanvas : public QWidget {
 public:
  explicit ClockCanvas(const ClockHands& hands, QWidget* parent) : QWidget(parent), hands_(hands) {
    setObjectName(U("画板1"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (dial_.size() != size()) dial_ = DialPicture(std::min(width(), height()));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, dial_);
    const double cx = width() / 2.0, cy = height() / 2.0;
    auto line = [&](const Hand& h, QColor color, int width) {
      p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(cx, cy),
                 QPointF(cx + h.length * std::cos(h.angle), cy + h.length * std::sin(h.angle)));
    };
    line(hands_.hour, Qt::black, 3);
    line(hands_.minute, Qt::black, 2);
    line(hands_.second, QColor(255, 128, 0), 1);
    line({hands_.second.angle + M_PI, hands_.tailLength}, QColor(255, 128, 0), 1);
    p.setPen(QColor(192, 192, 192));
    p.setBrush(QColor(96, 96, 96));
    p.drawEllipse(QRectF(cx - 3, cy - 3, 6, 6));
  }

 private:
  const ClockHands& hands_;
  QPixmap dial_;
};

// A task sentence: the label keeps its text exactly, and the boxes sit on its blank runs, each
// run drawn as wide as its box so a whole date-time text shows.
class SentenceLabel : public QLabel {
 public:
  SentenceLabel(const char* text, QRect r, QWidget* parent) : QLabel(U(text), parent) { setGeometry(r); }
  void Lay(std::vector<std::pair<QWidget*, int>> boxes) {
    boxes_ = std::move(boxes);
    for (auto& b : boxes_) b.first->setParent(parentWidget());
    Relayout();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().windowText().color());
    for (const auto& [x, piece] : pieces_)
      p.drawText(QRectF(x, 0, width(), height()), Qt::AlignVCenter, piece);
  }
  void showEvent(QShowEvent* e) override {
    Relayout();
    QLabel::showEvent(e);
  }

 private:
  void Relayout() {
    ensurePolished();
    const QFontMetricsF fm(font());
    const QString text = this->text();
    pieces_.clear();
    double x = 0;
    std::size_t box = 0;
    for (int i = 0; i < text.size();) {
      int j = i;
      const bool blank = text[i] == u' ';
      while (j < text.size() && (text[j] == u' ') == blank) ++j;
      if (blank && box < boxes_.size()) {
        auto [w, width] = boxes_[box++];
        w->setGeometry(this->x() + static_cast<int>(x), this->y(), width, height());
        w->raise();
        x += width + 2;
      } else {
        pieces_.push_back({x, text.mid(i, j - i)});
        x += fm.horizontalAdvance(text.mid(i, j - i));
      }
      i = j;
    }
    resize(static_cast<int>(x) + 2, height());
    update();
  }
  std::vector<std::pair<QWidget*, int>> boxes_;
  std::vector<std::pair<double, QString>> pieces_;
};

int& ProgramReminderCount() {
  static int count = 0;  // for the program's run, across openings of the window
  return count;
}

QPointer<LunarClockWindow>& OpenWindow() {
  static QPointer<LunarClockWindow> w;
  return w;
}

}  // namespace

LunarClockDeps DefaultLunarClockDeps() {
  LunarClockDeps d;
  d.now = [] { return QDateTime::currentDateTime(); };
  d.system = platform::MakeSystemdActions();
  d.inform = [](const QString& text, const QString& title) {
    QMessageBox::information(nullptr, title, text);
  };
  d.warn = [](const QString& text, const QString& title) { QMessageBox::warning(nullptr, title, text); };
  return d;
}

LunarClockWindow::LunarClockWindow(LunarClockDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window), deps_(std::move(deps)) {
  setObjectName(U("LunarClockWindow"));
  setWindowTitle(U("农历时钟工具"));
  resize(433, 393);
  tasks_.RestoreReminders(ProgramReminderCount());

  tabs_ = Named(new QTabWidget(this), "万年历选择夹");
  tabs_->move(7, 7);
  tabs_->addTab(BuildLunarPage(), U("农历"));
  tabs_->addTab(BuildGregorianPage(), U("公历"));
  tabs_->addTab(BuildCardPage(), U("日历牌"));
  tabs_->addTab(BuildTimePage(), U("时间"));
  tabs_->addTab(BuildTasksPage(), U("事务"));
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) { PageChanged(page); });

  clockTimer_ = Named(new QTimer(this), "时钟1");
  clockTimer_->setInterval(1000);
  connect(clockTimer_, &QTimer::timeout, this, [this] { Tick(); });
  cardTimer_ = Named(new QTimer(this), "时钟2");
  cardTimer_->setInterval(60000);
  connect(cardTimer_, &QTimer::timeout, this, [this] { RefreshCard(); });

  // Opening: the calendars and converters at now, the task boxes at their starting times.
  const DateTime now = Now();
  const QDate today(now.year, now.month, now.day);
  ui_.lunarCalendar->setSelectedDate(today);
  ui_.gregorianDate->setDate(today);
  ui_.newDate->setDate(today);
  ui_.lunarDate->setDate(today);
  const int clock[3] = {now.hour, now.minute, now.second};
  for (int i = 0; i < 3; ++i) {
    ui_.gregorianTime[i]->setText(QString::number(clock[i]));
    ui_.lunarTime[i]->setText(QString::number(clock[i]));
  }
  ui_.taskTimes[0]->setText(TimeText(now));
  ui_.taskTimes[3]->setText(TimeText(now));
  ui_.taskTimes[1]->setText(TimeText(AddSeconds(now, 60 * 60)));
  ui_.taskTimes[2]->setText(TimeText(AddSeconds(now, 10 * 60)));
  ConvertGregorian();
  ConvertLunar();
  PageChanged(tabs_->currentIndex());
  RefreshCard();
  clockRunning_ = true;
  Tick();
  clockTimer_->start();
  cardTimer_->start();
}

LunarClockWindow::~LunarClockWindow() { ProgramReminderCount() = tasks_.remindersGiven(); }

DateTime LunarClockWindow::Now() const { return WallTime(deps_.now()); }

QWidget* LunarClockWindow::BuildLunarPage() {
  auto* page = new QWidget;
  auto* cal = Named(new LunarCalendarWidget(page), "农历月历1");
  cal->setGeometry(2, 2, 370, 252);
  auto* note = Named(new QPlainTextEdit(page), "编辑框农历");
  note->setGeometry(cal->geometry());
  note->setReadOnly(true);
  note->setPlainText(ReadText(":/texts/lunar_calendar_note.txt"));
  note->moveCursor(QTextCursor::Start);
  note->hide();
  ui_.lunarCalendar = cal;
  ui_.lunarNote = note;
  auto* explain = Button(page, "按钮公历说明", "农历说明", {2, 260, 80, 26});
  auto* gregorian = Named(new QRadioButton(U("公历视图"), page), "单选框1");
  gregorian->setGeometry(96, 262, 84, 22);
  auto* lunar = Named(new QRadioButton(U("农历视图"), page), "单选框2");
  lunar->setGeometry(184, 262, 84, 22);
  lunar->setChecked(true);
  auto* today = Button(page, "按钮2", "今天", {292, 260, 76, 26});
  connect(explain, &QPushButton::clicked, this, [cal, note] {
    note->setVisible(!note->isVisible());
    cal->setVisible(!note->isVisible());
  });
  connect(gregorian, &QRadioButton::toggled, this, [cal](bool on) { cal->setLunarView(!on); });
  connect(today, &QPushButton::clicked, this, [this, cal, note] {
    note->hide();  // today is shown on the calendar, as on the Gregorian page
    cal->show();
    const DateTime n = Now();
    cal->setSelectedDate(QDate(n.year, n.month, n.day));
  });
  return page;
}

QWidget* LunarClockWindow::BuildGregorianPage() {
  auto* page = new QWidget;
  auto* cal = Named(new QCalendarWidget(page), "月历1");
  cal->setGeometry(2, 28, 277, 140);
  cal->setNavigationBarVisible(false);
  cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // The year box and the month list stand in for the calendar's own header.
  auto* year = Edit(page, "编辑框1", {2, 2, 70, 22});
  QStringList months;
  for (const char* m :
       {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"})
    months << U(m);
  auto* month = Named(new QComboBox(page), "组合框2");
  month->addItems(months);
  month->setGeometry(78, 2, 90, 22);
  auto sync = [cal, year, month] {
    year->setText(QString::number(cal->yearShown()));
    const QSignalBlocker b(month);
    month->setCurrentIndex(cal->monthShown() - 1);
  };
  connect(cal, &QCalendarWidget::currentPageChanged, this, sync);
  connect(year, &QLineEdit::editingFinished, this, [cal, year] {
    bool ok = false;
    const int y = year->text().toInt(&ok);
    if (ok && y >= 100 && y <= 9999) cal->setCurrentPage(y, cal->monthShown());
  });
  connect(month, &QComboBox::currentIndexChanged, this,
          [cal](int i) { cal->setCurrentPage(cal->yearShown(), i + 1); });
  sync();
  auto* note = Named(new QPlainTextEdit(page), "编辑框公历");
  note->setGeometry(2, 2, 277, 166);
  note->setReadOnly(true);
  note->setPlainText(ReadText(":/texts/gregorian_calendar_note.txt"));
  note->moveCursor(QTextCursor::Start);
  note->hide();
  ui_.gregorianCalendar = cal;
  ui_.yearBox = year;
  ui_.monthBox = month;
  ui_.gregorianNote = note;
  auto* explain = Button(page, "按钮4", "公历说明", {2, 170, 80, 24});
  auto* today = Button(page, "按钮5", "今天", {200, 170, 76, 24});
  connect(explain, &QPushButton::clicked, this, [this, cal, note, year, month] {
    note->setVisible(!note->isVisible());
    cal->setVisible(!note->isVisible());
    year->setVisible(!note->isVisible());
    month->setVisible(!note->isVisible());
    const DateTime n = Now();
    ui_.cardLabels[0]->setText(U("公元") + QString::number(n.year) + U("年") + QString::number(n.month) +
                               U("月"));
  });
  connect(today, &QPushButton::clicked, this, [this, cal, note, year, month] {
    note->hide();
    cal->show();
    year->show();
    month->show();
    const DateTime n = Now();
    cal->setSelectedDate(QDate(n.year, n.month, n.day));
    cal->setCurrentPage(n.year, n.month);
  });
  return page;
}

QWidget* LunarClockWindow::BuildCardPage() {
  auto* page = new QWidget;
  auto* background = Named(new QPushButton(page), "图片按钮1");  // the page's picture button
  background->setGeometry(0, 0, 246, 264);
  background->setFlat(true);
  background->setFocusPolicy(Qt::NoFocus);
  background->setStyleSheet(
      U("background: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #f3e6c8,stop:1 #d9c08f);"
        "border: none;"));
  auto* refresh = Button(page, "按钮10", "刷新 ", {8, 6, 72, 24});
  auto* pillars = Button(page, "按钮8", "四柱 ", {86, 6, 72, 24});
  auto* terms = Button(page, "按钮7", "节气 ", {164, 6, 72, 24});
  const QRect area(21, 38, 202, 217);

  auto* card = Named(new QFrame(page), "图片框4");
  card->setGeometry(area);
  card->setStyleSheet(U("#图片框4 { background: #fffdf6; border: 1px solid #b08850; }"));
  auto cardLabel = [card](const char* name, QRect r, int px, bool bold) {
    auto* l = Named(new QLabel(card), name);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    return l;
  };
  ui_.card = card;
  ui_.cardLabels = {cardLabel("透明标签1", {0, 6, 202, 22}, 14, true),
                    cardLabel("透明标签2", {0, 30, 202, 72}, 64, true),
                    cardLabel("透明标签3", {0, 104, 202, 22}, 14, false),
                    cardLabel("透明标签4", {0, 128, 202, 20}, 13, false),
                    cardLabel("透明标签5", {0, 150, 202, 22}, 13, false),
                    cardLabel("透明标签6", {0, 174, 202, 38}, 13, false)};

  auto* panel = Named(new QFrame(page), "图片框5");
  panel->setGeometry(area);
  panel->setStyleSheet(U("#图片框5 { background: #fffdf6; border: 1px solid #b08850; }"));
  Label(panel, "公历日期:", {4, 4, 62, 20});
  auto* date = Named(new QDateEdit(panel), "公历日期框");
  date->setGeometry(66, 4, 132, 20);
  date->setDisplayFormat(U("yyyy年M月d日"));
  date->setDateRange(QDate(1901, 1, 1), QDate(2048, 12, 31));
  Label(panel, "公历时间:", {4, 27, 62, 20});
  ui_.gregorianTime = {Edit(panel, "公历时编辑框", {66, 27, 40, 20}),
                       Edit(panel, "公历分编辑框", {112, 27, 40, 20}),
                       Edit(panel, "公历秒编辑框", {158, 27, 40, 20})};
  Label(panel, "公历换算四柱为:", {4, 50, 194, 18});
  ui_.gregorianPillars = Edit(panel, "公历柱编辑框", {4, 68, 194, 20});
  ui_.gregorianPillars->setReadOnly(true);
  ui_.lunarDateCaption = Label(panel, "农历日期:", {4, 96, 194, 18}, "透明标签11");
  auto* lunarDate = Named(new LunarDateBox(panel), "农历日期框1");
  lunarDate->setGeometry(4, 114, 194, 22);
  Label(panel, "农历时间:", {4, 140, 62, 20});
  ui_.lunarTime = {Edit(panel, "公历时1", {66, 140, 40, 20}), Edit(panel, "公历分1", {112, 140, 40, 20}),
                   Edit(panel, "公历秒1", {158, 140, 40, 20})};
  Label(panel, "农历换算四柱为:", {4, 164, 194, 18});
  ui_.lunarPillars = Edit(panel, "立春编辑框3", {4, 182, 194, 20});
  ui_.lunarPillars->setReadOnly(true);
  panel->hide();

  auto* list = Named(new QListWidget(page), "选择列表框1");
  list->setGeometry(area);
  list->hide();
  ui_.converters = panel;
  ui_.gregorianDate = date;
  ui_.lunarDate = lunarDate;
  ui_.terms = list;

  connect(date, &QDateEdit::dateChanged, this, [this] { ConvertGregorian(); });
  for (QLineEdit* box : ui_.gregorianTime)
    connect(box, &QLineEdit::textChanged, this, [this] { ConvertGregorian(); });
  lunarDate->onChanged = [this] { ConvertLunar(); };
  for (QLineEdit* box : ui_.lunarTime)
    connect(box, &QLineEdit::textChanged, this, [this] { ConvertLunar(); });

  connect(refresh, &QPushButton::clicked, this, [card, panel, list] {
    card->show();
    panel->hide();
    list->hide();
  });
  connect(pillars, &QPushButton::clicked, this, [this, card, panel, list] {
    const bool showPanel = !panel->isVisible();
    panel->setVisible(showPanel);
    card->setVisible(!showPanel);
    if (showPanel) list->hide();
    if (const auto l = ui_.lunarCalendar->selectedLunar())
      ui_.lunarDateCaption->setText(U("农历日期:") + QString::number(l->year) + U("年") +
                                    QString::number(l->month) + U("月") + QString::number(l->day) + U("日"));
    ConvertGregorian();
    ConvertLunar();
  });
  connect(terms, &QPushButton::clicked, this, [this] { ShowTerms(); });
  return page;
}

QWidget* LunarClockWindow::BuildTimePage() {
  auto* page = new QWidget;
  auto* canvas = new ClockCanvas(hands_, page);
  canvas->setGeometry(4, 4, 160, 160);
  ui_.canvas = canvas;
  auto* zones = Named(new QComboBox(page), "组合框1");
  zones->setEditable(true);
  zones->addItems(ReadText(":/texts/time_zones.txt").split(u'\n', Qt::SkipEmptyParts));
  zones->setGeometry(172, 4, 226, 22);
  zones->setCurrentText(U("(GMT+08:00)北京，重庆，香港特别行政区，乌鲁木齐"));
  auto* group = Named(new QGroupBox(U("世界时间"), page), "分组框2");
  group->setGeometry(172, 30, 226, 136);
  const std::pair<const char*, const char*> rows[] = {{"中国北京标准时间:", "标签5"},
                                                      {"英国伦敦标准时间:", "标签6"},
                                                      {"西雅图标准时间:", "标签7"},
                                                      {"美国纽约标准时间:", "标签10"}};
  for (int i = 0; i < 4; ++i) {
    Label(group, rows[i].first, {8, 18 + 29 * i, 210, 14});
    ui_.worldTimes[i] = Label(group, "", {8, 32 + 29 * i, 216, 14}, rows[i].second);
  }
  auto* change = Button(page, "按钮11", "修改时间", {4, 174, 84, 24});
  auto* cancel = Button(page, "按钮1", "取消时间修改", {94, 174, 100, 24});
  auto* confirm = Button(page, "按钮9", "确认时间修改", {200, 174, 100, 24});
  Label(page, "修改公历日期:", {4, 206, 92, 22});
  auto* date = Named(new QDateEdit(page), "公历日期框1");
  date->setGeometry(98, 206, 130, 22);
  date->setDisplayFormat(U("yyyy年M月d日"));
  Label(page, "公历时间:", {4, 234, 92, 22});
  QLineEdit* boxes[3] = {Edit(page, "公历时编辑框1", {98, 234, 38, 22}),
                         Edit(page, "公历分编辑框1", {142, 234, 38, 22}),
                         Edit(page, "公历秒编辑框1", {186, 234, 38, 22})};
  for (auto* b : boxes) b->setReadOnly(true);
  ui_.change = change;
  ui_.cancel = cancel;
  ui_.confirm = confirm;
  ui_.newDate = date;
  ui_.newTime = {boxes[0], boxes[1], boxes[2]};
  auto* warning = Label(page, "注意:本项修改为立即修改系统日期和时间!", {4, 262, 396, 18});
  warning->setStyleSheet(U("color: #c00000;"));
  // While the clock stands still, the typed time shows on the dial.
  for (int i = 0; i < 3; ++i) {
    connect(boxes[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
      if (clockRunning_) return;
      (i == 0 ? h_ : i == 1 ? m_ : s_) = text.toInt();
      DrawClock();
    });
  }
  connect(change, &QPushButton::clicked, this, [this, change, cancel, confirm, date, boxes] {
    clockRunning_ = false;
    cancel->setEnabled(true);
    confirm->setEnabled(true);
    date->setEnabled(true);
    change->setEnabled(false);
    for (auto* b : boxes) b->setReadOnly(false);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { EndTimeChange(); });
  connect(confirm, &QPushButton::clicked, this, [this] { ConfirmTimeChange(); });
  return page;
}

QWidget* LunarClockWindow::BuildTasksPage() {
  auto* page = new QWidget;
  struct Row {
    const char *check, *caption, *sentence, *error;
    int y;
  };
  const Row rows[] = {
      {"选择框1", "定时提醒保护视力", "自                            起，每隔     分钟提醒一次。",
       "标签错误1", 4},
      {"选择框2", "定时提醒事务处理", "在                            时间到时，提醒内容为：", "标签错误2",
       54},
      {"选择框3", "定时关机", "至                            时，立即关闭计算机。", "标签错误3", 128},
      {"选择框4", "时间定身法", "将时间一直固定在:                            不变!", "标签错误4", 178},
  };
  SentenceLabel* sentences[4];
  for (int i = 0; i < 4; ++i) {
    auto* check = Named(new QCheckBox(U(rows[i].caption), page), rows[i].check);
    check->setGeometry(4, rows[i].y, 140, 20);
    auto* error = Label(page, "", {148, rows[i].y, 140, 20}, rows[i].error);
    error->setStyleSheet(U("color: #c00000;"));
    ui_.taskChecks[i] = check;
    ui_.taskErrors[i] = error;
    sentences[i] = new SentenceLabel(rows[i].sentence, {20, rows[i].y + 22, 350, 22}, page);
  }
  constexpr int kTimeWidth = 172;
  ui_.taskTimes = {Named(new QLineEdit, "编辑框2"), Named(new QLineEdit, "编辑框4"),
                   Named(new QLineEdit, "编辑框6"), Named(new QLineEdit, "编辑框7")};
  ui_.interval = Named(new QLineEdit, "编辑框3");
  sentences[0]->Lay({{ui_.taskTimes[0], kTimeWidth}, {ui_.interval, 34}});
  sentences[1]->Lay({{ui_.taskTimes[1], kTimeWidth}});
  sentences[2]->Lay({{ui_.taskTimes[2], kTimeWidth}});
  sentences[3]->Lay({{ui_.taskTimes[3], kTimeWidth}});
  ui_.interval->setText(U("50"));
  ui_.reminder = Edit(page, "编辑框5", {20, 54 + 46, 350, 22});
  ui_.reminder->setText(U("现在有一件重要的事情要办!"));
  for (int i = 0; i < 3; ++i) {
    auto* bar = Named(new QProgressBar(page), i == 0 ? "进度条1" : i == 1 ? "进度条2" : "进度条3");
    bar->setGeometry(292, rows[i].y + 4, 80, 12);
    bar->setTextVisible(false);
    bar->setValue(0);
    ui_.bars[i] = bar;
  }
  connect(Button(page, "按钮3", "开始执行设定事务", {4, 226, 150, 26}), &QPushButton::clicked, this,
          [this] { StartTasks(); });
  connect(Button(page, "按钮6", "取消所有执行事务", {164, 226, 150, 26}), &QPushButton::clicked, this,
          [this] { CancelTasks(); });
  return page;
}

void LunarClockWindow::PageChanged(int page) {
  QFrame* card = ui_.card;
  card->hide();
  QSize size(380, 326);
  switch (page) {
    case 0:
      ui_.lunarNote->hide();
      ui_.lunarCalendar->show();
      break;
    case 1:
      ui_.gregorianNote->hide();
      for (QWidget* w : std::initializer_list<QWidget*>{ui_.gregorianCalendar, ui_.yearBox, ui_.monthBox})
        w->show();
      size = {287, 218};
      break;
    case 2:
      card->show();
      size = {250, 290};
      break;
    case 3:
      ui_.change->setEnabled(true);
      for (QWidget* w : std::initializer_list<QWidget*>{ui_.cancel, ui_.confirm, ui_.newDate})
        w->setEnabled(false);
      size = {410, 312};
      break;
    case 4:
      size = {380, 286};
      break;
  }
  tabs_->resize(size);
  resize(size.width() + 14, size.height() + 38);
}

void LunarClockWindow::RefreshCard() {
  const DateTime n = Now();
  const int weekDay = DayOfWeek(n);
  ui_.cardLabels[0]->setText(QString::number(n.year) + U("年") + QString::number(n.month) + U("月"));
  QLabel* day = ui_.cardLabels[1];
  QLabel* week = ui_.cardLabels[2];
  day->setText(QString::number(n.day));
  week->setText(U(kWeekDays[weekDay]));
  const bool weekend = weekDay == 0 || weekDay == 6;
  day->setStyleSheet(weekend ? U("color: rgb(255,0,0);") : U("color: rgb(0,128,128);"));
  week->setStyleSheet(weekend ? U("color: rgb(255,0,0);") : U("color: rgb(0,0,0);"));
  const auto lunar = calendar::GetLunarDate(n);
  ui_.cardLabels[4]->setText(lunar ? FromGbk(LunarCardText(*lunar)) : QString());
  ui_.cardLabels[5]->setText(U("四柱:") + PillarsText(n));
}

void LunarClockWindow::DrawClock() {
  hands_ = HandsAt(h_, m_, s_, 80);
  if (ui_.canvas) ui_.canvas->update();
}

void LunarClockWindow::Tick() {
  const QDateTime moment = deps_.now();
  const DateTime n = WallTime(moment);
  if (clockRunning_) {
    h_ = n.hour;
    m_ = n.minute;
    s_ = n.second;
    ui_.newTime[0]->setText(QString::number(h_));
    ui_.newTime[1]->setText(QString::number(m_));
    ui_.newTime[2]->setText(QString::number(s_));
  }
  DrawClock();
  ui_.cardLabels[3]->setText(moment.time().toString(U("hh:mm:ss")));

  // Real time zones, so summer time is right; the captions stay as they are.
  const char* zones[] = {"Asia/Shanghai", "Europe/London", "America/Los_Angeles", "America/New_York"};
  for (int i = 0; i < 4; ++i) {
    const DateTime t = WallTimeIn(moment, zones[i]);
    ui_.worldTimes[i]->setText(TimeText(t) + u' ' + U(kWeekDays[DayOfWeek(t)]));
  }

  const TickResult r = tasks_.Tick(n);
  auto [bar1, bar2, bar3] = ui_.bars;
  if (tasks_.plan().eyeRest || r.eyeRestReminder)
    bar1->setValue(static_cast<int>(std::min<long long>(r.progress1, bar1->maximum())));
  if (tasks_.plan().oneTime) bar2->setValue(std::min(bar2->value() + 1, bar2->maximum()));
  if (tasks_.plan().shutdown) bar3->setValue(std::min(bar3->value() + 1, bar3->maximum()));
  if (r.eyeRestReminder && deps_.inform)
    deps_.inform(U("你已经在电脑前面连续工作") + QString::number(tasks_.plan().intervalMinutes) +
                     U("分钟了，为了保护眼睛\r\n和你的身体，请注意休息！"),
                 U("休息一会吧！"));
  if (r.oneTimeReminder) {
    bar2->setValue(0);
    if (deps_.inform) deps_.inform(ui_.reminder->text(), U("别忘了！"));
  }
  if (r.powerOff && deps_.system) {
    const platform::ActionResult done = deps_.system->PowerOff();
    if (!done.ok && deps_.warn)
      deps_.warn(U("系统没有关闭计算机：") + QString::fromStdString(done.error), U("定时关机"));
  }
  if (r.setClock) RunFixedClock();
}

void LunarClockWindow::RunFixedClock() {
  static QElapsedTimer monotonic;
  if (!monotonic.isValid()) monotonic.start();
  const qint64 ms = monotonic.elapsed();
  if (lastClockSetMs_ >= 0 && ms - lastClockSetMs_ < 1000) return;
  lastClockSetMs_ = ms;
  const DateTime at = ParseDateTimeText(ToGbk(ui_.taskTimes[3]->text()));
  if (!deps_.system) return;
  const platform::ActionResult done = deps_.system->SetClock(at);
  if (!done.ok) {
    tasks_.StopFixedClock();  // one refusal is enough; asking every second would only nag
    if (!clockRefusalShown_ && deps_.warn)
      deps_.warn(U("系统没有修改时间：") + QString::fromStdString(done.error), U("时间定身法"));
    clockRefusalShown_ = true;
  }
}

void LunarClockWindow::ConvertGregorian() {
  QLineEdit* out = ui_.gregorianPillars;
  QDateEdit* date = ui_.gregorianDate;
  if (!out || !date) return;
  const QDate d = date->date();
  const DateTime t{d.year(),
                   d.month(),
                   d.day(),
                   ui_.gregorianTime[0]->text().toInt(),
                   ui_.gregorianTime[1]->text().toInt(),
                   ui_.gregorianTime[2]->text().toInt()};
  out->setText(PillarsText(t));
}

void LunarClockWindow::ConvertLunar() {
  QLineEdit* out = ui_.lunarPillars;
  LunarDateBox* box = ui_.lunarDate;
  QLineEdit* h = ui_.lunarTime[0];
  if (!out || !box || !h) return;
  const QDate d = box->date();
  if (!d.isValid()) {
    out->clear();
    return;
  }
  const DateTime t{d.year(),
                   d.month(),
                   d.day(),
                   h->text().toInt(),
                   ui_.lunarTime[1]->text().toInt(),
                   ui_.lunarTime[2]->text().toInt()};
  out->setText(PillarsText(t));
}

void LunarClockWindow::ShowTerms() {
  QListWidget* list = ui_.terms;
  list->setGeometry(21, 38, 202, 217);
  list->clear();
  ui_.converters->hide();
  list->setVisible(!list->isVisible());
  list->raise();
  const int year = ui_.lunarCalendar->selectedDate().year();
  for (int term = 1; term <= 24; ++term)
    list->addItem(FromGbk(calendar::SolarTermName(term)) + u':' + TimeText(calendar::SolarTerm(year, term)));
}

void LunarClockWindow::StartTasks() {
  const DateTime now = Now();
  TaskPlan plan;
  // A time that does not read is shown beside its box, and that task stays off.
  auto readTime = [this](int task, DateTime& out) {
    QLabel* error = ui_.taskErrors[task];
    error->clear();
    if (!ui_.taskChecks[task]->isChecked()) return false;
    out = ParseDateTimeText(ToGbk(ui_.taskTimes[task]->text()));
    if (out == kNoDateTime) {
      error->setText(U("时间格式不对，未执行"));
      return false;
    }
    return true;
  };
  plan.eyeRest = readTime(0, plan.eyeStart);
  if (plan.eyeRest) {
    bool ok = false;
    plan.intervalMinutes = ui_.interval->text().trimmed().toInt(&ok);
    if (!ok || plan.intervalMinutes <= 0) {
      ui_.taskErrors[0]->setText(U("间隔分钟数不对，未执行"));
      plan.eyeRest = false;
    }
  }
  plan.oneTime = readTime(1, plan.oneTimeAt);
  plan.shutdown = readTime(2, plan.shutdownAt);
  plan.fixedClock = readTime(3, plan.fixedAt);
  tasks_.Start(plan, now);
  lastClockSetMs_ = -1;
  clockRefusalShown_ = false;
  auto seconds = [&](const DateTime& t) {
    return static_cast<int>(std::clamp<long long>(ToSerialSeconds(t) - ToSerialSeconds(now), 1, INT_MAX));
  };
  ui_.bars[0]->setMaximum(std::max(1, plan.intervalMinutes * 60));
  ui_.bars[1]->setMaximum(plan.oneTime ? seconds(plan.oneTimeAt) : 1);
  ui_.bars[2]->setMaximum(plan.shutdown ? seconds(plan.shutdownAt) : 1);
}

void LunarClockWindow::CancelTasks() {
  for (QCheckBox* check : ui_.taskChecks) check->setChecked(false);
  // Unchecking alone would leave an armed task (a shutdown too) running: disarm them as well.
  tasks_.DisarmAll();
  for (QProgressBar* bar : ui_.bars) bar->setValue(0);
}

void LunarClockWindow::EndTimeChange() {
  ui_.change->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_.cancel, ui_.confirm, ui_.newDate})
    w->setEnabled(false);
  for (QLineEdit* box : ui_.newTime) box->setReadOnly(true);
  clockRunning_ = true;
}

void LunarClockWindow::ConfirmTimeChange() {
  const QDate d = ui_.newDate->date();
  const QString text = QString::number(d.year()) + U("年") + QString::number(d.month()) + U("月") +
                       QString::number(d.day()) + U("日") + ui_.newTime[0]->text().trimmed() + U("时") +
                       ui_.newTime[1]->text().trimmed() + U("分") + ui_.newTime[2]->text().trimmed() +
                       U("秒");
  const DateTime at = ParseDateTimeText(ToGbk(text));
  if (at == kNoDateTime) {
    // Never set the clock to the placeholder date of an unreadable text.
    if (deps_.warn) deps_.warn(U("时间格式不对，系统时间没有修改。"), U("修改时间"));
  } else if (deps_.system) {
    const platform::ActionResult done = deps_.system->SetClock(at);
    if (!done.ok && deps_.warn)
      deps_.warn(U("系统没有修改时间：") + QString::fromStdString(done.error), U("修改时间"));
  }
  EndTimeChange();
  const DateTime n = Now();
  h_ = n.hour;
  m_ = n.minute;
  s_ = n.second;
  DrawClock();
}

void LunarClockWindow::closeEvent(QCloseEvent* event) {
  clockTimer_->stop();
  cardTimer_->stop();
  tasks_.DisarmAll();  // the fixed clock and the other tasks end with the window
  QWidget::closeEvent(event);
}

void OpenLunarClockWindow() {
  auto& open = OpenWindow();
  if (!open) {
    open = new LunarClockWindow(DefaultLunarClockDeps());
    open->setAttribute(Qt::WA_DeleteOnClose);
    // Opened over the window it was asked from, and closed by Escape like the other tool windows.
    if (const QWidget* over = QApplication::activeWindow()) {
      QRect frame(QPoint(), open->size());
      frame.moveCenter(over->frameGeometry().center());
      open->move(frame.topLeft());
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), open);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, open, &QWidget::close);
  }
  open->show();
  open->raise();
  open->activateWindow();
}

}  // namespace nw::tools
