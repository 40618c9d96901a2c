#include "app/naming_ui/english_names_mode.h"

#include <QRadioButton>

#include "app/ui/name_workbench.h"
#include "app/ui/pages/pages.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "generation/english_names.h"

namespace nw::ui {

void RunEnglishNames(NameWorkbench& window) {
  Sex sex;
  const StripWidgets& strip = window.Widgets().strip;
  if (strip.boy->isChecked())
    sex = Sex::kBoy;
  else if (strip.girl->isChecked())
    sex = Sex::kGirl;
  else
    return;
  ReportList* list = window.Widgets().english.names;
  list->Rows()->Clear();
  QList<QStringList> rows;
  for (const EnglishNameRow& entry : EnglishNameRows(sex))
    rows.append({FromGbk(entry[0]), FromGbk(entry[1]), FromGbk(entry[2]), FromGbk(entry[3])});
  list->Rows()->AppendRows(rows);
}

}  // namespace nw::ui
