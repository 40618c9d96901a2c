#pragma once
// BirthChartWindow (生辰八字), opened from the toolbar: the birth texts of NameWorkbench's
// settings strip, analysed off the window thread, shown in four controls.
#include <QWidget>
#include <thread>

class QLabel;
class QListWidget;
class QPlainTextEdit;

#include "tools/birth_chart.h"

namespace nw::ui {

class NameWorkbench;

class BirthChartWindow : public QWidget {
  Q_OBJECT
 public:
  // Starts the analysis of `birth` at once; the controls fill when it is done. `rule` places a
  // birth between 23:00 and 24:00.
  explicit BirthChartWindow(const tools::BirthTexts& birth, QWidget* parent = nullptr,
                            calendar::ZiHourRule rule = calendar::ZiHourRule::kDayMovesAt23);
  ~BirthChartWindow() override;

 signals:
  // The analysis is shown.
  void analysed();

 private:
  void Show(const tools::BirthChartView& view);

  QPlainTextEdit* analysis_ = nullptr;  // 编辑框_分析
  QPlainTextEdit* advice_ = nullptr;    // 编辑框_姓
  QListWidget* elements_ = nullptr;     // 列表框_五行
  QLabel* missing_ = nullptr;           // 标签_五行
  std::thread worker_;
};

// The five birth texts as NameWorkbench's combo boxes hold them.
tools::BirthTexts BirthTextsOf(const NameWorkbench& window);

// Opens a new BirthChartWindow over `window` (it deletes itself when closed), with the 子时 rule
// of the window's settings file.
BirthChartWindow* OpenBirthChartWindow(NameWorkbench& window);

}  // namespace nw::ui
