#pragma once
// Every control, page and timer of the main window by name, in one place. Object names are the
// names the controls carry (UTF-8 literals, as the layout writes them); code reaches controls
// through the page structs of app/ui/pages/pages.h, and only tests look them up by these names.
#include "generation/free_generation.h"

namespace nw::ui {

// Pages of 高级选择夹1, 0-based. The pages the generators tell apart take their numbers from
// the generators, so each number is written once.
enum MainPage {
  kPageNaming = kTabFreeNames,         // 宝宝取名
  kPageBirthChart = 1,                 // 生辰八字
  kPageCombination = kTabCombination,  // 组合模式
  kPageScore = 3,                      // 名字评分
  kPageFavourites = 4,                 // 自选列表
  kPageKnowledge = 5,                  // 取名知识
  kPageFunTools = 6,                   // 趣味工具
  kPageEnglish = kTabEnglishNames,     // 取英文名
  kPagePoetry = kTabPoetry,            // 诗词模式
  kPageNickname = kTabNicknames,       // 取小名
  kPageIntro = 10,                     // 介绍
  kPageBest = 11,                      // 精选名字, after the pages above
};

// Positions of the toolbar buttons, left to right.
enum ToolbarButton {
  kToolNaming,
  kToolBirthChartPage,
  kToolScore,
  kToolFavourites,
  kToolKnowledge,
  kToolFunTools,
  kToolCombination,
  kToolPoetry,
  kToolEnglish,
  kToolNickname,
  kToolBirthChartWindow,
  kToolContact,
  kToolHomePage,
  kToolbarButtonCount
};

namespace control {

// The frame.
inline constexpr char kToolbar[] = "工具条1";
inline constexpr char kPages[] = "高级选择夹1";
inline constexpr char kTray[] = "托盘图标1";
inline constexpr char kTrayMenu[] = "托盘菜单";
inline constexpr char kListMenu[] = "右键菜单";         // on the result lists
inline constexpr char kFavouritesMenu[] = "右键菜单1";  // on 超级列表框3

// The settings strip.
inline constexpr char kStrip[] = "分组框18";
inline constexpr char kSurname[] = "编辑框_姓1";
// In the strip's last row: why an entry of the strip was refused; hidden while all is well.
inline constexpr char kInputNote[] = "标签_输入提示";
inline constexpr char kBoy[] = "单选框选择男";
inline constexpr char kGirl[] = "单选框选择女";
inline constexpr char kBirthYear[] = "组合框年1";
inline constexpr char kBirthMonth[] = "组合框月1";
inline constexpr char kBirthDay[] = "组合框日1";
inline constexpr char kBirthHour[] = "组合框时1";
inline constexpr char kBirthMinute[] = "组合框分1";
inline constexpr const char* kBirthBoxes[5] = {kBirthYear, kBirthMonth, kBirthDay, kBirthHour, kBirthMinute};
inline constexpr char kThresholdCheck[] = "选择框自定义分数";
inline constexpr char kThreshold[] = "编辑框分数";
inline constexpr char kNameLength[] = "组合框设置名字个数";
inline constexpr char kFixedCheck[] = "选择框自定义名字";
inline constexpr char kFixedPosition[] = "组合框名字限定字位数";
inline constexpr char kFixedText[] = "编辑框限定字";
inline constexpr char kGenerate[] = "按钮生成";
inline constexpr char kStop[] = "按钮停止";
inline constexpr char kExport[] = "按钮导出";
// The restriction boxes of groups 1..3 (index 0 unused); their radio buttons are
// 单选框<element><group>, e.g. 单选框金1.
inline constexpr const char* kRestrictions[4] = {"", "选择框第二个字", "选择框第三个字", "选择框第四个字"};
inline constexpr const char* kElementLetters[5] = {"金", "木", "水", "火", "土"};

// Pages.
inline constexpr char kNamingResults[] = "超级列表框1";
inline constexpr char kPickList[] = "超级编辑框1";
inline constexpr char kCombinationResults[] = "组合模式_超级列表框";
inline constexpr char kScoreGivenName[] = "编辑框姓名评分";
inline constexpr char kScoreButton[] = "按钮名字评分";
inline constexpr char kFavouritesList[] = "超级列表框3";
inline constexpr char kArticleTree[] = "树型框1";
inline constexpr char kFunMenu[] = "卷帘式菜单1";
inline constexpr char kFunPages[] = "高级选择夹2";
inline constexpr char kPoetryResults[] = "超级列表框诗词模式";
inline constexpr char kPrint[] = "按钮打印";
inline constexpr char kExportList[] = "按钮导出1";
inline constexpr char kPoem[] = "编辑框诗内容";

// 精选名字: the best-names search.
inline constexpr char kBestSurname[] = "编辑框精选姓";  // empty: the strip's surname
inline constexpr char kBestSex[] = "组合框精选性别";
inline constexpr char kBestPoolKind[] = "组合框精选字库";
inline constexpr char kBestPool[] = "编辑框精选字库";
inline constexpr char kBestLength[] = "组合框精选字数";
inline constexpr char kBestTop[] = "数字框精选前N";
inline constexpr char kBestMinScore[] = "数字框精选最低分";
inline constexpr const char* kBestWanted[2] = {"组合框精选名1五行", "组合框精选名2五行"};
inline constexpr char kBestRanking[] = "组合框精选排序";
inline constexpr char kBestFavourable[] = "选择框精选喜用神";
inline constexpr char kBestZiHour[] = "组合框子时";
inline constexpr char kBestAvoid[] = "编辑框精选避讳字";
inline constexpr char kBestInclude[] = "编辑框精选字辈";
inline constexpr char kBestIncludeAt[] = "组合框精选字辈位置";
inline constexpr char kBestNoRepeatInitial[] = "选择框精选声母";
inline constexpr char kBestNoRepeatFinal[] = "选择框精选韵母";
inline constexpr char kBestNoThreeTones[] = "选择框精选声调";
inline constexpr char kBestTonePattern[] = "编辑框精选平仄";
inline constexpr char kBestMaxStrokes[] = "数字框精选笔画";
inline constexpr char kBestSourceOnly[] = "选择框精选有出处";
inline constexpr char kBestNoHomophone[] = "选择框精选无谐音";
inline constexpr char kBestAvoidCommon[] = "选择框精选避开常见名";
inline constexpr char kBestAllowDoubled[] = "选择框精选叠字";
inline constexpr char kBestSearch[] = "按钮精选搜索";
inline constexpr char kBestProgress[] = "进度条精选";
inline constexpr char kBestStatus[] = "标签精选状态";
inline constexpr char kBestReading[] = "编辑框精选喜用神";
inline constexpr char kBestResults[] = "超级列表框精选";
inline constexpr char kBestMenu[] = "右键菜单精选";

// Hidden boxes below the visible area: the five element sets and two scratch buffers.
inline constexpr const char* kElementBoxes[5] = {"编辑框金", "编辑框木", "编辑框水", "编辑框火", "编辑框土"};
inline constexpr char kScratch[] = "编辑框临时用";
inline constexpr char kPoetryScratch[] = "编辑框诗词模式临时用";

// The four generation timers, in GenerationTimer order.
inline constexpr const char* kGenerationTimers[kGenerationTimerCount] = {
    "时钟取2个字男名字", "时钟取2个字女名字", "时钟取3个字男名字", "时钟取3个字女名字"};

}  // namespace control
}  // namespace nw::ui
