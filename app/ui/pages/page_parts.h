#pragma once
// Layout pieces the page builders share.
#include <QHBoxLayout>
#include <QString>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QRadioButton;
class QWidget;

namespace nw::ui {

// A row of widgets with the given spacing.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, int spacing = 4);
// A page holding `layout`.
QWidget* Page(QLayout* layout);
// The five-element restriction group: a check box and five radio buttons 金木水火土 with the
// suffix of the group; the radio buttons are exclusive within the group and start disabled, as
// the check box starts unchecked. `check` and `radios` receive the controls made.
QGroupBox* ElementGroup(const char* checkName, const char* caption, int suffix, QCheckBox*& check,
                        QRadioButton* radios[5]);
// The text of a resource file, UTF-8.
QString ResourceText(const char* path);
QComboBox* Narrow(QComboBox* combo, int width);

}  // namespace nw::ui
