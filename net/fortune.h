#pragma once
// The online fortune tools: what each tool posts (path and form body) and what it takes out of the
// page that comes back. Each tool is a request builder and a page reader, both pure, plus Ask,
// which posts through WebRequest. Texts are GBK byte strings; line breaks in results are CR LF.
// The pages are cut by fixed marker texts, so any service carrying the same markers will do;
// ours is query-service.
#include <functional>
#include <string>
#include <string_view>

#include "net/settings.h"
#include "text/result.h"

namespace nw::net::fortune {

// The services, each with a configured http base address (cmake/NwConfig.cmake).
enum class Service { NameTest, Fortune, Pairing, ZodiacPairing, Poem, Knowledge };

// The base address of a service (configuration, environment first), without a trailing "/".
std::string BaseAddress(Service service);

struct Request {
  Service service;
  std::string path;  // with its query, when it has one
  std::string body;
};

// Posts the request to its service (default wait, the settings' event pump handling window events
// meanwhile) and gives the page up to its first zero byte, or why the service gave nothing (no
// connection, or its time ran out).
// An HTTP error status or an empty body is an error with its reason, not an empty page.
Result<std::string> Ask(const NetSettings& net, const Request& request);
// The page's own words outside its form, tags left out: what the service says when it could not
// answer (a reason such as "请选择两个血型：A、B、O 或 AB。").
std::string PageNotice(std::string_view page);

// Name test: surname and given name through PercentEncode.
Request NameTestRequest(std::string_view surname, std::string_view given);
// The cut and cleaned analysis with the page's score replaced by `ownScore` (ScoreName of the
// full name) wherever its digits occur.
std::string NameTestResult(std::string_view page, std::string_view ownScore);

// Boy or girl (online): the name encoded, age and month as typed.
Request BoyOrGirlRequest(std::string_view motherName, std::string_view age, std::string_view month);
std::string BoyOrGirlResult(std::string_view page);

// Blood-type pairing: the two types as typed; the query carries the three configured identifiers.
Request BloodTypeRequest(std::string_view mine, std::string_view theirs);
// "配对血型：" + type line, CR LF CR LF, verdict, CR LF CR LF, reading.
std::string BloodTypeResult(std::string_view page);

// Fingerprint code: sent as typed, whatever it is.
Request FingerprintRequest(std::string_view code);
struct FingerprintCaptions {
  std::string code;     // 标签指纹代码
  std::string reading;  // 标签性格解析, only when valid
  bool valid = false;   // false: `code` holds the error text, 标签指纹代码为 is emptied
};
FingerprintCaptions FingerprintResult(std::string_view code, std::string_view page);

// Constellation pairing: the two signs through PercentEncode.
Request ConstellationRequest(std::string_view mine, std::string_view theirs);
struct ConstellationTexts {
  std::string verdict;  // 标签星座配对结果
  std::string summary;  // 标签星座配对结果1
  std::string reading;  // 编辑框星座配对结果
};
ConstellationTexts ConstellationResult(std::string_view page);

// Number luck. The kind follows the checked radio button.
enum class NumberKind { None, QQ, Mobile, Other };
Request NumberLuckRequest(std::string_view number, NumberKind kind);
struct NumberLuckTexts {
  std::string number, luck, character;  // each behind its heading
};
NumberLuckTexts NumberLuckResult(std::string_view page);

// Zodiac pairing: the two animals through PercentDecode (raw GBK).
Request ZodiacPairingRequest(std::string_view mine, std::string_view theirs);
std::string ZodiacPairingResult(std::string_view page);

// Acrostic poem: the characters encoded; verse form and hiding from the two combo texts.
Request AcrosticRequest(std::string_view characters, std::string_view verseForm, std::string_view hiding);
// Each shown line followed by CR LF; lines without the red-font tag are left out.
std::string AcrosticResult(std::string_view page);

}  // namespace nw::net::fortune
