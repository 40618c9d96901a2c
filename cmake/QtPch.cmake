# The window code spends most of its compile time parsing Qt Widgets' headers: one precompiled
# header, built once with the build type's flags, serves every window library and program.
if(NOT NW_BUILD_GUI)
  function(nw_use_qt_pch)
  endfunction()
  return()
endif()
# An empty source: the target exists only to build the header.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/generated/qt_pch.cpp)
  file(WRITE ${CMAKE_BINARY_DIR}/generated/qt_pch.cpp "")
endif()
add_library(nw_qt_pch OBJECT ${CMAKE_BINARY_DIR}/generated/qt_pch.cpp)
target_link_libraries(nw_qt_pch PUBLIC Qt6::Widgets)
target_precompile_headers(nw_qt_pch PRIVATE
  <algorithm> <array> <atomic> <chrono> <cstdio> <cstdlib> <filesystem> <functional> <memory>
  <optional> <string> <string_view> <thread> <vector>
  <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QFile> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QListWidget> <QObject> <QPlainTextEdit>
  <QPointer> <QProgressBar> <QPushButton> <QRadioButton> <QSplitter> <QString> <QStringList>
  <QTabBar> <QTabWidget> <QTextBrowser> <QTextEdit> <QTimer> <QVBoxLayout> <QWidget>)

# nw_use_qt_pch(target...): compile these Qt Widgets targets with the shared header.
function(nw_use_qt_pch)
  foreach(t ${ARGN})
    target_precompile_headers(${t} REUSE_FROM nw_qt_pch)
  endforeach()
endfunction()
