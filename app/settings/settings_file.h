#pragma once
// SettingsFile: setsoft.ini in the profile-file format, GBK: data/setsoft.ini under the program's
// folder, or a file named outright (the user's configuration folder).
// It keeps the surname and the birth entries between runs; it also hands the surname over to
// the windows that re-read it. Failures are silent: a failed read is the empty
// text, a failed write is lost.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_service.h"
#include "text/datetime.h"

namespace nw::app {

// The five birth boxes of the settings strip, in strip order.
enum class BirthField { kYear, kMonth, kDay, kHour, kMinute };

class SettingsFile {
 public:
  explicit SettingsFile(const std::filesystem::path& programDir)
      : file_(programDir / "data" / "setsoft.ini") {}
  static SettingsFile AtFile(std::filesystem::path file) {
    SettingsFile s{};
    s.file_ = std::move(file);
    return s;
  }

  std::filesystem::path Path() const { return file_; }

  std::string Read(std::string_view section, std::string_view key) const;
  void Write(std::string_view section, std::string_view key, std::string_view value) const;

  // Section 编辑框, key 编辑框_姓1.
  std::string ReadSurname() const;
  void WriteSurname(std::string_view surname) const;
  // Section 年月日, key 年/月/日/时/分.
  void WriteBirth(BirthField field, std::string_view value) const;
  std::string ReadBirth(BirthField field) const;
  // The five birth entries of the last run; nullopt unless all five are there.
  std::optional<BirthTexts> ReadBirthTexts() const;
  // Section 设置, key 子时: 早子时 (the day pillar moves at 23:00, also when the key is missing or
  // unknown) or 晚子时 (it moves at midnight).
  calendar::ZiHourRule ReadZiHourRule() const;
  void WriteZiHourRule(calendar::ZiHourRule rule) const;
  // Section 设置, key 显示全部用字: "1" lets free generation draw the characters the naming
  // table marks 不宜 too; anything else (and a missing key) keeps them out.
  bool ReadShowAllCharacters() const;
  void WriteShowAllCharacters(bool showAll) const;

 private:
  SettingsFile() = default;
  std::filesystem::path file_;
};

// Section and key names (GBK).
const std::string& SurnameSection();
const std::string& SurnameKey();
const std::string& BirthSection();
const std::string& BirthKey(BirthField field);

// The texts the five birth boxes get when no entries were kept (text/datetime.h).
using nw::BirthTexts;
using nw::BirthTextsFor;

}  // namespace nw::app
