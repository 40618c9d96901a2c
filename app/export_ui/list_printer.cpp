#include "app/export_ui/list_printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <vector>

namespace nw::ui {
namespace {

// Wrapped at word boundaries (between pinyin syllables); Chinese text breaks between characters.
constexpr int kCellFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

struct Layout {
  std::vector<double> columnX, columnWidth;
  double padding = 0, titleHeight = 0, headingHeight = 0, footerHeight = 0;
  std::vector<double> rowHeights;
  std::vector<std::pair<int, int>> pages;  // [first, end) rows of each page
};

double CellHeight(const QFontMetricsF& metrics, const QStringList& cells, const Layout& layout) {
  double height = metrics.height();
  for (int c = 0; c < static_cast<int>(layout.columnWidth.size()); ++c) {
    const QRectF box(0, 0, std::max(1.0, layout.columnWidth[c] - 2 * layout.padding), 1e6);
    height = std::max(height, metrics.boundingRect(box, kCellFlags, cells.value(c)).height());
  }
  return height + 2 * layout.padding;
}

void DrawRow(QPainter& p, const QStringList& cells, const Layout& layout, double y, double height) {
  for (int c = 0; c < static_cast<int>(layout.columnWidth.size()); ++c) {
    const QRectF cell(layout.columnX[c], y, layout.columnWidth[c], height);
    p.drawRect(cell);
    p.drawText(cell.adjusted(layout.padding, layout.padding, -layout.padding, -layout.padding), kCellFlags,
               cells.value(c));
  }
}

}  // namespace

int PrintList(QPrinter& printer, const PrintedList& list) {
  QPainter p;
  if (!p.begin(&printer)) return 0;
  const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());

  QFont body(QStringLiteral("WenQuanYi Micro Hei"));
  body.setPointSizeF(9);
  QFont heading = body;
  heading.setPointSizeF(13);
  heading.setBold(true);
  QFont titleFont = body;
  titleFont.setBold(true);
  const QFontMetricsF bodyMetrics(body, &printer), titleMetrics(titleFont, &printer),
      headingMetrics(heading, &printer);

  Layout layout;
  const int columns = static_cast<int>(std::max<qsizetype>(list.titles.size(), 1));
  double weightSum = 0;
  for (int c = 0; c < columns; ++c) weightSum += std::max(1, list.columnWeights.value(c, 1));
  double x = 0;
  for (int c = 0; c < columns; ++c) {
    const double w = area.width() * std::max(1, list.columnWeights.value(c, 1)) / weightSum;
    layout.columnX.push_back(x);
    layout.columnWidth.push_back(w);
    x += w;
  }
  layout.padding = bodyMetrics.height() * 0.25;
  layout.titleHeight = CellHeight(titleMetrics, list.titles, layout);
  layout.headingHeight = headingMetrics.height() * 1.8;
  layout.footerHeight = bodyMetrics.height() * 1.8;
  for (const QStringList& row : list.rows) layout.rowHeights.push_back(CellHeight(bodyMetrics, row, layout));

  // Page breaks: every page takes at least one row, so a row taller than a page still prints.
  {
    int first = 0;
    double y = layout.headingHeight + layout.titleHeight;
    const double bottom = area.height() - layout.footerHeight;
    for (int r = 0; r < static_cast<int>(layout.rowHeights.size()); ++r) {
      if (r > first && y + layout.rowHeights[r] > bottom) {
        layout.pages.emplace_back(first, r);
        first = r;
        y = layout.titleHeight;
      }
      y += layout.rowHeights[r];
    }
    layout.pages.emplace_back(first, static_cast<int>(layout.rowHeights.size()));
  }

  const int pageCount = static_cast<int>(layout.pages.size());
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) printer.newPage();
    double y = 0;
    if (page == 0) {
      p.setFont(heading);
      p.drawText(QRectF(0, 0, area.width(), layout.headingHeight), Qt::AlignLeft | Qt::AlignTop,
                 list.heading);
      y = layout.headingHeight;
    }
    p.setFont(titleFont);
    DrawRow(p, list.titles, layout, y, layout.titleHeight);
    y += layout.titleHeight;
    p.setFont(body);
    for (int r = layout.pages[page].first; r < layout.pages[page].second; ++r) {
      DrawRow(p, list.rows[r], layout, y, layout.rowHeights[r]);
      y += layout.rowHeights[r];
    }
    p.drawText(QRectF(0, area.height() - layout.footerHeight, area.width(), layout.footerHeight),
               Qt::AlignHCenter | Qt::AlignBottom,
               QString::fromUtf8("第 %1 页，共 %2 页").arg(page + 1).arg(pageCount));
  }
  p.end();
  return pageCount;
}

}  // namespace nw::ui
