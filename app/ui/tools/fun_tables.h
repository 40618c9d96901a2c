#pragma once
// The offline pages of the fun-tools page: 生男生女 (its lists, the offline lookup and the
// greeting) and 2012年生肖运程 (the article of the chosen animal). Also fills NameWorkbench's
// hooks for those lists and for BirthChartWindow.
namespace nw::ui {

class NameWorkbench;

// Fills 组合框生男生女月 with "1".."12" and both age lists with "18".."45", each value once,
// keeping the texts the boxes show.
void FillBoyOrGirlLists(NameWorkbench& window);

// Press of 按钮开始想要男女推算.
void BoyOrGirlLookup(NameWorkbench& window);

// Connects the two pages' controls and sets the window's openBirthChart and fillBoyGirlLists
// hooks. Call once after the window is built.
void InstallFunTools(NameWorkbench& window);

}  // namespace nw::ui
