#pragma once
// Multi-line edit boxes as the program reads them: GBK with CR LF line breaks (a Qt box keeps
// bare line feeds).
#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "app/ui/ui_text.h"

namespace nw::ui {

inline std::string BoxText(const QPlainTextEdit* box) {
  QString text = box->toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return ToGbk(text);
}

inline void SetBoxText(QPlainTextEdit* box, std::string_view gbk) {
  QString text = FromGbk(gbk);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box->setPlainText(text);
}

}  // namespace nw::ui
