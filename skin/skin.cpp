#include "skin/skin.h"

#include <QApplication>
#include <QFile>
#include <QFont>

namespace nw::skin {

QString StyleSheet() {
  QFile f(QStringLiteral(":/skin/nameworkbench.qss"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

void Apply(QApplication& app) {
  QFont font = app.font();
  font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Noto Sans SC"), QStringLiteral("Droid Sans Fallback")});
  font.setPointSize(9);
  app.setFont(font);
  app.setStyleSheet(StyleSheet());
}

}  // namespace nw::skin
