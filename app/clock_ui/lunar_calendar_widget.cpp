#include "app/clock_ui/lunar_calendar_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/ui/ui_text.h"
#include "tools/clock.h"

namespace nw::tools {
using ui::FromGbk;
namespace {

DateTime FromQDate(QDate d) { return {d.year(), d.month(), d.day()}; }

}  // namespace

LunarCalendarWidget::LunarCalendarWidget(QWidget* parent) : QCalendarWidget(parent) {
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setGridVisible(true);
}

void LunarCalendarWidget::setLunarView(bool lunar) {
  lunar_ = lunar;
  updateCells();
}

Result<calendar::LunarDate> LunarCalendarWidget::selectedLunar() const {
  return calendar::GetLunarDate(FromQDate(selectedDate()));
}

void LunarCalendarWidget::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  const auto found = lunar_ ? calendar::GetLunarDate(FromQDate(date)) : Result<calendar::LunarDate>(Error{});
  if (!found) {
    QCalendarWidget::paintCell(painter, rect, date);
    return;
  }
  const calendar::LunarDate& l = *found;
  painter->save();
  const bool selected = date == selectedDate();
  const bool otherMonth = date.month() != monthShown();
  painter->fillRect(rect, selected ? palette().highlight() : palette().base());
  QColor ink = selected ? palette().highlightedText().color() : palette().text().color();
  if (!selected && (date.dayOfWeek() >= 6)) ink = QColor(200, 0, 0);
  if (otherMonth) ink.setAlpha(110);
  painter->setPen(ink);
  QRect top = rect.adjusted(0, 1, 0, -rect.height() / 2);
  QRect bottom = rect.adjusted(0, rect.height() / 2 - 1, 0, 0);
  painter->drawText(top, Qt::AlignCenter, QString::number(date.day()));
  QFont small = painter->font();
  small.setPointSizeF(small.pointSizeF() * 0.75);
  painter->setFont(small);
  const QString under = l.day == 1 ? (l.leap ? QStringLiteral("闰") : QString()) +
                                         FromGbk(LunarMonthWords(l.month)) + QStringLiteral("月")
                                   : FromGbk(LunarDayWords(l.day));
  painter->drawText(bottom, Qt::AlignCenter, under);
  painter->restore();
}

LunarDateBox::LunarDateBox(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  year_ = new QSpinBox;
  year_->setRange(1901, 2048);
  month_ = new QComboBox;
  day_ = new QComboBox;
  row->addWidget(year_);
  row->addWidget(month_, 1);
  row->addWidget(day_, 1);
  connect(year_, &QSpinBox::valueChanged, this, [this] {
    if (filling_) return;
    const auto m = month_->currentData().toInt();
    FillMonths(std::abs(m), m < 0);
    Changed();
  });
  connect(month_, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_) return;
    FillDays(day_->currentIndex() + 1);
    Changed();
  });
  connect(day_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) Changed();
  });
}

// Month items carry the month number, negative for a leap month.
void LunarDateBox::FillMonths(int keepMonth, bool keepLeap) {
  filling_ = true;
  month_->clear();
  int keep = 0;
  for (const auto& m : calendar::LunarMonthsOf(year_->value())) {
    if (m.month == keepMonth && m.leap == keepLeap) keep = month_->count();
    month_->addItem((m.leap ? QStringLiteral("闰") : QString()) + FromGbk(LunarMonthWords(m.month)) +
                        QStringLiteral("月"),
                    m.leap ? -m.month : m.month);
  }
  month_->setCurrentIndex(keep);
  filling_ = false;
  FillDays(day_->currentIndex() + 1);
}

void LunarDateBox::FillDays(int keepDay) {
  filling_ = true;
  day_->clear();
  int days = 0;
  const int m = month_->currentData().toInt();
  for (const auto& info : calendar::LunarMonthsOf(year_->value()))
    if (info.month == std::abs(m) && info.leap == (m < 0)) days = info.days;
  for (int d = 1; d <= days; ++d) day_->addItem(FromGbk(LunarDayWords(d)));
  day_->setCurrentIndex(std::clamp(keepDay, 1, std::max(days, 1)) - 1);
  filling_ = false;
}

QDate LunarDateBox::date() const {
  const int m = month_->currentData().toInt();
  const auto out = calendar::GetGregorianDate({year_->value(), std::abs(m), day_->currentIndex() + 1, m < 0});
  if (!out) return {};
  return QDate(out->year, out->month, out->day);
}

void LunarDateBox::setDate(QDate date) {
  const auto found = calendar::GetLunarDate(FromQDate(date));
  if (!found) return;
  const calendar::LunarDate& l = *found;
  filling_ = true;
  year_->setValue(l.year);
  filling_ = false;
  FillMonths(l.month, l.leap);
  FillDays(l.day);
  Changed();
}

void LunarDateBox::Changed() {
  if (onChanged) onChanged();
}

}  // namespace nw::tools
