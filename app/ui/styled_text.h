#pragma once
// AppendStyledLine: writes one line of coloured text into a rich edit box at its caret.
#include <QColor>
#include <QString>

#include "engine/score_report.h"

class QTextEdit;

namespace nw::ui {

// Sets the insertion format (the box's font, regular style, `size` points unless 0, `colour`),
// starts a new line first when asked, then inserts the text at the caret, replacing any
// selection. Line breaks inside the text start new lines too.
void AppendStyledLine(QTextEdit* box, const QString& text, bool newLineFirst, const QColor& colour, int size);
// A line of the report or the pick list (GBK text).
void AppendStyledLine(QTextEdit* box, const StyledLine& line);

QColor ColourOf(std::uint32_t rgb);

}  // namespace nw::ui
