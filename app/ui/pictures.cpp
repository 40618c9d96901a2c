#include "app/ui/pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace nw::ui {

QPixmap BadgePixmap(const QString& character, const QColor& colour, int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  QFont f(QStringLiteral("WenQuanYi Micro Hei"));
  f.setPixelSize(size * 11 / 20);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, character);
  return pm;
}

QIcon BadgeIcon(const QString& character, const QColor& colour) {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) icon.addPixmap(BadgePixmap(character, colour, size));
  return icon;
}

QIcon ProgramIcon() { return BadgeIcon(QString::fromUtf8("名"), QColor(0x4a, 0x85, 0x55)); }

QPixmap IntroPicture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe3, 0xee, 0xdf));
  p.drawEllipse(QRectF(0.04 * s, 0.04 * s, 0.92 * s, 0.92 * s));
  // Stem and two leaves.
  p.setPen(QPen(QColor(0x4a, 0x85, 0x55), s * 0.025, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0.5 * s, 0.52 * s), QPointF(0.5 * s, 0.28 * s));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x6f, 0xa8, 0x6f));
  QPainterPath left;
  left.moveTo(0.5 * s, 0.33 * s);
  left.cubicTo(0.40 * s, 0.16 * s, 0.26 * s, 0.20 * s, 0.24 * s, 0.24 * s);
  left.cubicTo(0.30 * s, 0.34 * s, 0.42 * s, 0.37 * s, 0.5 * s, 0.33 * s);
  p.drawPath(left);
  QPainterPath right;
  right.moveTo(0.5 * s, 0.30 * s);
  right.cubicTo(0.60 * s, 0.12 * s, 0.74 * s, 0.14 * s, 0.78 * s, 0.18 * s);
  right.cubicTo(0.72 * s, 0.30 * s, 0.60 * s, 0.34 * s, 0.5 * s, 0.30 * s);
  p.drawPath(right);
  QFont f(QStringLiteral("WenQuanYi Micro Hei"));
  f.setPixelSize(size * 3 / 10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0x2c, 0x5a, 0x37));
  p.drawText(QRectF(0, 0.50 * s, s, 0.36 * s), Qt::AlignCenter, QString::fromUtf8("名"));
  return pm;
}

}  // namespace nw::ui
