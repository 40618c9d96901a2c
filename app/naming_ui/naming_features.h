#pragma once
// The naming features of NameWorkbench: free generation on the first page, the list menus
// 右键菜单 and 右键菜单1, the pick list, the favourites list 超级列表框3, the double-clicks and the
// score button. Everything is found on the window by control name.
#include <QObject>
#include <QVariant>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/score_report_window.h"
#include "engine/score_report.h"
#include "generation/free_generation.h"
#include "saved/favourites.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;

namespace nw::ui {

class NameWorkbench;
class ReportList;

// What the features use from the rest of the program. Empty hooks do nothing; `seen` and
// `random` are required and outlive the features.
struct NamingServices {
  std::function<int(std::string_view fullName)> score;  // ScoreName
  FavouritesTable* favourites = nullptr;                // table mz
  DetailColumnsFn details;                              // columns 2..7 of a favourites row
  // Entry points of the other pages' modes (Generate on tabs 2, 7, 8, 9).
  std::function<void()> runCombination, runEnglishNames, runPoetry, runNicknames;
  SeenNameSet* seen = nullptr;     // the names already listed
  RandomSource* random = nullptr;  // every draw of the generators
  // What the real report window reads.
  ScoreReportEnvironment report;
  // Opens the score report of a request (modal or not); the real window when empty.
  std::function<void(const std::optional<ReportRequest>& request, bool modal)> openReport;
};

// The key a row of the free-names list (超级列表框1) carries beside its text: the name and score
// the commands on the row open and pick.
QVariant ResultRowKey(const ResultRow& row);
std::optional<ResultRow> ResultRowOfKey(const QVariant& key);

class NamingFeatures : public QObject {
  Q_OBJECT
 public:
  NamingFeatures(NameWorkbench& window, NamingServices services);
  ~NamingFeatures() override;

  FreeGeneration& Generation() { return *generation_; }

  // The commands, callable directly as well as through the menus.
  void LoadFavourites();
  void ListCommandScore();            // 名字评分
  void ListCommandCopy();             // 复制此名
  void ListCommandAdd();              // 加入列表
  void ListCommandShowChosen();       // 查看自选
  void FavouritesCommandScore();      // 查看评分
  void FavouritesCommandDeleteOne();  // 删除此名
  void FavouritesCommandDeleteAll();  // 删除全部
  void KeepSelectedPoetryNames();     // 收藏所选 on 诗词模式
  void ScoreButton();                 // 开始评分
  void GenerateButton();              // 生成: refuses a surname or threshold that cannot be scored

  // The record keys behind the rows of 超级列表框3, row by row.
  const std::vector<std::string>& FavouriteKeys() const { return favouriteKeys_; }

 private:
  class View;
  class FavouritesList;
  friend class View;
  friend class FavouritesList;

  void ConnectControls();
  // The pick list kept beside the user's database (picklist.txt, GBK, one row a line).
  std::filesystem::path PickListFile() const;
  void RestorePickList();
  void SavePickList();
  void Say(const char* utf8);
  // Opens the report of a name and its score for the birth boxes as they read now.
  void OpenReport(const std::string& name, std::optional<int> score, bool modal);
  // The name's score; none without a score service.
  std::optional<int> Score(std::string_view name) const;
  std::string Cell(ReportList* list, int column) const;
  ReportList* ListOfTab(int tab) const;

  NameWorkbench& window_;
  NamingServices services_;
  SeenNameSet& seen_;
  std::unique_ptr<View> view_;
  std::unique_ptr<FavouritesList> favouritesList_;
  std::unique_ptr<FreeGeneration> generation_;
  std::vector<std::string> favouriteKeys_;
  bool pickListFailureTold_ = false;
};

// Creates the features on the window (owned by it).
NamingFeatures* InstallNamingFeatures(NameWorkbench& window, NamingServices services);

}  // namespace nw::ui
