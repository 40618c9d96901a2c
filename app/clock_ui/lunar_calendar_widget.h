#pragma once
// A month calendar that writes the lunar day under each date (the lunar view), or shows plain
// Gregorian dates (the Gregorian view); and a lunar date box whose value is a Gregorian date.
#include <QCalendarWidget>
#include <QWidget>
#include <functional>

#include "calendar/calendar_service.h"

class QComboBox;
class QSpinBox;

namespace nw::tools {

class LunarCalendarWidget : public QCalendarWidget {
 public:
  explicit LunarCalendarWidget(QWidget* parent = nullptr);
  void setLunarView(bool lunar);
  bool lunarView() const { return lunar_; }
  // Lunar date of the selected date; false outside 1901-02-19..2048-12-31.
  Result<calendar::LunarDate> selectedLunar() const;

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

 private:
  bool lunar_ = true;
};

// Lunar year, month (leap months included) and day lists.
class LunarDateBox : public QWidget {
 public:
  explicit LunarDateBox(QWidget* parent = nullptr);
  QDate date() const;
  void setDate(QDate date);
  std::function<void()> onChanged;

 private:
  void FillMonths(int keepMonth, bool keepLeap);
  void FillDays(int keepDay);
  void Changed();
  QSpinBox* year_;
  QComboBox* month_;
  QComboBox* day_;
  bool filling_ = false;
};

}  // namespace nw::tools
