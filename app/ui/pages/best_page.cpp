// 精选名字: the best names of a whole pool, filtered and ranked.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/ui/controls.h"
#include "app/ui/pages/page_parts.h"
#include "app/ui/pages/pages.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"

namespace nw::ui {
namespace {

QComboBox* Choice(const char* name, std::initializer_list<const char*> items) {
  auto* combo = new QComboBox;
  combo->setObjectName(U(name));
  combo->addItems(Items(items));
  return combo;
}

QSpinBox* Number(const char* name, int from, int to, int value) {
  auto* spin = new QSpinBox;
  spin->setObjectName(U(name));
  spin->setRange(from, to);
  spin->setValue(value);
  return spin;
}

}  // namespace

BestPageWidgets BuildBestPage() {
  BestPageWidgets w;
  namespace c = control;
  w.surname = MakeEdit(c::kBestSurname);
  w.surname->setPlaceholderText(U("同上方姓氏"));
  w.sex = Choice(c::kBestSex, {"随上方", "男", "女"});
  w.poolKind = Choice(c::kBestPoolKind, {"起名字表", "自定字库"});
  w.poolKind->setToolTip(U("起名字表：适合起名、不偏向另一性别的字；自定字库：只用输入的字（不宜起名的字仍不用）"));
  w.pool = MakeEdit(c::kBestPool);
  w.pool->setPlaceholderText(U("自定字库的汉字"));
  w.pool->setEnabled(false);  // until 自定字库 is chosen
  w.length = Choice(c::kBestLength, {"单字名", "双字名"});
  w.length->setCurrentIndex(1);
  w.top = Number(c::kBestTop, 1, 1000, 100);
  w.minScore = Number(c::kBestMinScore, 0, 100, 80);
  for (int i = 0; i < 2; ++i) w.wanted[i] = Choice(c::kBestWanted[i], {"不限", "金", "木", "水", "火", "土"});
  w.ranking = Choice(c::kBestRanking, {"综合排序", "按喜用神"});
  w.favourable = MakeCheck(c::kBestFavourable, "用八字喜用神");
  w.favourable->setToolTip(U("按上方出生时间排八字，取喜用神"));
  w.ziHour = Choice(c::kBestZiHour, {"早子时", "晚子时"});
  w.ziHour->setToolTip(
      U("23点至24点出生：早子时日柱按次日算，晚子时日柱仍按当日算。生辰八字与评分报告同用此设置。"));
  w.avoid = MakeEdit(c::kBestAvoid);
  w.avoid->setPlaceholderText(U("长辈名字等"));
  w.include = MakeEdit(c::kBestInclude);
  w.include->setMaxLength(1);
  w.include->setFixedWidth(30);
  w.includeAt = Choice(c::kBestIncludeAt, {"任意", "名第1字", "名第2字"});
  w.noRepeatInitial = MakeCheck(c::kBestNoRepeatInitial, "声母不叠");
  w.noRepeatFinal = MakeCheck(c::kBestNoRepeatFinal, "韵母不叠");
  w.noThreeTones = MakeCheck(c::kBestNoThreeTones, "不三字同调");
  w.noRepeatInitial->setToolTip(U("相邻两字声母不同"));
  w.noRepeatFinal->setToolTip(U("相邻两字韵母不同"));
  for (QCheckBox* sound : {w.noRepeatInitial, w.noRepeatFinal, w.noThreeTones}) sound->setChecked(true);
  w.tonePattern = MakeEdit(c::kBestTonePattern);
  w.tonePattern->setPlaceholderText(U("如 *PZ"));
  w.tonePattern->setToolTip(U("全名每字一个字母：P 平声（一、二声），Z 仄声（三、四声），* 不限"));
  w.maxStrokes = Number(c::kBestMaxStrokes, 0, 40, 0);
  w.maxStrokes->setSpecialValueText(U("不限"));
  w.sourceOnly = MakeCheck(c::kBestSourceOnly, "只要有出处");
  w.sourceOnly->setToolTip(U("名字的字见于古诗文；出处由查询服务给出，查不到时不筛"));
  w.noHomophone = MakeCheck(c::kBestNoHomophone, "不要谐音提示");
  w.noHomophone->setToolTip(U("全名读音像不雅或不吉的词的，不列出"));
  w.noHomophone->setChecked(true);
  w.avoidCommon = MakeCheck(c::kBestAvoidCommon, "避开常见名");
  w.avoidCommon->setToolTip(U("不列出近年新生儿最常用的名字和全国重名最多的名字"));
  w.avoidCommon->setChecked(true);
  w.allowDoubled = MakeCheck(c::kBestAllowDoubled, "允许叠字");
  w.allowDoubled->setToolTip(U("两字相同的名字，如“佳佳”"));
  w.search = MakeButton(c::kBestSearch, "搜索");
  w.progress = new QProgressBar;
  w.progress->setObjectName(U(c::kBestProgress));
  w.progress->setRange(0, 0);  // busy
  w.progress->setTextVisible(false);
  w.progress->setFixedHeight(12);
  w.progress->hide();
  w.status = MakeLabel("双击名字看评分，右键加入列表", c::kBestStatus, "hint");
  w.status->setWordWrap(true);

  // The filters, in a column of label / control pairs.
  QGroupBox* filters = MakeGroup("分组框精选条件", "条件");
  auto* grid = new QGridLayout(filters);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  int row = 0;
  auto pair = [&](const char* caption, QWidget* a, const char* caption2 = nullptr, QWidget* b = nullptr) {
    grid->addWidget(MakeLabel(caption), row, 0);
    grid->addWidget(a, row, 1);
    if (caption2) grid->addWidget(MakeLabel(caption2), row, 2);
    if (b) grid->addWidget(b, row, 3);
    ++row;
  };
  pair("姓氏", w.surname, "性别", w.sex);
  pair("字库", w.poolKind, "字数", w.length);
  grid->addWidget(w.pool, row++, 0, 1, 4);
  pair("前", w.top, "最低分", w.minScore);
  pair("名1五行", w.wanted[0], "名2五行", w.wanted[1]);
  pair("排序", w.ranking, "子时", w.ziHour);
  grid->addWidget(w.favourable, row++, 0, 1, 4);
  pair("避讳字", w.avoid, "笔画≤", w.maxStrokes);
  auto* includeRow = new QHBoxLayout;
  includeRow->setSpacing(4);
  includeRow->addWidget(w.include);
  includeRow->addWidget(w.includeAt, 1);
  grid->addWidget(MakeLabel("字辈"), row, 0);
  grid->addLayout(includeRow, row, 1);
  grid->addWidget(MakeLabel("平仄"), row, 2);
  grid->addWidget(w.tonePattern, row++, 3);
  grid->addLayout(Row({w.noRepeatInitial, w.noRepeatFinal, w.noThreeTones}), row++, 0, 1, 4);
  auto* lastRow = Row({w.sourceOnly, w.noHomophone});
  lastRow->addStretch(1);
  grid->addLayout(lastRow, row++, 0, 1, 4);
  auto* nameRow = Row({w.avoidCommon, w.allowDoubled});
  nameRow->addStretch(1);
  grid->addLayout(nameRow, row++, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  auto* left = new QVBoxLayout;
  left->setSpacing(3);
  left->addWidget(filters);
  left->addWidget(w.search);
  left->addWidget(w.progress);
  left->addWidget(w.status);
  left->addStretch(1);

  w.reading = MakeMultiEdit(c::kBestReading, {}, true);
  w.reading->setPlaceholderText(U("勾选“用八字喜用神”后，这里列出八字五行的计数和每一步推理。"));
  w.reading->setFixedHeight(124);
  w.results = new ReportList(U(c::kBestResults), {{"名次", 38},
                                                  {"名字", 62},
                                                  {"得分", 38},
                                                  {"五格(天人地外总)", 110},
                                                  {"五行", 56},
                                                  {"拼音", 100},
                                                  {"寓意", 220},
                                                  {"出处", 38},
                                                  {"谐音", 38},
                                                  {"入选理由", 380}});
  w.results->setContextMenuPolicy(Qt::CustomContextMenu);
  w.menu = new QMenu(w.results);
  w.menu->setObjectName(U(c::kBestMenu));
  for (const char* item : {"名字评分", "复制此名", "加入选名列表", "加入自选列表"})
    w.menu->addAction(U(item));

  auto* right = new QVBoxLayout;
  right->setSpacing(3);
  right->addWidget(w.reading);
  right->addWidget(w.results, 1);

  auto* h = new QHBoxLayout;
  h->setSpacing(6);
  auto* leftBox = new QWidget;
  leftBox->setLayout(left);
  leftBox->setFixedWidth(300);
  left->setContentsMargins(0, 0, 0, 0);
  h->addWidget(leftBox);
  h->addLayout(right, 1);
  w.root = Page(h);
  return w;
}

}  // namespace nw::ui
