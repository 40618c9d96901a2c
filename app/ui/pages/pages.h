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

class KnowledgeBrowser;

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
  KnowledgeBrowser* browser = nullptr;  // 超文本浏览框3
  QProgressBar* progress = nullptr;
};
KnowledgePageWidgets BuildKnowledgePage();

// Two choices (mine, theirs), a button and a result box: blood types, zodiac animals.
struct PairToolWidgets {
  QComboBox* mine = nullptr;
  QComboBox* theirs = nullptr;
  QPushButton* start = nullptr;
  QPlainTextEdit* result = nullptr;
};

struct FunToolsPageWidgets {
  QWidget* root = nullptr;
  QListWidget* menu = nullptr;  // 卷帘式菜单1
  QTabWidget* inner = nullptr;  // 高级选择夹2
  struct {
    QLineEdit* offlineName = nullptr;     // 编辑框生男生女名字1
    QComboBox* offlineAge = nullptr;      // 组合框生男生女岁数1
    QComboBox* wish = nullptr;            // 组合框生男生女男女
    QPushButton* offlineStart = nullptr;  // 按钮开始想要男女推算
    QLineEdit* onlineName = nullptr;      // 编辑框生男生女名字
    QComboBox* onlineAge = nullptr;       // 组合框生男生女岁数
    QComboBox* onlineMonth = nullptr;     // 组合框生男生女月
    QPushButton* onlineStart = nullptr;   // 按钮开始推算男女
    QPlainTextEdit* result = nullptr;     // 编辑框生男生女查询结果
  } boyOrGirl;
  PairToolWidgets bloodType;  // 组合框血型, 组合框血型1, 按钮查看血型配对, 编辑框血型配对
  PairToolWidgets zodiacPairing;  // 组合框生肖, 组合框生肖1, 按钮查看生肖, 编辑框生肖查看
  struct {
    QComboBox* animal = nullptr;     // 组合框生肖人士运程
    QPlainTextEdit* text = nullptr;  // 编辑框龙年总体运势
  } zodiacYear;
  struct {
    QLineEdit* code = nullptr;      // 编辑框指纹代码
    QPushButton* start = nullptr;   // 按钮指纹代码测算
    QLabel* codeHeading = nullptr;  // 标签指纹代码为
    QLabel* codeCaption = nullptr;  // 标签指纹代码
    QLabel* reading = nullptr;      // 标签性格解析
  } fingerprint;
  struct {
    QComboBox* mine = nullptr;          // 组合框星座
    QComboBox* theirs = nullptr;        // 组合框星座1
    QPushButton* start = nullptr;       // 按钮查看星座配对
    QLabel* verdict = nullptr;          // 标签星座配对结果
    QLabel* summary = nullptr;          // 标签星座配对结果1
    QPlainTextEdit* reading = nullptr;  // 编辑框星座配对结果
  } constellation;
  struct {
    QLineEdit* number = nullptr;               // 编辑框分析号码
    QRadioButton* qq = nullptr;                // 单选框QQ号
    QRadioButton* mobile = nullptr;            // 单选框手机号
    QRadioButton* other = nullptr;             // 单选框其它号码
    QPushButton* start = nullptr;              // 按钮号码吉凶开始分析
    std::array<QPlainTextEdit*, 3> results{};  // 编辑框分析号码结果, …结果1, …结果2
  } numberLuck;
  struct {
    QLineEdit* characters = nullptr;  // 编辑框_输入汉字
    QComboBox* verseForm = nullptr;   // 组合框五言绝句
    QComboBox* hiding = nullptr;      // 组合框隐藏方式
    QPushButton* start = nullptr;     // 按钮开始作诗
    QLabel* hint = nullptr;           // 标签藏头诗提示
    QPlainTextEdit* poem = nullptr;   // 编辑框_诗词
  } acrostic;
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
  QPushButton* keep = nullptr;               // 按钮3 收藏所选: the selected rows into the favourites
};
PoetryPageWidgets BuildPoetryPage();

struct NicknamePageWidgets {
  QWidget* root = nullptr;
  ReportList* list = nullptr;           // 超级列表框取小名
  QRadioButton* doubled = nullptr;      // 单选框AA型
  QRadioButton* little = nullptr;       // 单选框小A型
  QRadioButton* er = nullptr;           // 单选框A儿型
  QPushButton* customButton = nullptr;  // 按钮自定义测算
  QLineEdit* custom = nullptr;          // 编辑框自定义测算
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
  QComboBox* poolKind = nullptr;  // the naming table (leaning the sex's way) or the typed pool
  QLineEdit* pool = nullptr;
  QComboBox* length = nullptr;  // 单字名, 双字名
  QSpinBox* top = nullptr;
  QSpinBox* minScore = nullptr;
  std::array<QComboBox*, 2> wanted{};  // 不限, 金 木 水 火 土
  QComboBox* ranking = nullptr;        // 综合排序, 按喜用神
  QCheckBox* favourable = nullptr;     // 喜用神 from the birth boxes
  QComboBox* ziHour = nullptr;         // 早子时, 晚子时: the settings' rule
  QLineEdit* avoid = nullptr;
  QLineEdit* include = nullptr;    // 字辈
  QComboBox* includeAt = nullptr;  // 任意, 名第1字, 名第2字
  QCheckBox* noRepeatInitial = nullptr;
  QCheckBox* noRepeatFinal = nullptr;
  QCheckBox* noThreeTones = nullptr;
  QLineEdit* tonePattern = nullptr;
  QSpinBox* maxStrokes = nullptr;   // 0: no limit
  QCheckBox* sourceOnly = nullptr;  // rows whose given name has no source line are hidden
  QCheckBox* noHomophone = nullptr;
  QCheckBox* avoidCommon = nullptr;   // 避开常见名, on at first
  QCheckBox* allowDoubled = nullptr;  // 叠字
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
