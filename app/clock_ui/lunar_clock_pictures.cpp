// lunar-clock-pictures OUTDIR: opens the lunar clock window with a do-nothing system layer and
// saves a PNG of each of its five pages (run it under xvfb-run to see the real drawing).
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QThread>
#include <cstdio>

#include "app/clock_ui/lunar_clock_window.h"
#include "skin/skin.h"

namespace {

class NoSystem final : public nw::platform::SystemActions {
 public:
  nw::platform::ActionResult SetClock(const nw::DateTime&) override { return {false, "not in pictures"}; }
  nw::platform::ActionResult PowerOff() override { return {false, "not in pictures"}; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: lunar-clock-pictures OUTDIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  nw::skin::Apply(app);
  nw::tools::LunarClockDeps deps;
  deps.now = [] { return QDateTime::currentDateTime(); };
  deps.system = std::make_shared<NoSystem>();
  nw::tools::LunarClockWindow window(deps);
  window.show();
  auto* tabs = window.findChild<QTabWidget*>(QString::fromUtf8("万年历选择夹"));
  for (int page = 0; page < tabs->count(); ++page) {
    tabs->setCurrentIndex(page);
    for (int i = 0; i < 10; ++i) {
      QApplication::processEvents();
      QThread::msleep(30);
    }
    const QString path = QStringLiteral("%1/lunar_clock_%2.png").arg(out).arg(page);
    if (!window.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::printf("%s %dx%d\n", qPrintable(path), window.width(), window.height());
  }
  return 0;
}
