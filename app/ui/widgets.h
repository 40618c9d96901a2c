#pragma once
// Small builders for named controls. Names, captions and items are UTF-8 literals of the
// source; each control gets its name as object name.
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace nw::ui {

// `role` is a style hook of the skin ("title", "heading", "note", "hint"); may be null.
QLabel* MakeLabel(const char* text, const char* name = nullptr, const char* role = nullptr);
QLineEdit* MakeEdit(const char* name, const char* text = "");
QPlainTextEdit* MakeMultiEdit(const char* name, const QString& text = {}, bool readOnly = false);
QPushButton* MakeButton(const char* name, const char* caption);
QCheckBox* MakeCheck(const char* name, const char* caption);
QRadioButton* MakeRadio(const char* name, const char* caption);
QGroupBox* MakeGroup(const char* name, const char* title);
// An editable combo box with its items; `initial` is its first text (an item or not).
QComboBox* MakeCombo(const char* name, const QStringList& items, const QString& initial);

// "from".."to" in decimal; with `twoDigits` a leading "0" below 10.
QStringList NumberItems(int from, int to, bool twoDigits = false);
// UTF-8 literals to a list.
QStringList Items(std::initializer_list<const char*> utf8);

// A secondary window as it opens: centred on `over` (kept on its screen) and closed by Escape.
void PlaceOver(QWidget* window, const QWidget* over);

}  // namespace nw::ui
