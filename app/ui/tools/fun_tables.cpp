#include "app/ui/tools/fun_tables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ui/name_workbench.h"
#include "app/ui/ui_text.h"
#include "tools/boy_or_girl.h"
#include "app/ui/tools/birth_chart_window.h"
#include "tools/zodiac_year.h"

namespace nw::ui {
namespace {

void SetItems(QComboBox* combo, const std::vector<std::string>& items) {
  // Refilling an editable box must not change what it shows.
  const QString shown = combo->currentText();
  QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(FromGbk(item));
  const int at = combo->findText(shown);
  combo->setCurrentIndex(at);
  combo->setEditText(shown);
}

}  // namespace

void FillBoyOrGirlLists(NameWorkbench& window) {
  SetItems(window.findChild<QComboBox*>(U("组合框生男生女月")), tools::LunarMonthItems());
  SetItems(window.findChild<QComboBox*>(U("组合框生男生女岁数")), tools::MotherAgeItems());
  SetItems(window.findChild<QComboBox*>(U("组合框生男生女岁数1")), tools::MotherAgeItems());
}

void BoyOrGirlLookup(NameWorkbench& window) {
  auto* result = window.findChild<QPlainTextEdit*>(U("编辑框生男生女查询结果"));
  result->clear();
  const std::string answer =
      tools::BoyOrGirlAnswer(ToGbk(window.findChild<QLineEdit*>(U("编辑框生男生女名字1"))->text()),
                             ToGbk(window.findChild<QComboBox*>(U("组合框生男生女岁数1"))->currentText()),
                             ToGbk(window.findChild<QComboBox*>(U("组合框生男生女男女"))->currentText()));
  result->setPlainText(FromGbk(answer).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void InstallFunTools(NameWorkbench& window) {
  ShellServices& services = window.Context().services;
  services.openBirthChart = [&window] { OpenBirthChartWindow(window); };
  services.fillBoyGirlLists = [&window] { FillBoyOrGirlLists(window); };
  QObject::connect(window.findChild<QPushButton*>(U("按钮开始想要男女推算")), &QPushButton::clicked, &window,
                   [&window] { BoyOrGirlLookup(window); });
  // Only a choice from the list shows an article; typing into the box does nothing.
  auto* zodiac = window.findChild<QComboBox*>(U("组合框生肖人士运程"));
  QObject::connect(zodiac, &QComboBox::textActivated, &window, [&window](const QString& item) {
    auto* box = window.findChild<QPlainTextEdit*>(U("编辑框龙年总体运势"));
    if (const std::string* article = tools::ZodiacYearArticleFor(ToGbk(item)))
      box->setPlainText(FromGbk(*article).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  });
}

}  // namespace nw::ui
