#pragma once
// The one reading table (data/readings.inc): every GBK ideograph's reading as a given name reads it,
// its reading as a surname, and a second naming reading where two are in common use (乐 lè/yuè).
// Every use of a reading (namecli char, the report, the best-names sound rules, the homophone check,
// the pinyin index and sorting) reads it here. Readings are toned syllables, "zeng1" "lv4"; a
// character in a name never reads with the neutral tone. Texts are GBK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

// The character's reading in a given name ("chang2" for 长, "zhao1" for 朝); empty when the first
// two bytes are no GBK ideograph the table reads.
std::string_view NamingReading(std::string_view ch);
// A second naming reading in common use ("yue4" for 乐), else empty.
std::string_view SecondNamingReading(std::string_view ch);
// Both naming readings, "le4/yue4", or the one.
std::string NamingReadings(std::string_view ch);
// A surname's reading, its syllables joined by spaces: "shan4" for 单, "yu4 chi2" for 尉迟 (a
// compound surname of the 百家姓 reads as one). Empty when a character has no reading.
std::string SurnameReading(std::string_view surname);
// The reading of the character at byte offset `at` of a surname text (one character, or two read
// as one compound surname where the 百家姓 has them, else each as a surname).
std::string_view SurnameSyllableAt(std::string_view surname, std::size_t at);

// Tone of a toned syllable: 1..4, 5 neutral, 0 for an empty or toneless text.
int ToneOf(std::string_view reading);
// "zeng1" -> "zeng": the reading without its tone number.
std::string_view Toneless(std::string_view reading);

// Bytes of a full name's surname: two characters for a four-character name or where the first two
// are a compound surname (尉迟恭), else one.
std::size_t SurnameBytes(std::string_view fullName);
// The reading of the character at byte offset `at` of a full name: the surname's own reading for
// the surname, the (first) naming reading for the given name. No allocation.
std::string_view NameSyllableAt(std::string_view fullName, std::size_t at);
// Each character's reading; nullopt when the text is not whole GBK ideographs with readings.
std::optional<std::vector<std::string_view>> FullNameReadings(std::string_view fullName);
// "zeng1 chang2 qing1": the full name read as a name, the second naming reading joined with "/"
// ("wang2 le4/yue4"); a character without a reading is kept as it is.
std::string FullNamePinyin(std::string_view fullName);
// Characters the tables have no reading for, or that are not GBK ideographs; empty when the name
// reads whole.
std::string UnreadableCharacters(std::string_view text);

}  // namespace nw
