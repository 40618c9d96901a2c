#pragma once
// The client of the remote query service: scrambled form posts carrying a query text, answered
// with GBK values each preceded by the separator. Also the service probe that sets the settings'
// service address and clock, and the update check. Each call reads the key, address, clock and
// event pump from the NetSettings it is given; everything here runs on the calling thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/settings.h"
#include "text/datetime.h"
#include "text/result.h"

namespace nw::net {

inline constexpr std::string_view kQuerySeparator = "\xA1\xA9\xA1\xEE";  // "々☆"
// Between the time-of-day prefix and the query text.
inline constexpr std::string_view kTimestampMark = "\xA1\xEE\xA1\xA9\xA1\xEE";  // "☆々☆"
inline constexpr std::string_view kScriptName = "tavisoftdata.asp";

// Each character's code (a two-byte character as a signed 16-bit number lead*256+trail) XOR the
// key numbers in turn, in decimal, each followed by "A".
std::string ScrambleText(std::string_view text, std::string_view key);
// The inverse; nullopt for anything ScrambleText cannot have produced.
std::optional<std::string> UnscrambleText(std::string_view scrambled, std::string_view key);

// "h:m:s☆々☆" of the service's clock (NetSettings::ServerClock), or the empty text whenever its
// second is 0.
std::string QueryTimestamp(const DateTime& serverClock);

// Sends one query, scrambled with the settings' key and stamped with their clock, to their service
// address; the reply up to its first zero byte (empty when the service has no rows), or why the
// request failed.
Result<std::string> RunRemoteQuery(const NetSettings& net, std::string_view query);
// "select <columns|*> from <table>[ where <condition>]" through RunRemoteQuery.
Result<std::string> BuildSelect(const NetSettings& net, std::string_view table, std::string_view columns,
                                std::string_view condition);
// The first value of that select's reply (split at `separator`, or the query separator); empty
// when the reply has none.
Result<std::string> RemoteValue(const NetSettings& net, std::string_view table, std::string_view columns,
                                std::string_view condition, std::string_view separator = {});

// Reads the service's clock text, with 上午/下午 in front of a 12-hour time.
DateTime ParseServiceClock(std::string_view reply);

// Stores the service address in `net`, asks the service for its clock, starts the one-second clock
// timer (startClockTimer: true when it runs) and sets the settings' clock. False when the service
// does not answer or the timer cannot be started.
bool ServiceProbe(NetSettings& net, std::string_view folderAddress, std::string_view scriptName,
                  const std::function<bool()>& startClockTimer);

struct UpdateHooks {
  // A Yes/No question box (GBK text and title); true for Yes.
  std::function<bool(const std::string& text, const std::string& title)> askYesNo;
  // Opens an address with the default handler.
  std::function<void(const std::string& address)> openAddress;
  // Ends the program at once.
  std::function<void()> endProgram;
};
enum class UpdateResult { UpToDate, Declined, Updating, NotChecked };
// Compares the service's newest version with the last three bytes of the file version and, when
// they differ and the user agrees, opens the update address and ends the program. Only an http or
// https address is opened. NotChecked: a request failed; nothing was asked or ended.
UpdateResult UpdateCheck(const NetSettings& net, const UpdateHooks& hooks);

}  // namespace nw::net
