#pragma once
// A titled list on paper: a heading line on the first page, then the list as a table whose
// column titles head every page, each page numbered at its foot. Cells wrap rather than lose text.
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace nw::ui {

struct PrintedList {
  QString heading;
  QStringList titles;
  QList<QStringList> rows;
  QList<int> columnWeights;  // relative column widths (the list's own widths); equal when empty
};

// Prints on an accepted printer. The number of pages printed, or 0 when the printer could not
// be started (no such printer, an output file that cannot be written).
int PrintList(QPrinter& printer, const PrintedList& list);

}  // namespace nw::ui
