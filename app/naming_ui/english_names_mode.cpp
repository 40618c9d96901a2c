#include "app/naming_ui/english_names_mode.h"

#include <QRadioButton>

#include "app/ui/name_workbench.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "generation/english_names.h"

namespace nw::ui {

void RunEnglishNames(NameWorkbench& window) {
  Sex sex;
  if (window.findChild<QRadioButton*>(U("单选框选择男"))->isChecked())
    sex = Sex::kBoy;
  else if (window.findChild<QRadioButton*>(U("单选框选择女"))->isChecked())
    sex = Sex::kGirl;
  else
    return;
  auto* list = window.findChild<ReportList*>(U("超级列表框取英文名"));
  list->Rows()->Clear();
  QList<QStringList> rows;
  for (const std::string& entry : EnglishNameEntries(sex)) rows.append(QStringList{FromGbk(entry)});
  list->Rows()->AppendRows(rows);
}

}  // namespace nw::ui
