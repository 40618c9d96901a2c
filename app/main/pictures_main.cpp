// nameworkbench-pictures OUTDIR: brings the window up as the program does (message boxes
// answered at once, settings in a scratch folder), then saves a PNG of every page, every
// fun-tools page, ContactWindow and BusyPopup into OUTDIR, and lists captions that do not fit.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTreeWidget>
#include <cstdio>

#include "app/shell/program_state.h"
#include "app/ui/busy_popup.h"
#include "app/ui/contact_window.h"
#include "app/ui/knowledge_browser.h"
#include "app/ui/name_workbench.h"
#include "app/ui/startup.h"
#include "app/ui/ui_text.h"
#include "skin/skin.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw::ui {
// The offline modes and tools, filled (pictures_extras.cpp).
void SaveExtraPictures(NameWorkbench& window, const QString& out);
}  // namespace nw::ui

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

// Pages of the knowledge site arrive on worker threads; wait a little for them.
void SettlePages(QWidget* root) {
  for (int i = 0; i < 150; ++i) {
    bool loading = false;
    for (auto* b : root->findChildren<nw::ui::KnowledgeBrowser*>())
      loading = loading || (b->isVisible() && b->loading());
    if (!loading) return;
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

void Save(QWidget* w, const QString& path) {
  Settle();
  SettlePages(w);
  if (!w->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Buttons and one-line labels narrower than their text.
void ReportClipped(QWidget* root, const QString& where) {
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const auto* label = qobject_cast<QLabel*>(w);
    const bool check =
        qobject_cast<QAbstractButton*>(w) || (label && !label->wordWrap() && !label->text().isEmpty());
    if (check && (w->width() < w->sizeHint().width() || w->height() < w->minimumSizeHint().height()))
      std::printf("%s: %s %dx%d < %dx%d\n", qPrintable(where), qPrintable(w->objectName()), w->width(),
                  w->height(), w->sizeHint().width(), w->sizeHint().height());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nw::literals;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: nameworkbench-pictures OUTDIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  nw::skin::Apply(app);

  QTemporaryDir scratch;
  QDir(scratch.path()).mkpath(QStringLiteral("data"));
  nw::app::ProgramState state;
  nw::ui::ShellContext context = nw::ui::DefaultShellContext();
  context.programDir = scratch.path().toStdString();
  context.ask = [](const nw::app::MessageBoxRequest& r) {
    std::printf("message box: %s\n", nw::GbkToUtf8(r.text).c_str());
    return false;
  };
  nw::ui::NameWorkbench window(state, context);
  nw::ui::RunStartup(window);

  // The article tree fills on the first press of 取名知识.
  QEventLoop filled;
  QObject::connect(&window, &nw::ui::NameWorkbench::articleTreeFilled, &filled, &QEventLoop::quit);
  window.OnToolbarButton(nw::ui::kToolKnowledge);
  filled.exec();

  // Page 5 is shown with its first article open.
  QTreeWidget* tree = window.Widgets().knowledge.tree;
  if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));

  QTabWidget* pages = window.Pages();
  for (int i = pages->count() - 1; i >= 0; --i) {
    pages->setCurrentIndex(i);
    Settle();
    ReportClipped(&window, pages->tabText(i));
    Save(&window, QStringLiteral("%1/page_%2.png").arg(out).arg(i, 2, 10, QLatin1Char('0')));
  }
  // The strip again with one element group switched on beside two off, and an input note.
  const nw::ui::StripWidgets& strip = window.Widgets().strip;
  pages->setCurrentIndex(nw::ui::kPageNaming);
  strip.restriction[1]->setChecked(true);
  for (QRadioButton* r : strip.elementRadios[1]) r->setEnabled(true);
  strip.elementRadios[1][0]->setChecked(true);
  window.ShowInputNote("没有这个出生时间：2024年02月30日09时03分"_gbk);
  ReportClipped(&window, QStringLiteral("strip"));
  Save(&window, out + QStringLiteral("/strip_choices.png"));
  window.ShowInputNote({});

  pages->setCurrentIndex(nw::ui::kPageFunTools);
  QTabWidget* inner = window.Widgets().funTools.inner;
  for (int i = 0; i < inner->count(); ++i) {
    window.OnFunMenuItem(i);
    Settle();
    ReportClipped(&window, inner->tabText(i));
    Save(&window, QStringLiteral("%1/fun_%2.png").arg(out).arg(i, 2, 10, QLatin1Char('0')));
  }
  window.OnToolbarButton(nw::ui::kToolContact);
  Settle();
  ReportClipped(window.Contact(), QStringLiteral("ContactWindow"));
  Save(window.Contact(), out + QStringLiteral("/contact.png"));
  QPointer<nw::ui::BusyPopup> busy = nw::ui::BusyPopup::Open(std::chrono::milliseconds(10));
  Save(busy, out + QStringLiteral("/busy.png"));
  nw::ui::BusyPopup::Dismiss(busy);
  nw::ui::SaveExtraPictures(window, out);
  return 0;
}
