#include "app/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

#include "app/ui/ui_text.h"

namespace nw::ui {
namespace {

template <typename W>
W* Named(W* w, const char* name) {
  if (name) w->setObjectName(U(name));
  return w;
}

}  // namespace

QLabel* MakeLabel(const char* text, const char* name, const char* role) {
  auto* l = Named(new QLabel(U(text)), name);
  if (role) l->setProperty("role", QString::fromLatin1(role));
  return l;
}

QLineEdit* MakeEdit(const char* name, const char* text) { return Named(new QLineEdit(U(text)), name); }

QPlainTextEdit* MakeMultiEdit(const char* name, const QString& text, bool readOnly) {
  auto* e = Named(new QPlainTextEdit(text), name);
  e->setReadOnly(readOnly);
  return e;
}

QPushButton* MakeButton(const char* name, const char* caption) {
  auto* b = Named(new QPushButton(U(caption)), name);
  b->setAutoDefault(false);
  return b;
}

QCheckBox* MakeCheck(const char* name, const char* caption) { return Named(new QCheckBox(U(caption)), name); }

QRadioButton* MakeRadio(const char* name, const char* caption) {
  return Named(new QRadioButton(U(caption)), name);
}

QGroupBox* MakeGroup(const char* name, const char* title) { return Named(new QGroupBox(U(title)), name); }

QComboBox* MakeCombo(const char* name, const QStringList& items, const QString& initial) {
  auto* c = Named(new QComboBox, name);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  int at = static_cast<int>(items.indexOf(initial));
  if (at >= 0) {
    c->setCurrentIndex(at);
  } else {
    c->setCurrentIndex(-1);
    c->setEditText(initial);
  }
  return c;
}

QStringList NumberItems(int from, int to, bool twoDigits) {
  QStringList out;
  for (int i = from; i <= to; ++i)
    out.append(twoDigits ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) : QString::number(i));
  return out;
}

QStringList Items(std::initializer_list<const char*> utf8) {
  QStringList out;
  for (const char* s : utf8) out.append(U(s));
  return out;
}

void PlaceOver(QWidget* window, const QWidget* over) {
  if (!window->findChild<QShortcut*>(QStringLiteral("nwEscape"), Qt::FindDirectChildrenOnly)) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("nwEscape"));
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
  }
  if (!over) return;
  QRect frame(QPoint(), window->frameGeometry().size().expandedTo(window->size()));
  frame.moveCenter(over->frameGeometry().center());
  if (const QScreen* screen = over->screen()) {
    const QRect free = screen->availableGeometry();
    frame.moveLeft(std::clamp(frame.left(), free.left(), std::max(free.left(), free.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), free.top(), std::max(free.top(), free.bottom() - frame.height())));
  }
  window->move(frame.topLeft());
}

}  // namespace nw::ui
