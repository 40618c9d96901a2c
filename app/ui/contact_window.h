#pragma once
// ContactWindow "联系我们": who made the program and how to reach them.
#include <QWidget>

#include "app/ui/shell_context.h"

namespace nw::ui {

class ContactWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ContactWindow(ShellContext& context, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ShellContext& context_;
};

}  // namespace nw::ui
