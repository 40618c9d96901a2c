#pragma once
// The edge between the program's GBK texts and the widgets' QStrings.
#include <QString>
#include <string>
#include <string_view>

namespace nw::ui {

QString FromGbk(std::string_view gbk);
std::string ToGbk(const QString& text);
// A UTF-8 literal of the source as a QString: U("生成").
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace nw::ui
