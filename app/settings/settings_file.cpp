#include "app/settings/settings_file.h"

#include "platform/ini/profile.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::app {

const std::string& SurnameSection() { return "编辑框"_gbk; }
const std::string& SurnameKey() { return "编辑框_姓1"_gbk; }
const std::string& BirthSection() { return "年月日"_gbk; }
const std::string& BirthKey(BirthField field) {
  static const std::string keys[] = {"年"_gbk, "月"_gbk, "日"_gbk, "时"_gbk, "分"_gbk};
  return keys[static_cast<int>(field)];
}

std::string SettingsFile::Read(std::string_view section, std::string_view key) const {
  {
    std::lock_guard lock(kept_->mutex);
    for (auto it = kept_->writes.rbegin(); it != kept_->writes.rend(); ++it)
      if ((*it)[0] == section && (*it)[1] == key) return (*it)[2];
  }
  return ini::ReadProfileString(Path(), section, key);
}

namespace {

// Writes the kept writes in order and forgets each once it is in the file; stops at the first
// failure. The caller holds the lock.
Result<void> WriteInOrder(const std::filesystem::path& file, std::vector<std::array<std::string, 3>>& writes) {
  while (!writes.empty()) {
    const auto& [section, key, value] = writes.front();
    if (auto written = ini::WriteProfileString(file, section, key, value); !written) return written;
    writes.erase(writes.begin());
  }
  return {};
}

}  // namespace

void SettingsFile::Write(std::string_view section, std::string_view key, std::string_view value) const {
  std::function<void(const Error&)> tell;
  Result<void> written;
  {
    std::lock_guard lock(kept_->mutex);
    std::erase_if(kept_->writes, [&](const auto& w) { return w[0] == section && w[1] == key; });
    kept_->writes.push_back({std::string(section), std::string(key), std::string(value)});
    written = WriteInOrder(Path(), kept_->writes);
    if (written) {
      kept_->told = false;
    } else if (!kept_->told) {
      kept_->told = true;
      tell = kept_->tell;
    }
  }
  // Outside the lock: telling may run a message loop that writes again.
  if (tell) tell(written.failure());
}

void SettingsFile::OnWriteFailure(std::function<void(const Error&)> tell, bool alreadyTold) const {
  std::lock_guard lock(kept_->mutex);
  kept_->tell = std::move(tell);
  kept_->told = alreadyTold;
}

Result<void> SettingsFile::WriteKept() const {
  std::lock_guard lock(kept_->mutex);
  Result<void> written = WriteInOrder(Path(), kept_->writes);
  if (written) kept_->told = false;
  return written;
}

std::string SettingsFile::ReadSurname() const { return Read(SurnameSection(), SurnameKey()); }

void SettingsFile::WriteSurname(std::string_view surname) const {
  Write(SurnameSection(), SurnameKey(), surname);
}

std::string SettingsFile::ReadBirth(BirthField field) const { return Read(BirthSection(), BirthKey(field)); }

std::optional<BirthTexts> SettingsFile::ReadBirthTexts() const {
  BirthTexts out{ReadBirth(BirthField::kYear), ReadBirth(BirthField::kMonth), ReadBirth(BirthField::kDay),
                 ReadBirth(BirthField::kHour), ReadBirth(BirthField::kMinute)};
  for (const std::string* t : {&out.year, &out.month, &out.day, &out.hour, &out.minute})
    if (t->empty()) return std::nullopt;
  return out;
}

void SettingsFile::WriteBirth(BirthField field, std::string_view value) const {
  Write(BirthSection(), BirthKey(field), value);
}

calendar::ZiHourRule SettingsFile::ReadZiHourRule() const {
  return Read(Utf8ToGbk("设置"), Utf8ToGbk("子时")) == Utf8ToGbk("晚子时")
             ? calendar::ZiHourRule::kDayMovesAtMidnight
             : calendar::ZiHourRule::kDayMovesAt23;
}

void SettingsFile::WriteZiHourRule(calendar::ZiHourRule rule) const {
  Write(Utf8ToGbk("设置"), Utf8ToGbk("子时"),
        Utf8ToGbk(rule == calendar::ZiHourRule::kDayMovesAtMidnight ? "晚子时" : "早子时"));
}

bool SettingsFile::ReadShowAllCharacters() const {
  return Read(Utf8ToGbk("设置"), Utf8ToGbk("显示全部用字")) == "1";
}

void SettingsFile::WriteShowAllCharacters(bool showAll) const {
  Write(Utf8ToGbk("设置"), Utf8ToGbk("显示全部用字"), showAll ? "1" : "0");
}

}  // namespace nw::app
