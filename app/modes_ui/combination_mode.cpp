#include <QLineEdit>
#include <QPushButton>

#include "app/modes_ui/box_text.h"
#include "app/modes_ui/modes.h"
#include "app/ui/name_workbench.h"
#include "app/ui/report_list.h"
#include "generation/combination.h"

namespace nw::ui {

CombinationMode::CombinationMode(NameWorkbench& window, RowFiller::RowOf rowOf)
    : QObject(&window),
      window_(window),
      characters_(Control<QPlainTextEdit>(window, "编辑框名字")),
      buffer_(Control<QPlainTextEdit>(window, "编辑框临时用")),
      list_(Control<ReportList>(window, "组合模式_超级列表框")),
      generate_(Control<QPushButton>(window, "按钮生成")),
      filler_(new RowFiller(list_, std::move(rowOf), this)) {}

void CombinationMode::Run() {
  window_.State().currentSurname = ToGbk(Control<QLineEdit>(window_, "编辑框_姓1")->text());
  const std::string extracted = ExtractCombinationText(BoxText(characters_));
  SetBoxText(characters_, extracted);
  list_->Rows()->Clear();
  buffer_->clear();
  generate_->setEnabled(false);
  // The names stay a text of their own: a hidden box would lay out every line of a long buffer.
  const std::string buffer =
      PairNamesBuffer(window_.State().currentSurname, CleanCombinationText(extracted), false);
  QPointer<QPushButton> generate = generate_;
  filler_->Start(BufferLines(buffer), {}, [generate] {
    if (generate) generate->setEnabled(true);
  });
}

}  // namespace nw::ui
