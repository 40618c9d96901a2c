#include "app/ui/styled_text.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "text/gbk.h"

namespace nw::ui {

QColor ColourOf(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

void AppendStyledLine(QTextEdit* box, const QString& text, bool newLineFirst, const QColor& colour,
                      int size) {
  if (!box) return;
  QTextCursor cursor = box->textCursor();
  QTextCharFormat format;
  QFont font = box->font();
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  if (size > 0) font.setPointSize(size);
  format.setFont(font);
  format.setForeground(colour);
  cursor.setCharFormat(format);
  if (newLineFirst) cursor.insertBlock(cursor.blockFormat(), format);
  QString body = text;
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  cursor.insertText(body, format);
  box->setTextCursor(cursor);
}

void AppendStyledLine(QTextEdit* box, const StyledLine& line) {
  AppendStyledLine(box, QString::fromStdString(GbkToUtf8(line.text)), line.newLineFirst, ColourOf(line.rgb),
                   line.size);
}

}  // namespace nw::ui
