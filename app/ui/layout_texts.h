#pragma once
// Fixed captions and texts of NameWorkbench's layout.
#include <QString>
#include <QStringList>

namespace nw::ui {

QString WindowCaption();
QStringList ToolbarCaptions();   // 13, left to right
QStringList MainPageCaptions();  // 11 pages of 高级选择夹1
QStringList FunMenuItems();      // 16 items of 卷帘式菜单1 = pages of 高级选择夹2
QString IntroParagraph();        // 标签1
QString IntroPoints();           // 标签4
// The article titles of 取名知识, in order (366).
QStringList ArticleTitles();

}  // namespace nw::ui
