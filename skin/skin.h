#pragma once
// The skin every window of the program wears: a calm style sheet and a Chinese font that a
// fresh Debian machine has (WenQuanYi Micro Hei, with the usual CJK families behind it).
#include <QString>

class QApplication;

namespace nw::skin {

// The style sheet kept in the program.
QString StyleSheet();

// Sets the program font and the style sheet on the application, so every window, including
// the ones opened later, is drawn with them.
void Apply(QApplication& app);

}  // namespace nw::skin
