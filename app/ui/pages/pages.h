#pragma once
// Builders of the main window's settings strip and pages, one file each. A builder makes its
// widgets (each carrying its control name, app/ui/controls.h) and returns the ones the program
// works with, so behaviour code holds pointers and never searches the window by name.
#include <array>

#include "generation/candidates.h"
#include "generation/free_generation.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QWidget;

namespace nw::ui {

class ReportList;

struct StripWidgets {
  QGroupBox* root = nullptr;
  QLineEdit* surname = nullptr;
  QLabel* inputNote = nullptr;  // 标签_输入提示, in place of usageNote while it shows
  QLabel* usageNote = nullptr;  // 标签2
  QRadioButton* boy = nullptr;
  QRadioButton* girl = nullptr;
  std::array<QComboBox*, 5> birth{};  // year, month, day, hour, minute
  QCheckBox* thresholdCheck = nullptr;
  QLineEdit* threshold = nullptr;
  QComboBox* nameLength = nullptr;
  QCheckBox* fixedCheck = nullptr;
  QComboBox* fixedPosition = nullptr;
  QLineEdit* fixedText = nullptr;
  QPushButton* generate = nullptr;
  QPushButton* stop = nullptr;
  QPushButton* exportButton = nullptr;
  // Restriction groups 1..3 (index 0 unused): the check box and the radio buttons 金木水火土.
  std::array<QCheckBox*, 4> restriction{};
  std::array<std::array<QRadioButton*, kElementCount>, 4> elementRadios{};
};
StripWidgets BuildStrip();

struct NamingPageWidgets {
  QWidget* root = nullptr;
  ReportList* results = nullptr;  // 超级列表框1
  QTextEdit* pickList = nullptr;  // 超级编辑框1
};
NamingPageWidgets BuildNamingPage();

struct BirthChartPageWidgets {
  QWidget* root = nullptr;
  QLineEdit* givenName = nullptr;
  QPushButton* start = nullptr;
  QPlainTextEdit* result = nullptr;
};
BirthChartPageWidgets BuildBirthChartPage();

struct CombinationPageWidgets {
  QWidget* root = nullptr;
  QPlainTextEdit* characters = nullptr;
  ReportList* results = nullptr;  // 组合模式_超级列表框
};
CombinationPageWidgets BuildCombinationPage();

struct ScorePageWidgets {
  QWidget* root = nullptr;
  QLineEdit* givenName = nullptr;  // 编辑框姓名评分
  QPushButton* score = nullptr;    // 按钮名字评分
};
ScorePageWidgets BuildScorePage();

struct FavouritesPageWidgets {
  QWidget* root = nullptr;
  ReportList* list = nullptr;  // 超级列表框3
};
FavouritesPageWidgets BuildFavouritesPage();

struct KnowledgePageWidgets {
  QWidget* root = nullptr;
  QTreeWidget* tree = nullptr;
  QProgressBar* progress = nullptr;
};
KnowledgePageWidgets BuildKnowledgePage();

struct FunToolsPageWidgets {
  QWidget* root = nullptr;
  QListWidget* menu = nullptr;  // 卷帘式菜单1
  QTabWidget* inner = nullptr;  // 高级选择夹2
};
FunToolsPageWidgets BuildFunToolsPage();

struct EnglishPageWidgets {
  QWidget* root = nullptr;
  ReportList* names = nullptr;
};
EnglishPageWidgets BuildEnglishPage();

struct PoetryPageWidgets {
  QWidget* root = nullptr;
  ReportList* poets = nullptr;
  ReportList* titles = nullptr;
  QPlainTextEdit* poem = nullptr;     // 编辑框诗内容
  ReportList* results = nullptr;      // 超级列表框诗词模式
  QPushButton* print = nullptr;       // 按钮打印
  QPushButton* exportList = nullptr;  // 按钮导出1
  QProgressBar* progress = nullptr;
  std::array<QPushButton*, 14> dynasties{};  // 超级按钮_先秦 … 超级按钮_不详, DynastyNumber 1 … 14
  QPushButton* search = nullptr;             // 按钮百度搜一下
};
PoetryPageWidgets BuildPoetryPage();

struct NicknamePageWidgets {
  QWidget* root = nullptr;
  ReportList* list = nullptr;
};
NicknamePageWidgets BuildNicknamePage();

struct IntroPageWidgets {
  QWidget* root = nullptr;
};
IntroPageWidgets BuildIntroPage();

// 精选名字: the filters of the best-names search, the 喜用神 reasoning and the ranked list.
struct BestPageWidgets {
  QWidget* root = nullptr;
  QLineEdit* surname = nullptr;   // empty: the strip's surname
  QComboBox* sex = nullptr;       // 随设置, 男, 女
  QComboBox* poolKind = nullptr;  // the sex's pool or the typed one
  QLineEdit* pool = nullptr;
  QComboBox* length = nullptr;  // 单字名, 双字名
  QSpinBox* top = nullptr;
  QSpinBox* minScore = nullptr;
  std::array<QComboBox*, 2> wanted{};  // 不限, 金 木 水 火 土
  QComboBox* ranking = nullptr;        // 按得分, 按喜用神
  QCheckBox* favourable = nullptr;     // 喜用神 from the birth boxes
  QComboBox* ziHour = nullptr;         // 早子时, 晚子时: the settings' rule
  QLineEdit* avoid = nullptr;
  QLineEdit* include = nullptr;    // 字辈
  QComboBox* includeAt = nullptr;  // 任意, 名第1字, 名第2字
  QCheckBox* noRepeatInitial = nullptr;
  QCheckBox* noRepeatFinal = nullptr;
  QCheckBox* noThreeTones = nullptr;
  QLineEdit* tonePattern = nullptr;
  QSpinBox* maxStrokes = nullptr;  // 0: no limit
  QCheckBox* sourceOnly = nullptr;  // rows whose given name has no source line are hidden
  QCheckBox* noHomophone = nullptr;
  QPushButton* search = nullptr;
  QProgressBar* progress = nullptr;  // busy while a search runs
  QLabel* status = nullptr;
  QPlainTextEdit* reading = nullptr;  // the chart's counts and each step
  ReportList* results = nullptr;
  QMenu* menu = nullptr;  // 名字评分, 复制此名, 加入选名列表, 加入自选列表
};
BestPageWidgets BuildBestPage();

// Everything the main window builds and the program works with.
struct WorkbenchWidgets {
  StripWidgets strip;
  NamingPageWidgets naming;
  BirthChartPageWidgets birthChart;
  CombinationPageWidgets combination;
  ScorePageWidgets score;
  FavouritesPageWidgets favourites;
  KnowledgePageWidgets knowledge;
  FunToolsPageWidgets funTools;
  EnglishPageWidgets english;
  PoetryPageWidgets poetry;
  NicknamePageWidgets nickname;
  IntroPageWidgets intro;
  BestPageWidgets best;
  // Hidden boxes: the five element sets (金木水火土) and two scratch buffers.
  std::array<QPlainTextEdit*, kElementCount> elementBoxes{};
  QPlainTextEdit* scratch = nullptr;
  QPlainTextEdit* poetryScratch = nullptr;
  // The generation timers, in GenerationTimer order.
  std::array<QTimer*, kGenerationTimerCount> timers{};
  QMenu* listMenu = nullptr;        // 右键菜单
  QMenu* favouritesMenu = nullptr;  // 右键菜单1
};

}  // namespace nw::ui
