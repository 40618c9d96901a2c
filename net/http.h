#pragma once
// The two HTTP request routines. Each request runs on its own worker thread (libcurl); the caller
// waits, handling its window's pending events meanwhile through the event pump it passes (the
// window thread's, from NetSettings). A request given up on is cancelled through libcurl and its
// thread joined, never killed.
// Texts are GBK byte strings; bodies come back byte for byte.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/result.h"

namespace nw::net {

// Handles the calling thread's pending window events without blocking; true when it handled at
// least one. The window thread has one (Qt: the event dispatcher's processEvents); a request
// made without one simply blocks until it ends or its limit passes.
using EventPump = std::function<bool()>;

// How often a waiting thread with a pump looks for pending events.
inline constexpr std::chrono::milliseconds kEventCheckInterval{10};

// Address splitting of WebRequest: host (lower case, no port), path ("/" when none), port (80, or
// 443 for an https address, unless the address names one).
std::string HostOfUrl(std::string_view address);
std::string PathOfUrl(std::string_view address);
int PortOfUrl(std::string_view address);

// Posts `body` as a form to `address` and gives back the reply body (which may be empty), or an
// error when the request could not be made, nothing came back, or a wait period passed without the
// reply. The period (90 s unless `seconds` is non-zero) starts again after every window event
// `pump` handled.
Result<std::string> PostWithTimeout(std::string_view address, std::string_view body, int seconds = 0,
                                    const EventPump& pump = {});
Result<std::string> PostWithTimeout(std::string_view address, std::string_view body,
                                    std::chrono::milliseconds period, const EventPump& pump = {});

// The reason WebRequest gives when its limit passes (GBK).
const std::string& TimeoutText();
// The reason given for a reply with an error status, when WebOptions::statusErrors asks (GBK).
std::string HttpStatusText(long status);
// The reason of a request that could not be made or brought nothing back (GBK).
const std::string& ConnectionFailedText();

struct WebOptions {
  bool post = true;
  std::string proxy;         // host[:port] of an HTTP proxy; empty: direct
  std::string extraHeaders;  // CR LF terminated header lines
  std::string cookies;       // sent as a Cookie line; the shared cookie store is then not used
  // The limit counted from the start; 60 s when not given. Given (even 0) it is used as is.
  std::optional<std::chrono::milliseconds> limit;
  bool redirects = true;
  // A reply with an HTTP status of 400 or more is an error (HttpStatusText), not a page.
  bool statusErrors = false;
  // Handles the calling thread's window events during the wait; none: the thread blocks.
  EventPump pump;
};

// Requests `address` (given "http://" in front when it has no scheme) and gives back the page
// body (which may be empty); an error when the request could not be made or brought nothing back
// (ConnectionFailedText), or when the limit passed (TimeoutText).
Result<std::string> WebRequest(std::string_view address, std::string_view body,
                               const WebOptions& options = {});

}  // namespace nw::net
