#include "app/ui/ui_text.h"

#include "text/gbk.h"

namespace nw::ui {

QString FromGbk(std::string_view gbk) {
  std::string utf8 = GbkToUtf8(gbk);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToGbk(const QString& text) { return Utf8ToGbk(text.toUtf8().toStdString()); }

}  // namespace nw::ui
