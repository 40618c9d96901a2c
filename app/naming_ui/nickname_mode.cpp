#include "app/naming_ui/nickname_mode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/name_workbench.h"
#include "app/ui/pages/pages.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "engine/chardata.h"
#include "generation/nicknames.h"
#include "text/gbk_literal.h"

namespace nw::ui {
namespace {

constexpr int kRowBatch = 60;

QStringList RowTexts(const NicknameRow& row) {
  QStringList texts;
  for (const std::string& cell : row) texts.append(FromGbk(cell));
  return texts;
}

}  // namespace

NicknameMode::NicknameMode(NameWorkbench& window, RandomSource* random)
    : QObject(&window), window_(window), random_(random) {
  const NicknamePageWidgets& page = window_.Widgets().nickname;
  connect(page.customButton, &QPushButton::clicked, this, &NicknameMode::CustomEvaluation);
  connect(page.list, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& at) { CopyRow(at.row()); });
}

NicknameMode::~NicknameMode() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void NicknameMode::Run() {
  const NicknamePageWidgets& page = window_.Widgets().nickname;
  ReportList* list = page.list;
  QPushButton* generate = window_.Widgets().strip.generate;
  // Rows of an earlier run still on their way are dropped.
  const int run = ++run_;
  list->Rows()->Clear();
  NicknameShape shape;
  if (page.doubled->isChecked())
    shape = NicknameShape::kDoubled;
  else if (page.little->isChecked())
    shape = NicknameShape::kLittle;
  else if (page.er->isChecked())
    shape = NicknameShape::kEr;
  else
    return;
  // The disabled button keeps a second run from starting while one runs; called directly, the
  // earlier run is stopped first.
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  cancel_ = false;
  generate->setEnabled(false);
  const std::string surname = window_.State().CurrentSurname();  // one surname for the whole run
  RandomSource& random = random_ ? *random_ : ownRandom_;
  worker_ = std::thread([this, run, shape, surname, &random, list, generate] {
    QList<QStringList> batch;
    auto flush = [&] {
      if (batch.isEmpty()) return;
      QMetaObject::invokeMethod(
          this,
          [this, run, list, rows = std::move(batch)] {
            if (run == run_) list->Rows()->AppendRows(rows);
          },
          Qt::QueuedConnection);
      batch = {};
    };
    RunNicknames(
        shape, surname, random,
        [&](NicknameRow&& row) {
          batch.append(RowTexts(row));
          if (batch.size() >= kRowBatch) flush();
        },
        &cancel_);
    flush();
    QMetaObject::invokeMethod(
        this,
        [this, generate] {
          generate->setEnabled(true);
          emit runFinished();
        },
        Qt::QueuedConnection);
  });
}

void NicknameMode::CustomEvaluation() {
  QLineEdit* box = window_.Widgets().nickname.custom;
  ReportList* list = window_.Widgets().nickname.list;
  box->setVisible(true);
  box->setFocus();
  ++run_;
  list->Rows()->Clear();
  window_.UseSurname(ToGbk(window_.Widgets().strip.surname->text()));
  const std::string nickname = ToGbk(box->text());
  if (nickname.empty()) return;  // a first press only reveals the box
  bool hanzi = nickname.size() % 2 == 0;
  for (std::size_t i = 0; hanzi && i < nickname.size(); i += 2) hanzi = IsHanzi(nickname.substr(i, 2));
  if (!window_.Accept(hanzi ? std::string() : "小名须为汉字"_gbk)) return;
  list->Rows()->AppendRow(RowTexts(CustomNicknameRow(nickname, window_.State().CurrentSurname())));
}

void NicknameMode::CopyRow(int row) {
  ReportList* list = window_.Widgets().nickname.list;
  if (row < 0 || row >= list->RowCount()) return;
  NicknameRow cells;
  for (int c = 0; c < static_cast<int>(cells.size()); ++c)
    cells[static_cast<std::size_t>(c)] = ToGbk(list->Text(row, c));
  QGuiApplication::clipboard()->setText(FromGbk(NicknameCopyText(cells)));
}

NicknameMode* InstallNicknameMode(NameWorkbench& window, RandomSource* random) {
  return new NicknameMode(window, random);
}

}  // namespace nw::ui
