#include "net/http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::net {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::string_view kPostAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr std::string_view kWebAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR "
    "3.0.04506.648; .NET CLR 3.5.21022)";
constexpr std::string_view kPostAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";
constexpr std::string_view kWebAccept =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*";
constexpr std::string_view kFormType = "Content-Type: application/x-www-form-urlencoded";

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// A header value must stay on its line, whatever the address holds.
std::string OneLine(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '\r' && c != '\n') out.push_back(c);
  return out;
}

// libcurl refuses blanks and control bytes in an address; escape them, keep everything else.
std::string EscapeForUrl(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (c <= 0x20 || c == 0x7F) {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Byte index just after a leading "scheme://", or 0.
std::size_t AfterScheme(std::string_view address) {
  std::string low = Lower(address.substr(0, 8));
  if (low.rfind("https://", 0) == 0) return 8;
  if (low.rfind("http://", 0) == 0) return 7;
  return 0;
}

// The path: from the first "/" at or after the host's place in the address; "/" when none.
// The host is looked for after the scheme, so a host such as "t" is not found inside "http".
std::string PathAfterHost(std::string_view address, std::string_view host) {
  std::size_t from = AfterScheme(address);
  int at = FindText(address, host, static_cast<int>(from) + 1, true);
  if (at < 1) at = static_cast<int>(from) + 1;
  std::size_t slash = address.find('/', static_cast<std::size_t>(at - 1));
  if (slash == std::string_view::npos) return "/";
  return std::string(address.substr(slash));
}

struct Target {
  std::string host;
  int port = 80;
  std::string path;
  bool secure = false;
};

std::string UrlOf(const Target& t) {
  return std::string(t.secure ? "https://" : "http://") + t.host + ":" + std::to_string(t.port) +
         EscapeForUrl(t.path);
}

// PostWithTimeout's splitting: what follows the first "http://" (the whole address without one).
Target PostTarget(std::string_view address) {
  int at = FindText(address, "http://", 1, true);
  std::string_view rest = at > 0 ? address.substr(static_cast<std::size_t>(at - 1) + 7) : address;
  std::string_view hostPort = rest.substr(0, rest.find('/'));
  Target t;
  std::size_t colon = hostPort.find(':');
  t.host = Lower(hostPort.substr(0, colon));
  t.port = colon == std::string_view::npos
               ? 80
               : static_cast<int>(TruncateToInteger(LeadingNumber(hostPort.substr(colon + 1))));
  t.path = PathAfterHost(address, t.host);
  return t;
}

// The host with its port, after every scheme text is removed.
std::string WebHostPort(std::string_view address) {
  std::string s = ReplaceAll(ReplaceAll(address, "https://", "", true), "http://", "", true);
  return s.substr(0, s.find('/'));
}

// ---- the transfer on its worker thread ----

struct Request {
  std::string url;
  bool post = true;
  std::string agent;
  std::vector<std::string> headers;  // in the order they are sent, without CR LF
  std::string body;
  std::string proxy;
  bool redirects = true;
  bool cookieStore = true;
  bool statusErrors = false;
};

struct Exchange {
  explicit Exchange(Request r) : request(std::move(r)) {}
  Request request;
  // Written by the worker; read by the caller only after the worker has ended. Not served: the
  // transfer failed before any of the reply arrived.
  bool served = false;
  long status = 0;
  std::string headers, body;

  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool cancel = false;
  CURLM* multi = nullptr;  // set while the transfer runs, under `mutex`
};

// One process-wide cookie store, as the system's internet library keeps one.
class CookieShare {
 public:
  CookieShare() {
    share_ = curl_share_init();
    if (!share_) return;
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CookieShare::Lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieShare::Unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  }
  CURLSH* get() const { return share_; }

 private:
  static void Lock(CURL*, curl_lock_data, curl_lock_access, void* self) {
    static_cast<CookieShare*>(self)->mutex_.lock();
  }
  static void Unlock(CURL*, curl_lock_data, void* self) { static_cast<CookieShare*>(self)->mutex_.unlock(); }
  CURLSH* share_ = nullptr;
  std::mutex mutex_;
};

CookieShare& Cookies() {
  // Never destroyed: abandoned transfers may still be ending while the process exits.
  static CookieShare* share = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return new CookieShare;
  }();
  return *share;
}

std::size_t Append(char* data, std::size_t size, std::size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

void RunTransfer(Exchange& ex) {
  const Request& rq = ex.request;
  CURLSH* share = Cookies().get();
  CURL* easy = curl_easy_init();
  CURLM* multi = easy ? curl_multi_init() : nullptr;
  if (!easy || !multi) {
    if (multi) curl_multi_cleanup(multi);
    if (easy) curl_easy_cleanup(easy);
    return;
  }
  curl_slist* headers = nullptr;
  for (const auto& h : rq.headers) headers = curl_slist_append(headers, h.c_str());
  if (rq.post && rq.body.empty()) {
    // An empty form is sent without Content-Type and Content-Length.
    headers = curl_slist_append(headers, "Content-Type:");
    headers = curl_slist_append(headers, "Content-Length:");
  }
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(easy, CURLOPT_URL, rq.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, rq.agent.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, rq.redirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  // Only the proxy asked for; never one from the environment.
  curl_easy_setopt(easy, CURLOPT_PROXY, rq.proxy.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A cancelled transfer must not wait for a name lookup to finish.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  if (rq.cookieStore && share) {
    curl_easy_setopt(easy, CURLOPT_SHARE, share);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
  }
  if (rq.post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(rq.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, rq.body.data());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  std::string body, head;
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &head);

  curl_multi_add_handle(multi, easy);
  bool cancelled = false;
  {
    std::lock_guard lock(ex.mutex);
    cancelled = ex.cancel;
    if (!cancelled) ex.multi = multi;
  }
  int running = 1;
  bool broke = false;
  while (!cancelled && running) {
    if (curl_multi_perform(multi, &running) != CURLM_OK ||
        (running && curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK)) {
      broke = true;
      break;
    }
    std::lock_guard lock(ex.mutex);
    cancelled = ex.cancel;
  }
  CURLcode code = broke ? CURLE_RECV_ERROR : CURLE_OK;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left))
    if (msg->msg == CURLMSG_DONE) code = msg->data.result;
  {
    std::lock_guard lock(ex.mutex);
    ex.multi = nullptr;
  }
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &ex.status);
  curl_multi_remove_handle(multi, easy);
  curl_multi_cleanup(multi);
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  if (cancelled) return;
  // A transfer that broke off keeps whatever arrived, as a read loop ending early would; one that
  // failed before any reply arrived was not served (an empty reply is still served).
  if (code != CURLE_OK && head.empty() && body.empty()) return;
  ex.served = true;
  ex.headers = std::move(head);
  ex.body = std::move(body);
}

enum class Limit { FromLastEvent, FromStart };
enum class Outcome { Finished, TimedOut, NotStarted };

// Starts the transfer and waits for it. A transfer not finished within the limit is cancelled and
// its thread joined.
Outcome RunAndWait(const std::shared_ptr<Exchange>& ex, milliseconds limit, Limit rule,
                   const EventPump& pump) {
  std::thread worker;
  try {
    worker = std::thread([ex] {
      RunTransfer(*ex);
      std::lock_guard lock(ex->mutex);
      ex->done = true;
      ex->ended.notify_all();
    });
  } catch (const std::system_error&) {
    return Outcome::NotStarted;
  }
  const auto start = Clock::now();
  auto periodStart = start;
  bool finished = false;
  for (;;) {
    auto deadline = (rule == Limit::FromStart ? start : periodStart) + limit;
    auto until = pump ? std::min(deadline, Clock::now() + kEventCheckInterval) : deadline;
    {
      std::unique_lock lock(ex->mutex);
      ex->ended.wait_until(lock, until, [&] { return ex->done; });
      finished = ex->done;
    }
    if (finished) break;
    if (Clock::now() >= deadline) break;
    if (pump && pump() && rule == Limit::FromLastEvent) periodStart = Clock::now();
  }
  if (!finished) {
    std::lock_guard lock(ex->mutex);
    ex->cancel = true;
    if (ex->multi) curl_multi_wakeup(ex->multi);
  }
  worker.join();
  return finished ? Outcome::Finished : Outcome::TimedOut;
}

// Runs the request and gives its body, or why there is none.
// `pump` is this wait's own copy: a handler it runs may change the caller's.
Result<std::string> Exchanged(Request rq, milliseconds limit, Limit rule, const EventPump pump) {
  auto ex = std::make_shared<Exchange>(std::move(rq));
  switch (RunAndWait(ex, limit, rule, pump)) {
    case Outcome::TimedOut:
      return Error{TimeoutText()};
    case Outcome::NotStarted:
      return Error{ConnectionFailedText()};
    case Outcome::Finished:
      break;
  }
  if (!ex->served) return Error{ConnectionFailedText()};
  if (ex->request.statusErrors && ex->status >= 400) return Error{HttpStatusText(ex->status)};
  return std::move(ex->body);
}

std::vector<std::string> BaseHeaders(std::string_view accept, std::string_view address) {
  return {std::string(accept), "Referer: " + OneLine(address), "Accept-Language: zh-cn"};
}

}  // namespace

std::string HostOfUrl(std::string_view address) {
  std::string hostPort = WebHostPort(address);
  return Lower(hostPort.substr(0, hostPort.find(':')));
}

std::string PathOfUrl(std::string_view address) { return PathAfterHost(address, HostOfUrl(address)); }

int PortOfUrl(std::string_view address) {
  std::string hostPort = WebHostPort(address);
  std::size_t colon = hostPort.find(':');
  if (colon != std::string::npos)
    return static_cast<int>(TruncateToInteger(LeadingNumber(std::string_view(hostPort).substr(colon + 1))));
  return ContainsText(Lower(address), "https://") ? 443 : 80;
}

Result<std::string> PostWithTimeout(std::string_view address, std::string_view body, int seconds,
                                    const EventPump& pump) {
  return PostWithTimeout(address, body, milliseconds(seconds != 0 ? seconds * 1000LL : 90'000LL), pump);
}

Result<std::string> PostWithTimeout(std::string_view address, std::string_view body, milliseconds period,
                                    const EventPump& pump) {
  Target t = PostTarget(address);
  if (t.host.empty() || t.port <= 0 || t.port > 65535) return Error{ConnectionFailedText()};
  Request rq;
  rq.url = UrlOf(t);
  rq.post = true;
  rq.agent = kPostAgent;
  rq.headers = BaseHeaders(kPostAccept, address);
  if (!body.empty()) rq.headers.emplace_back(kFormType);  // libcurl adds Content-Length after it
  rq.body = body;
  return Exchanged(std::move(rq), period, Limit::FromLastEvent, pump);
}

const std::string& TimeoutText() {
  return "等待回答超时：服务可能没有运行，或者网络出了问题。请确认查询服务已启动、网络正常，稍后再试。"_gbk;
}

std::string HttpStatusText(long status) {
  return "服务没有给出结果（HTTP "_gbk + std::to_string(status) + "），请确认服务地址无误、服务已更新"_gbk;
}

const std::string& ConnectionFailedText() { return "网络连接失败，请检查网络是否链接"_gbk; }

Result<std::string> WebRequest(std::string_view address, std::string_view body, const WebOptions& options) {
  if (TrimBlanks(address).empty()) return Error{ConnectionFailedText()};
  std::string full(address);
  if (full.rfind("http://", 0) != 0 && full.rfind("https://", 0) != 0) full = "http://" + full;

  Target t;
  t.host = HostOfUrl(full);
  t.port = PortOfUrl(full);
  t.path = PathOfUrl(full);
  t.secure = ContainsText(Lower(full), "https://");
  if (t.host.empty() || t.port <= 0 || t.port > 65535) return Error{ConnectionFailedText()};

  const std::string& extra = options.extraHeaders;
  Request rq;
  rq.url = UrlOf(t);
  rq.post = options.post;
  rq.redirects = options.redirects;
  rq.statusErrors = options.statusErrors;
  rq.proxy = options.proxy;
  rq.body = body;
  rq.agent = kWebAgent;
  if (int at = FindText(extra, "User-Agent:", 1, true); at > 0) {
    std::size_t from = static_cast<std::size_t>(at - 1) + 11;
    std::size_t end = extra.find("\r\n", from);
    rq.agent = TrimBlanks(std::string_view(extra).substr(from, end == std::string::npos ? end : end - from));
  }
  // The caller's own lines first, then what they lack.
  for (const auto& line : SplitText(extra, "\r\n")) {
    if (line.empty() || FindText(line, "User-Agent:", 1, true) == 1) continue;
    rq.headers.push_back(OneLine(line));
  }
  if (!ContainsText(extra, "Accept", true)) rq.headers.emplace_back(kWebAccept);
  if (!ContainsText(extra, "Referer", true)) rq.headers.push_back("Referer: " + OneLine(full));
  if (!ContainsText(extra, "Accept-Language", true)) rq.headers.emplace_back("Accept-Language: zh-cn");
  if (rq.post && !body.empty() && !ContainsText(extra, "Content-Type", true))
    rq.headers.emplace_back(kFormType);
  const bool cookies = !TrimBlanks(options.cookies).empty();
  if (cookies) rq.headers.push_back("Cookie: " + OneLine(options.cookies));
  rq.cookieStore = !cookies;

  return Exchanged(std::move(rq), options.limit.value_or(milliseconds(60'000)), Limit::FromStart,
                   options.pump);
}

}  // namespace nw::net
