#pragma once
// ContactWindow "联系我们": the program and version, and where to report a problem when the build
// names a real page for it.
#include <QWidget>

#include "app/ui/shell_context.h"

namespace nw::ui {

class ContactWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ContactWindow(ShellContext& context, QWidget* parent = nullptr);

 private:
  ShellContext& context_;
};

}  // namespace nw::ui
