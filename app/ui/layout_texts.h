#pragma once
// Fixed captions and texts of NameWorkbench's layout.
#include <QString>
#include <QStringList>
#include <vector>

#include "app/ui/report_list.h"

namespace nw::ui {

QString WindowCaption();
QStringList ToolbarCaptions();   // 13, left to right
QStringList MainPageCaptions();  // the pages of 高级选择夹1, 精选名字 last
QStringList FunMenuItems();      // 16 items of 卷帘式菜单1 = pages of 高级选择夹2
QString IntroParagraph();        // 标签1
QString IntroPoints();           // 标签4
// The article titles of 取名知识, in order (366).
QStringList ArticleTitles();

// The eight name-detail columns (kNameDetailTitles) with each list's widths.
std::vector<ColumnSpec> CombinationColumns();  // 组合模式_超级列表框
std::vector<ColumnSpec> PoetryColumns();       // 超级列表框诗词模式
std::vector<ColumnSpec> FavouritesColumns();   // 超级列表框3

}  // namespace nw::ui
