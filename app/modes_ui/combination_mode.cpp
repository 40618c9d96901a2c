#include <QLineEdit>
#include <QPushButton>

#include "app/modes_ui/box_text.h"
#include "app/modes_ui/modes.h"
#include "app/ui/name_workbench.h"
#include "app/ui/pages/pages.h"
#include "app/ui/report_list.h"
#include "generation/combination.h"

namespace nw::ui {

CombinationMode::CombinationMode(NameWorkbench& window, RowFiller::RowOf rowOf)
    : QObject(&window),
      window_(window),
      characters_(window.Widgets().combination.characters),
      buffer_(window.Widgets().scratch),
      list_(window.Widgets().combination.results),
      generate_(window.Widgets().strip.generate),
      filler_(new RowFiller(list_, std::move(rowOf), this)) {}

void CombinationMode::Run() {
  window_.UseSurname(ToGbk(window_.Widgets().strip.surname->text()));
  const std::string extracted = ExtractCombinationText(BoxText(characters_));
  SetBoxText(characters_, extracted);
  list_->Rows()->Clear();
  buffer_->clear();
  generate_->setEnabled(false);
  // The names stay a text of their own: a hidden box would lay out every line of a long buffer.
  const std::string buffer =
      PairNamesBuffer(window_.State().CurrentSurname(), CleanCombinationText(extracted), false);
  QPointer<QPushButton> generate = generate_;
  filler_->Start(BufferLines(buffer), {}, [generate] {
    if (generate) generate->setEnabled(true);
  });
}

}  // namespace nw::ui
