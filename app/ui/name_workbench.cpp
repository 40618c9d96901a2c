#include "app/ui/name_workbench.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/settings/input_checks.h"
#include "app/ui/contact_window.h"
#include "app/ui/knowledge_browser.h"
#include "app/ui/layout_texts.h"
#include "app/ui/pictures.h"
#include "app/ui/report_list.h"
#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"
#include "text/config.h"
#include "text/gbk.h"

namespace nw::ui {
namespace {

constexpr int kWindowWidth = 887;
constexpr int kWindowHeight = 655;
constexpr int kToolbarHeight = 59;
constexpr int kArticleBatch = 64;

// An editable combo box shows `text`; the list's current item follows when it holds the text.
void SetComboText(QComboBox* combo, const QString& text) {
  int at = combo->findText(text);
  if (at >= 0 && combo->currentIndex() != at) combo->setCurrentIndex(at);
  combo->setEditText(text);
}

// The birth boxes' settings keys, in StripWidgets::birth order.
constexpr app::BirthField kBirthFields[] = {app::BirthField::kYear, app::BirthField::kMonth,
                                            app::BirthField::kDay, app::BirthField::kHour,
                                            app::BirthField::kMinute};

}  // namespace

NameWorkbench::NameWorkbench(app::ProgramState& state, ShellContext& context, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      context_(context),
      settings_(context.settingsFile.empty() ? app::SettingsFile(context.programDir)
                                             : app::SettingsFile::AtFile(context.settingsFile)) {
  setObjectName(QStringLiteral("NameWorkbench"));
  setWindowTitle(WindowCaption());
  setWindowIcon(ProgramIcon());
  setContextMenuPolicy(Qt::PreventContextMenu);
  BuildToolbar();
  BuildCentral();
  BuildMenusAndTray();
  resize(kWindowWidth, kWindowHeight);
  move(50, 50);
  FitToScreen();

  // The settings strip writes at every key; a disk that refuses is told once, and what was typed
  // stays in use and is written when the disk takes it again.
  settings_.OnWriteFailure(
      [this](const Error& e) {
        if (!context_.ask) return;
        context_.ask({Utf8ToGbk("设置无法保存（") + e.reason + Utf8ToGbk("）：" + settings_.Path().string() +
                                                                         "。程序会在下次改动设置和退出时再试"),
                      Utf8ToGbk("注意"), app::BoxIcon::kError, app::BoxButtons::kOk});
      },
      context_.settingsUnwritableTold);
  connect(widgets_.strip.surname, &QLineEdit::textChanged, this, &NameWorkbench::OnSurnameChanged);
  for (int i = 0; i < 5; ++i) {
    app::BirthField field = kBirthFields[i];
    connect(widgets_.strip.birth[i], &QComboBox::editTextChanged, this,
            [this, field](const QString& text) { OnBirthChanged(field, text); });
  }
}

NameWorkbench::~NameWorkbench() {
  // The article worker posts to this window; it must be done before the window goes.
  if (articleWorker_.joinable()) articleWorker_.join();
}

void NameWorkbench::BuildToolbar() {
  toolbar_ = new QToolBar(U(control::kToolbar), this);
  toolbar_->setObjectName(U(control::kToolbar));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setFixedHeight(kToolbarHeight);
  static const char* const kBadges[] = {"名", "算", "评", "选", "知", "趣", "组",
                                        "诗", "英", "小", "八", "联", "网"};
  static const QColor kColours[] = {QColor(0x4a, 0x85, 0x55), QColor(0x8a, 0x6d, 0x3b),
                                    QColor(0x3f, 0x7f, 0x8c), QColor(0x6b, 0x8e, 0x4e),
                                    QColor(0x5a, 0x74, 0x9c), QColor(0xb0, 0x74, 0x4a)};
  const QStringList captions = ToolbarCaptions();
  for (int i = 0; i < captions.size(); ++i) {
    QAction* a = toolbar_->addAction(BadgeIcon(U(kBadges[i]), kColours[i % 6]), captions[i]);
    connect(a, &QAction::triggered, this, [this, i] { OnToolbarButton(i); });
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
}

void NameWorkbench::BuildMenusAndTray() {
  trayMenu_ = new QMenu(this);
  trayMenu_->setObjectName(U(control::kTrayMenu));
  connect(trayMenu_->addAction(U("打开主窗口")), &QAction::triggered, this, &NameWorkbench::RestoreFromTray);
  connect(trayMenu_->addAction(U("软件更新")), &QAction::triggered, this, [this] {
    if (!context_.services.updateCheck) return;
    // Asked for by the user, so every outcome is told (at start-up only an update is).
    switch (context_.services.updateCheck()) {
      case UpdateOutcome::kUpdating:
        EndProgram();
        break;
      case UpdateOutcome::kUpToDate:
        Tell("已是最新版本");
        break;
      case UpdateOutcome::kNotChecked:
        Tell("无法检查更新：查询服务没有回答，请稍后再试");
        break;
      case UpdateOutcome::kDeclined:
        break;
    }
  });
  connect(trayMenu_->addAction(U("退出")), &QAction::triggered, this, &NameWorkbench::OnTrayExit);

  tray_ = new QSystemTrayIcon(ProgramIcon(), this);
  tray_->setObjectName(U(control::kTray));
  tray_->setToolTip(WindowCaption());  // the program's name and version, as the title bar
  tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) RestoreFromTray();
  });

  // The list menus; their commands belong to the lists' owners.
  auto* listMenu = widgets_.listMenu = new QMenu(this);
  listMenu->setObjectName(U(control::kListMenu));
  for (const char* item : {"名字评分", "复制此名", "加入列表", "查看自选"}) listMenu->addAction(U(item));
  auto* favouritesMenu = widgets_.favouritesMenu = new QMenu(this);
  favouritesMenu->setObjectName(U(control::kFavouritesMenu));
  for (const char* item : {"查看评分", "删除此名", "删除全部"}) favouritesMenu->addAction(U(item));
  auto popUpOn = [](ReportList* list, QMenu* menu) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, menu,
            [list, menu](const QPoint& at) { menu->popup(list->viewport()->mapToGlobal(at)); });
  };
  popUpOn(widgets_.naming.results, listMenu);
  popUpOn(widgets_.combination.results, listMenu);
  popUpOn(widgets_.poetry.results, listMenu);
  popUpOn(widgets_.favourites.list, favouritesMenu);
  popUpOn(widgets_.best.results, widgets_.best.menu);
}

void NameWorkbench::BuildCentral() {
  auto* central = new QWidget;
  central->setObjectName(QStringLiteral("centralWidget"));
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(3);
  WorkbenchWidgets& w = widgets_;
  w.strip = BuildStrip();
  v->addWidget(w.strip.root);

  pages_ = new QTabWidget;
  pages_->setObjectName(U(control::kPages));
  w.naming = BuildNamingPage();
  w.birthChart = BuildBirthChartPage();
  w.combination = BuildCombinationPage();
  w.score = BuildScorePage();
  w.favourites = BuildFavouritesPage();
  w.knowledge = BuildKnowledgePage();
  w.funTools = BuildFunToolsPage();
  w.english = BuildEnglishPage();
  w.poetry = BuildPoetryPage();
  w.nickname = BuildNicknamePage();
  w.intro = BuildIntroPage();
  articleTree_ = w.knowledge.tree;
  // 精选名字 comes after every described page, so none of their numbers moves.
  w.best = BuildBestPage();
  QWidget* pages[] = {w.naming.root,     w.birthChart.root, w.combination.root, w.score.root,
                      w.favourites.root, w.knowledge.root,  w.funTools.root,    w.english.root,
                      w.poetry.root,     w.nickname.root,   w.intro.root,       w.best.root};
  const QStringList captions = MainPageCaptions();
  static_assert(std::size(pages) == kPageBest + 1);
  for (int i = 0; i < captions.size(); ++i) pages_->addTab(pages[i], captions[i]);
  v->addWidget(pages_, 1);

  // Buffers and the five-element sets: hidden edit boxes below the visible area.
  auto hiddenBox = [central](const char* name) {
    QPlainTextEdit* hidden = MakeMultiEdit(name);
    hidden->setParent(central);
    hidden->setGeometry(0, 2000, 100, 20);
    hidden->hide();
    return hidden;
  };
  for (int e = 0; e < kElementCount; ++e) w.elementBoxes[e] = hiddenBox(control::kElementBoxes[e]);
  w.scratch = hiddenBox(control::kScratch);
  w.poetryScratch = hiddenBox(control::kPoetryScratch);
  // The four generation timers, stopped.
  for (int t = 0; t < kGenerationTimerCount; ++t) {
    auto* timer = new QTimer(this);
    timer->setObjectName(U(control::kGenerationTimers[t]));
    timer->setInterval(30);
    w.timers[t] = timer;
  }
  setCentralWidget(central);

  QListWidget* funMenu = w.funTools.menu;
  connect(funMenu, &QListWidget::itemClicked, this,
          [this, funMenu](QListWidgetItem* item) { OnFunMenuItem(funMenu->row(item)); });
  connect(w.funTools.inner, &QTabWidget::currentChanged, this, &NameWorkbench::OnFunPageChanged);
  WireArticleTree(w.knowledge.tree, w.knowledge.browser);
  // The tab opens the page as the toolbar button does.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == kPageKnowledge && articleTree_->topLevelItemCount() < 10) StartArticleFill();
  });
}

ContactWindow* NameWorkbench::Contact() const { return contact_; }

QAction* NameWorkbench::ToolbarAction(int position) const {
  const QList<QAction*> actions = toolbar_->actions();
  return position >= 0 && position < actions.size() ? actions[position] : nullptr;
}

void NameWorkbench::SetSurnameText(const QString& surname) {
  QLineEdit* box = widgets_.strip.surname;
  {
    QSignalBlocker quiet(box);
    box->setText(surname);
  }
  OnSurnameChanged(box->text());
}

void NameWorkbench::OnSurnameChanged(const QString& text) {
  settings_.WriteSurname(ToGbk(text));
  // A note about the surname goes once the box reads well; notes about other boxes stay.
  if (!widgets_.strip.inputNote->isHidden() && app::SurnameProblem(ToGbk(text)).empty() &&
      app::BirthProblem(BirthEntry()).empty())
    ShowInputNote({});
}

void NameWorkbench::OnBirthChanged(app::BirthField field, const QString& text) {
  // An impossible date (2月30日) is told at once and never kept for the next run.
  const std::string problem = app::BirthProblem(BirthEntry());
  ShowInputNote(problem);
  if (problem.empty()) {
    settings_.WriteBirth(field, ToGbk(text));
    // The other boxes may have been refused while this one made the date impossible.
    for (int i = 0; i < 5; ++i)
      if (kBirthFields[i] != field)
        settings_.WriteBirth(kBirthFields[i], ToGbk(widgets_.strip.birth[i]->currentText()));
  }
}

void NameWorkbench::RestoreBirthEntry() {
  std::optional<app::BirthTexts> kept = settings_.ReadBirthTexts();
  if (kept && !app::BirthProblem(*kept).empty()) kept.reset();
  const app::BirthTexts texts = kept ? *kept : app::BirthTextsFor(context_.now ? context_.now() : DateTime{});
  const std::string* parts[] = {&texts.year, &texts.month, &texts.day, &texts.hour, &texts.minute};
  for (int i = 0; i < 5; ++i) SetComboText(widgets_.strip.birth[i], FromGbk(*parts[i]));
}

void NameWorkbench::ShowInputNote(std::string_view message) {
  QLabel* note = widgets_.strip.inputNote;
  note->setText(FromGbk(message));
  note->setVisible(!message.empty());
  widgets_.strip.usageNote->setVisible(message.empty());
}

bool NameWorkbench::Accept(std::string_view message) {
  if (message.empty()) return true;
  ShowInputNote(message);
  return false;
}

BirthTexts NameWorkbench::BirthEntry() const {
  BirthTexts out;
  std::string* texts[] = {&out.year, &out.month, &out.day, &out.hour, &out.minute};
  for (int i = 0; i < 5; ++i) *texts[i] = ToGbk(widgets_.strip.birth[i]->currentText());
  return out;
}

bool NameWorkbench::GenerateEnabled() const {
  QPushButton* generate = widgets_.strip.generate;
  return generate && generate->isEnabled();
}

void NameWorkbench::OnToolbarButton(int position) {
  const bool haveSurname = !state_.CurrentSurname().empty();
  // The list-filling pages wait while a filler holds 按钮生成 disabled.
  const bool mayFill = haveSurname && GenerateEnabled();
  ShellServices& s = context_.services;
  switch (position) {
    case kToolNaming:
      pages_->setCurrentIndex(kPageNaming);
      break;
    case kToolBirthChartPage:
      pages_->setCurrentIndex(kPageBirthChart);
      break;
    case kToolScore:
      pages_->setCurrentIndex(kPageScore);
      break;
    case kToolFavourites:
      if (s.reloadFavourites) s.reloadFavourites();
      pages_->setCurrentIndex(kPageFavourites);
      break;
    case kToolKnowledge:
      if (articleTree_->topLevelItemCount() < 10) StartArticleFill();
      pages_->setCurrentIndex(kPageKnowledge);
      break;
    case kToolFunTools:
      pages_->setCurrentIndex(kPageFunTools);
      break;
    case kToolCombination:
      if (haveSurname) pages_->setCurrentIndex(kPageCombination);
      break;
    case kToolPoetry:
      if (mayFill) pages_->setCurrentIndex(kPagePoetry);
      break;
    case kToolEnglish:
      if (mayFill) pages_->setCurrentIndex(kPageEnglish);
      break;
    case kToolNickname:
      if (mayFill) pages_->setCurrentIndex(kPageNickname);
      break;
    case kToolBirthChartWindow:
      if (s.openBirthChart) s.openBirthChart();
      break;
    case kToolContact:
      if (!contact_) {
        contact_ = new ContactWindow(context_);
        PlaceOver(contact_, this);
      }
      contact_->show();
      contact_->raise();
      break;
    case kToolHomePage:
      OpenHomePage();
      break;
    default:
      break;
  }
}

void NameWorkbench::OpenHomePage() {
  const std::string address = config::Value("NW_HOME_PAGE");
  if (context_.openAddress && context_.openAddress(address)) return;
  // Without a browser the press would show nothing at all: give the address to copy instead.
  if (context_.ask)
    context_.ask({ToGbk(U("没有找到可以打开网页的浏览器，请手动访问：")) + address, ToGbk(U("官方主页")),
                  app::BoxIcon::kInformation, app::BoxButtons::kOk});
}

void NameWorkbench::StartArticleFill() {
  // One fill at a time: a second click while the first fill runs would add every title twice.
  if (articleFillRunning_.exchange(true)) return;
  if (articleWorker_.joinable()) articleWorker_.join();
  articleWorker_ = std::thread([this] {
    const QStringList titles = ArticleTitles();
    for (qsizetype from = 0; from < titles.size(); from += kArticleBatch) {
      QStringList batch = titles.mid(from, kArticleBatch);
      QMetaObject::invokeMethod(
          this,
          [this, batch, from] {
            QList<QTreeWidgetItem*> items;
            for (qsizetype i = 0; i < batch.size(); ++i) {
              auto* item = new QTreeWidgetItem(QStringList{batch[i]});
              item->setData(0, Qt::UserRole, static_cast<int>(from + i + 1));  // 1-based position
              items.append(item);
            }
            articleTree_->addTopLevelItems(items);
          },
          Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
          articleFillRunning_ = false;
          emit articleTreeFilled();
        },
        Qt::QueuedConnection);
  });
}

void NameWorkbench::FitToScreen() {
  const QScreen* s = screen();
  if (!s) return;
  const QRect free = s->availableGeometry();
  // Room for the window frame, which is not known before the window is shown.
  constexpr int kFrameWidth = 16, kFrameHeight = 40;
  const QSize fitted(std::min(width(), free.width() - kFrameWidth), std::min(height(), free.height() - kFrameHeight));
  if (fitted == size()) return;
  // A screen smaller than the layout (a large scale factor): the content scrolls instead of
  // putting the window's buttons off screen.
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("centralScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(takeCentralWidget());
  setCentralWidget(scroll);
  resize(fitted);
  move(std::clamp(x(), free.left(), std::max(free.left(), free.right() - kFrameWidth - fitted.width())),
       std::clamp(y(), free.top(), std::max(free.top(), free.bottom() - kFrameHeight - fitted.height())));
}

void NameWorkbench::Tell(const char* utf8) {
  if (context_.ask) context_.ask({ToGbk(U(utf8)), "", app::BoxIcon::kInformation, app::BoxButtons::kOk});
}

void NameWorkbench::OnFunMenuItem(int position) {
  QTabWidget* inner = widgets_.funTools.inner;
  // Picking the item of the page already shown still opens what it opens (the lunar clock
  // after it was closed).
  if (inner->currentIndex() == position)
    OnFunPageChanged(position);
  else
    inner->setCurrentIndex(position);
}

void NameWorkbench::OnFunPageChanged(int page) {
  ShellServices& s = context_.services;
  if (page == 15 && s.openLunarClock) s.openLunarClock();
  if (page == 2 && s.fillBoyGirlLists) s.fillBoyGirlLists();
}

void NameWorkbench::RestoreFromTray() {
  showNormal();
  raise();
  activateWindow();
}

bool NameWorkbench::AskToExit() {
  if (!context_.ask) return true;
  return context_.ask(
      {ToGbk(U("您确定要退出程序吗?")), ToGbk(U("询问?")), app::BoxIcon::kQuestion, app::BoxButtons::kYesNo});
}

void NameWorkbench::OnTrayExit() {
  if (AskToExit()) EndProgram();
}

void NameWorkbench::EndProgram() {
  if (ending_) return;
  ending_ = true;
  tray_->hide();
  // A last try for settings the disk refused; the user has been told already if it fails again.
  (void)settings_.WriteKept();
  if (context_.services.closeDatabase) context_.services.closeDatabase();
  if (contact_) contact_->close();
  if (context_.exitProgram) context_.exitProgram(0);
}

void NameWorkbench::closeEvent(QCloseEvent* event) {
  if (ending_ || AskToExit()) {
    event->accept();
    EndProgram();
  } else {
    event->ignore();
  }
}

void NameWorkbench::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Minimised: off the task bar, into the notification area. The icon stays once shown. A
  // desktop without a notification area keeps the window minimised on the task bar instead, as
  // a hidden window could never be brought back there.
  const bool toTray = context_.trayAvailable && context_.trayAvailable();
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && !ending_ &&
      toTray) {
    // Queued, because whoever minimised the window may still be making it visible.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!(windowState() & Qt::WindowMinimized) || ending_) return;
          hide();
          tray_->show();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace nw::ui
