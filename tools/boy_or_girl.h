#pragma once
// The offline boy-or-girl table (生男生女): for a mother's age 18..45 the lunar months in which
// conceiving favours a boy (小王子) or a girl (小公主), and the text the page shows for it.
#include <string>
#include <string_view>
#include <vector>

namespace nw::tools {

inline constexpr int kFirstMotherAge = 18;
inline constexpr int kLastMotherAge = 45;

enum class WishedSex { kBoy, kGirl };

// Lunar months 1..12, ascending, for the age and sex; every month belongs to exactly one sex.
// Empty outside 18..45.
std::vector<int> ConceptionMonths(int age, WishedSex sex);

// "您如果想生个…怀孕的话机会比较大！" for an age text "18".."45" and a sex text "小王子" or
// "小公主" (exact GBK texts); empty when they do not match. Next year's months are those of the
// next age, all twelve at 45.
std::string ConceptionResultText(std::string_view ageText, std::string_view sexText);

// "亲爱的网友,你好", or "亲爱的" + name + ",你好".
std::string BoyOrGirlGreeting(std::string_view name);

// What 编辑框生男生女查询结果 shows after 开始推算: greeting, CR LF, result text, or what the table
// takes when the age or the wish is not one it has.
std::string BoyOrGirlAnswer(std::string_view name, std::string_view ageText, std::string_view sexText);

// The items of the age lists ("18".."45") and the month list ("1".."12"), GBK (plain ASCII).
std::vector<std::string> MotherAgeItems();
std::vector<std::string> LunarMonthItems();

}  // namespace nw::tools
