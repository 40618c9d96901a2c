#include "app/ui/tools/fun_tables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ui/name_workbench.h"
#include "app/ui/pages/pages.h"
#include "app/ui/tools/birth_chart_window.h"
#include "app/ui/ui_text.h"
#include "tools/boy_or_girl.h"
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
  const auto& page = window.Widgets().funTools.boyOrGirl;
  SetItems(page.onlineMonth, tools::LunarMonthItems());
  SetItems(page.onlineAge, tools::MotherAgeItems());
  SetItems(page.offlineAge, tools::MotherAgeItems());
}

void BoyOrGirlLookup(NameWorkbench& window) {
  const auto& page = window.Widgets().funTools.boyOrGirl;
  QPlainTextEdit* result = page.result;
  result->clear();
  const std::string answer =
      tools::BoyOrGirlAnswer(ToGbk(page.offlineName->text()), ToGbk(page.offlineAge->currentText()),
                             ToGbk(page.wish->currentText()));
  result->setPlainText(FromGbk(answer).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void InstallFunTools(NameWorkbench& window) {
  ShellServices& services = window.Context().services;
  services.openBirthChart = [&window] { OpenBirthChartWindow(window); };
  services.fillBoyGirlLists = [&window] { FillBoyOrGirlLists(window); };
  const FunToolsPageWidgets& page = window.Widgets().funTools;
  QObject::connect(page.boyOrGirl.offlineStart, &QPushButton::clicked, &window,
                   [&window] { BoyOrGirlLookup(window); });
  // Only a choice from the list shows an article; typing into the box does nothing.
  auto showArticle = [box = page.zodiacYear.text](const QString& item) {
    if (const std::string* article = tools::ZodiacYearArticleFor(ToGbk(item)))
      box->setPlainText(FromGbk(*article).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  };
  QObject::connect(page.zodiacYear.animal, &QComboBox::textActivated, &window, showArticle);
  showArticle(page.zodiacYear.animal->currentText());  // the page opens with the item it shows
}

}  // namespace nw::ui
