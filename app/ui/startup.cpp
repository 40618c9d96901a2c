#include "app/ui/startup.h"

#include <QLibraryInfo>
#include <QTabWidget>
#include <QTranslator>

#include "app/shell/single_instance.h"
#include "app/ui/ui_text.h"
#include "platform/fileattr/file_attributes.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::ui {
namespace {

bool Ask(ShellContext& c, const char* text, const char* title, app::BoxIcon icon) {
  if (!c.ask) return true;
  return c.ask({Utf8ToGbk(text), Utf8ToGbk(title), icon, app::BoxButtons::kOk});
}

}  // namespace

StartupOutcome RunStartup(NameWorkbench& window) {
  ShellContext& c = window.Context();
  ShellServices& s = c.services;

  // The surname and birth entries of the last run; setting the surname counts as a change of the box.
  const std::string surname = window.Settings().ReadSurname();
  window.UseSurname(surname);
  window.SetSurnameText(FromGbk(surname));
  window.RestoreBirthEntry();

  if (c.processNames && app::AnotherInstanceRuns(c.processNames(), c.programFileName)) {
    Ask(c, "该程序已经运行", "出错", app::BoxIcon::kError);
    return {false, 0};
  }

  if (s.storeQueryKey) s.storeQueryKey();

  const bool serviceAnswered = s.serviceProbe && s.serviceProbe(window);
  if (serviceAnswered) {
    if (s.updateCheck && s.updateCheck() == UpdateOutcome::kUpdating) return {false, 0};
  } else {
    Ask(c, "网络连接失败，请检查网络是否链接", "", app::BoxIcon::kNone);
  }

  // The local database is opened whether or not the service answered: scores and favourites
  // do not depend on the network.
  const std::filesystem::path dataDir = c.programDir / "data";
  if (s.openDatabase) {
    const std::filesystem::path file = c.databaseFile.empty() ? dataDir / "data.dll" : c.databaseFile;
    const Result<void> opened = s.openDatabase(file);
    if (!opened) {
      if (c.ask) {
        c.ask({"无法打开数据库文件 "_gbk + Utf8ToGbk(file.string()) + "："_gbk + opened.error() +
                   "\n程序将退出。"_gbk,
               "出错"_gbk, app::BoxIcon::kError, app::BoxButtons::kOk});
      }
      return {false, 1};
    }
  }

  platform::SetFileAttributes(
      dataDir, platform::kAttributeReadOnly | platform::kAttributeHidden | platform::kAttributeSystem);
  window.Pages()->setCurrentIndex(kPageIntro);
  window.show();
  return {};
}

bool InstallQtChineseTexts(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace nw::ui
