#pragma once
// Pictures drawn by the program itself: toolbar and tray icons, the intro picture, the busy
// popup's picture. Nothing is loaded from files.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace nw::ui {

// A round badge with one character on it.
QPixmap BadgePixmap(const QString& character, const QColor& colour, int size);
QIcon BadgeIcon(const QString& character, const QColor& colour);
// The program's own icon (tray, windows).
QIcon ProgramIcon();
// The intro page picture: a sprouting seedling over the character 名.
QPixmap IntroPicture(int size);

}  // namespace nw::ui
