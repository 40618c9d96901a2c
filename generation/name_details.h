#pragma once
// NameDetailColumns: the eight columns that the combination, poetry and favourites lists show
// for a full name.
#include <array>
#include <string>
#include <string_view>

namespace nw {

class ThreeTalentsLookup;

// The lists' column titles (UTF-8), in the order NameDetailColumns fills them.
inline constexpr std::array<const char*, 8> kNameDetailTitles = {
    "序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"};

// 序号, 名字, 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分 (GBK); the score by `talents`.
std::array<std::string, 8> NameDetailColumns(std::string_view serial, std::string_view fullName,
                                             const ThreeTalentsLookup& talents);

}  // namespace nw
