#pragma once
// BirthChartWindow (生辰八字), opened from the toolbar: the birth texts of NameWorkbench's
// settings strip, analysed off the window thread, shown in four controls.
#include <QWidget>
#include <thread>

#include "tools/birth_chart.h"

namespace nw::ui {

class NameWorkbench;

class BirthChartWindow : public QWidget {
  Q_OBJECT
 public:
  // Starts the analysis of `birth` at once; the controls fill when it is done.
  explicit BirthChartWindow(const tools::BirthTexts& birth, QWidget* parent = nullptr);
  ~BirthChartWindow() override;

 signals:
  // The analysis is shown.
  void analysed();

 private:
  void Show(const tools::BirthChartView& view);

  std::thread worker_;
};

// The five birth texts as NameWorkbench's combo boxes hold them.
tools::BirthTexts BirthTextsOf(const NameWorkbench& window);

// Opens a new BirthChartWindow over `window` (it deletes itself when closed).
BirthChartWindow* OpenBirthChartWindow(NameWorkbench& window);

}  // namespace nw::ui
