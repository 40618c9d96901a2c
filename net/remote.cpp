#include "net/remote.h"

#include <cstdint>
#include <vector>

#include "net/http.h"
#include "text/config.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::net {
namespace {

std::vector<int> KeyNumbers(std::string_view key) {
  std::vector<int> out;
  for (const auto& piece : SplitText(key, ","))
    out.push_back(static_cast<int>(TruncateToInteger(LeadingNumber(piece))));
  return out;
}

std::string UpToZero(std::string s) {
  std::size_t z = s.find('\0');
  if (z != std::string::npos) s.resize(z);
  return s;
}

}  // namespace

std::string ScrambleText(std::string_view text, std::string_view key) {
  std::vector<int> k = KeyNumbers(key);
  if (k.empty()) return {};
  std::string out;
  out.reserve(text.size() * 4);
  std::size_t turn = 0;
  for (std::size_t i = 0; i < text.size();) {
    // As code page 936 reads the text: only 0x81..0xFE lead a two-byte character; 0x80 (the euro
    // sign) and 0xFF stand alone, and the script engine gives them their byte value.
    const unsigned char b = static_cast<unsigned char>(text[i]);
    std::size_t n = b == 0x80 || b == 0xFF ? 1 : CharLengthAt(text, i);
    int code;
    if (n == 2) {
      code = static_cast<std::int16_t>(static_cast<std::uint16_t>((static_cast<unsigned char>(text[i]) << 8) |
                                                                  static_cast<unsigned char>(text[i + 1])));
    } else {
      // A lone lead byte at the end is no character; the script engine sees "?".
      code = b <= 0x80 || b == 0xFF ? b : '?';
    }
    out += std::to_string(code ^ k[turn]);
    out.push_back('A');
    turn = (turn + 1) % k.size();
    i += n;
  }
  return out;
}

std::optional<std::string> UnscrambleText(std::string_view scrambled, std::string_view key) {
  std::vector<int> k = KeyNumbers(key);
  if (k.empty()) return std::nullopt;
  std::string out;
  std::size_t turn = 0, i = 0;
  while (i < scrambled.size()) {
    bool negative = scrambled[i] == '-';
    if (negative) ++i;
    long v = 0;
    std::size_t digits = 0;
    while (i < scrambled.size() && scrambled[i] >= '0' && scrambled[i] <= '9') {
      if (++digits > 6) return std::nullopt;
      v = v * 10 + (scrambled[i++] - '0');
    }
    if (digits == 0 || i >= scrambled.size() || scrambled[i] != 'A') return std::nullopt;
    ++i;
    long code = (negative ? -v : v) ^ k[turn];
    turn = (turn + 1) % k.size();
    if ((code > 0 && code <= 0x80) || code == 0xFF) {
      out.push_back(static_cast<char>(code));
    } else if (code >= -0x8000 && code < 0) {
      // Only a GBK character: lead 0x81..0xFE, trail 0x40..0xFE but not 0x7F.
      auto u = static_cast<std::uint16_t>(code);
      unsigned lead = u >> 8, trail = u & 0xFF;
      if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F) return std::nullopt;
      out.push_back(static_cast<char>(lead));
      out.push_back(static_cast<char>(trail));
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::string QueryTimestamp(const DateTime& serverClock) {
  // Taken apart from the date-time text, as the shortened forms make it empty at second 0.
  static const std::string kDay = "日"_gbk, kHour = "时"_gbk, kMinute = "分"_gbk, kSecond = "秒"_gbk;
  auto day = SplitText(DateTimeText(serverClock), kDay);
  if (day.size() < 2) return {};
  auto hour = SplitText(day[1], kHour);
  if (hour.size() < 2) return {};
  auto minute = SplitText(hour[1], kMinute);
  if (minute.size() < 2) return {};
  auto second = SplitText(minute[1], kSecond);
  if (second.empty()) return {};
  return hour[0] + ":" + minute[0] + ":" + second[0] + std::string(kTimestampMark);
}

Result<std::string> RunRemoteQuery(const NetSettings& net, std::string_view query) {
  const std::string key = net.QueryKey();
  std::string body = "AC=" + ScrambleText("2", key) +
                     "&SQL=" + ScrambleText(QueryTimestamp(net.ServerClock()) + std::string(query), key);
  auto reply = PostWithTimeout(net.ServiceBase() + std::string(kScriptName), body, 0, net.Pump());
  if (!reply) return reply;
  return UpToZero(std::move(*reply));
}

Result<std::string> BuildSelect(const NetSettings& net, std::string_view table, std::string_view columns,
                                std::string_view condition) {
  std::string q =
      "select " + (columns.empty() ? std::string("*") : std::string(columns)) + " from " + std::string(table);
  if (!condition.empty()) q += " where " + std::string(condition);
  return RunRemoteQuery(net, q);
}

Result<std::string> RemoteValue(const NetSettings& net, std::string_view table, std::string_view columns,
                                std::string_view condition, std::string_view separator) {
  const auto reply = BuildSelect(net, table, columns, condition);
  if (!reply) return reply;
  auto pieces = SplitText(*reply, separator.empty() ? kQuerySeparator : separator);
  return pieces.size() < 2 ? std::string() : pieces[1];
}

DateTime ParseServiceClock(std::string_view reply) {
  static const std::string kAm = "上午"_gbk, kPm = "下午"_gbk;
  if (ContainsText(reply, kAm)) {
    DateTime t = ParseDateTimeText(ReplaceAll(reply, kAm + " ", ""));
    if (t.hour == 12) t.hour = 0;  // 上午 12 is the hour after midnight
    return t;
  }
  if (ContainsText(reply, kPm)) {
    DateTime t = ParseDateTimeText(ReplaceAll(reply, kPm + " ", ""));
    if (t.hour < 12) t.hour += 12;  // 下午 12 is noon itself
    return t;
  }
  return ParseDateTimeText(reply);
}

bool ServiceProbe(NetSettings& net, std::string_view folderAddress, std::string_view scriptName,
                  const std::function<bool()>& startClockTimer) {
  std::string base(folderAddress);
  if (base.empty() || base.back() != '/') base.push_back('/');
  net.SetServiceBase(base);
  const std::string address = base + std::string(scriptName);
  const std::string body = "AC=" + ScrambleText("3", net.QueryKey());
  const std::string r = UpToZero(PostWithTimeout(address, body, 0, net.Pump()).value_or({}));
  if (r.empty() || TruncateToInteger(LeadingNumber(r)) == -1) return false;
  if (!startClockTimer || !startClockTimer()) return false;
  net.SetServerClock(ParseServiceClock(UpToZero(PostWithTimeout(address, body, 0, net.Pump()).value_or({}))));
  return true;
}

UpdateResult UpdateCheck(const NetSettings& net, const UpdateHooks& hooks) {
  // A failed request says nothing about the version: no question, and the program goes on.
  const auto newest = RemoteValue(net, "sys", "zhuangtai", "gongneng='gonggao3'");
  if (!newest) return UpdateResult::NotChecked;
  std::string mine = RightBytes(config::Value("NW_FILE_VERSION"), 3);
  if (*newest == mine) return UpdateResult::UpToDate;
  if (!hooks.askYesNo || !hooks.askYesNo("版本不是最新版本，是否要更新"_gbk, "提示"_gbk))
    return UpdateResult::Declined;
  net.HandlePendingEvents();
  const auto named = RemoteValue(net, "sys", "zhuangtai", "gongneng='gonggao4'");
  if (!named) return UpdateResult::NotChecked;
  const std::string& address = *named;
  // The service names the address; only a web address goes to the default handler.
  std::string low = address;
  for (char& c : low)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  bool web = (low.rfind("http://", 0) == 0 || low.rfind("https://", 0) == 0) &&
             address.find_first_of(std::string_view("\r\n\t \0", 5)) == std::string::npos;
  if (web && hooks.openAddress) hooks.openAddress(address);
  if (hooks.endProgram) hooks.endProgram();
  return UpdateResult::Updating;
}

}  // namespace nw::net
