// The settings strip 分组框18 above the pages.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/ui/controls.h"
#include "app/ui/layout_texts.h"
#include "app/ui/pages/page_parts.h"
#include "app/ui/pages/pages.h"
#include "app/ui/pictures.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"

namespace nw::ui {

StripWidgets BuildStrip() {
  StripWidgets w;
  QGroupBox* strip = MakeGroup(control::kStrip, "请设置宝宝相关信息：");
  w.root = strip;
  auto* grid = new QGridLayout(strip);
  grid->setContentsMargins(6, 2, 6, 3);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);

  // Row 1: surname, sex, blood type, birthday.
  QLineEdit* surname = w.surname = MakeEdit(control::kSurname, "王");
  surname->setMaxLength(8);
  surname->setFixedWidth(56);
  QRadioButton* boy = w.boy = MakeRadio(control::kBoy, "男");
  QRadioButton* girl = w.girl = MakeRadio(control::kGirl, "女");
  boy->setChecked(true);
  auto* sex = new QButtonGroup(strip);
  sex->addButton(boy);
  sex->addButton(girl);
  QComboBox* blood =
      Narrow(MakeCombo("组合框10_血型", Items({"血型", "A型", "B型", "O型", "AB型"}), U("血型")), 62);

  QGroupBox* birthday = MakeGroup("分组框19", "宝宝生日");
  auto* b = new QHBoxLayout(birthday);
  b->setContentsMargins(6, 0, 6, 2);
  b->setSpacing(2);
  b->addWidget(Narrow(MakeCombo("组合框出生日1", Items({"生日", "预产期", "未知"}), U("生日")), 70));
  QStringList hours = NumberItems(1, 23, true);
  hours.append(QStringLiteral("00"));
  QStringList minutes = NumberItems(1, 59, true);
  minutes.append(QStringLiteral("00"));
  b->addSpacing(4);
  b->addWidget(Narrow(
      w.birth[0] = MakeCombo(control::kBirthYear, NumberItems(1970, 2060), QStringLiteral("2012")), 58));
  b->addWidget(MakeLabel("年"));
  b->addWidget(Narrow(
      w.birth[1] = MakeCombo(control::kBirthMonth, NumberItems(1, 12, true), QStringLiteral("05")), 44));
  b->addWidget(MakeLabel("月"));
  b->addWidget(
      Narrow(w.birth[2] = MakeCombo(control::kBirthDay, NumberItems(1, 31, true), QStringLiteral("12")), 44));
  b->addWidget(MakeLabel("日"));
  b->addWidget(Narrow(w.birth[3] = MakeCombo(control::kBirthHour, hours, QStringLiteral("12")), 44));
  b->addWidget(MakeLabel("时"));
  b->addWidget(Narrow(w.birth[4] = MakeCombo(control::kBirthMinute, minutes, QStringLiteral("12")), 44));
  b->addWidget(MakeLabel("分"));

  auto* row1 =
      Row({MakeLabel("姓氏："), surname, MakeLabel("性别："), boy, girl, MakeLabel("血型："), blood});
  row1->addSpacing(6);
  row1->addWidget(birthday);
  row1->addStretch(1);
  grid->addLayout(row1, 0, 0);

  // Row 2: score threshold, name length, fixed character.
  QLineEdit* score = w.threshold = MakeEdit(control::kThreshold, "90");
  score->setFixedWidth(36);
  QGroupBox* length = MakeGroup("分组框23", "名字个数：");
  auto* l = new QHBoxLayout(length);
  l->setContentsMargins(6, 0, 6, 2);
  w.nameLength = Narrow(MakeCombo(control::kNameLength, Items({"二字", "三字"}), U("三字")), 58);
  l->addWidget(w.nameLength);
  QGroupBox* fixed = MakeGroup("分组框24", "名字限定：");
  auto* f = new QHBoxLayout(fixed);
  f->setContentsMargins(6, 0, 6, 2);
  f->setSpacing(3);
  QComboBox* position = w.fixedPosition =
      Narrow(MakeCombo(control::kFixedPosition, Items({"2", "3"}), QStringLiteral("2")), 40);
  QLineEdit* fixedChar = w.fixedText = MakeEdit(control::kFixedText, "玉");
  fixedChar->setFixedWidth(36);
  position->setEnabled(false);
  fixedChar->setEnabled(false);
  w.fixedCheck = MakeCheck(control::kFixedCheck, "第");
  f->addWidget(w.fixedCheck);
  f->addWidget(position);
  f->addWidget(MakeLabel("限定为"));
  f->addWidget(fixedChar);
  f->addWidget(MakeLabel("一般不建议勾选", nullptr, "hint"));
  w.thresholdCheck = MakeCheck(control::kThresholdCheck, "自动挑选评分为：");
  auto* row2 = Row({w.thresholdCheck, score, MakeLabel("分以上的名字")});
  row2->addSpacing(8);
  row2->addWidget(length);
  row2->addSpacing(6);
  row2->addWidget(fixed);
  row2->addStretch(1);
  grid->addLayout(row2, 1, 0);

  // The three commands, stacked beside the first two rows.
  auto* commands = new QVBoxLayout;
  commands->setSpacing(3);
  w.generate = MakeButton(control::kGenerate, "生成");
  w.stop = MakeButton(control::kStop, "停止");
  w.exportButton = MakeButton(control::kExport, "导出");
  for (QPushButton* b : {w.generate, w.stop, w.exportButton}) commands->addWidget(b);
  commands->addStretch(1);
  grid->addLayout(commands, 0, 1, 2, 1);

  // Row 3: the three five-element restriction groups and the note.
  auto* row3 = new QHBoxLayout;
  row3->setSpacing(6);
  const char* captions[4] = {"", "第二个字五行限定", "第三个字五行限定", "第四个字五行限定"};
  for (int g = 1; g <= 3; ++g) {
    row3->addWidget(
        ElementGroup(control::kRestrictions[g], captions[g], g, w.restriction[g], w.elementRadios[g].data()));
  }
  QLabel* note =
      MakeLabel("说明：五行限定/自动挑选评分只能在《宝宝取名》下才生效！！！！！", "标签2", "note");
  note->setWordWrap(true);
  w.usageNote = note;
  // Why an entry was refused takes the note's place while it shows: the first two rows have no
  // room to spare.
  w.inputNote = MakeLabel("", control::kInputNote, "refusal");
  w.inputNote->setWordWrap(true);
  w.inputNote->hide();
  row3->addSpacing(6);
  row3->addWidget(note, 1);
  row3->addWidget(w.inputNote, 1);
  grid->addLayout(row3, 2, 0, 1, 2);
  return w;
}

}  // namespace nw::ui
