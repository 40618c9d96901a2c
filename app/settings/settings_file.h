#pragma once
// SettingsFile: setsoft.ini in the profile-file format, GBK: data/setsoft.ini under the program's
// folder, or a file named outright (the user's configuration folder).
// It keeps the surname and the birth entries between runs; it also hands the surname over to
// the windows that re-read it. A failed read is the empty text. A write the disk refuses is kept:
// it reads back as written and is tried again with the next write, and the user is told once.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_service.h"
#include "text/datetime.h"
#include "text/result.h"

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

  // `tell` hears the reason (GBK) of a failed write, once for a run of failures: a parent typing
  // a surname on a full disk gets one message, not one per key. After a write that succeeds
  // again, the next failure is told again. `alreadyTold`: the user knows the file cannot be
  // written (start-up said so), so the first failure is not told.
  void OnWriteFailure(std::function<void(const Error&)> tell, bool alreadyTold = false) const;
  // Tries the writes the disk refused so far once more; ok when none is left.
  Result<void> WriteKept() const;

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
  // Shared by copies, and changed by const writes: what has not reached the file yet.
  struct Kept {
    std::mutex mutex;
    std::vector<std::array<std::string, 3>> writes;  // section, key, value; oldest first
    bool told = false;
    std::function<void(const Error&)> tell;
  };
  std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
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
