#pragma once
// The web app at /: a fixed list of files (index.html, app.css, app.js) read once from the web
// folder when the service starts, so no request ever names a file on disk. The page links its
// style and script with a version taken from their content, so they can be cached for a year
// while the page itself is checked on every visit.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "service/routes.h"
#include "text/result.h"

namespace nw::service {

// What every page of the app is allowed: its own files and its own API, nothing else.
inline constexpr const char* kWebContentPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; connect-src 'self'; "
    "font-src 'self'; object-src 'none'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

struct WebFile {
  std::string path;  // "/app.css"
  std::string type;  // Content-Type
  std::string body;
  std::string cache;  // Cache-Control
};

class WebApp {
 public:
  // Reads the app from `folder`; an error when a file is missing (I/O) or the page does not link
  // its style and script (unavailable).
  static Result<WebApp> Load(const std::filesystem::path& folder);
  const std::vector<WebFile>& files() const { return files_; }

 private:
  std::vector<WebFile> files_;
};

// The app's folder beside an executable: data/web in a build, ../share/nameworkbench/web installed.
std::filesystem::path DefaultWebRoot(const std::filesystem::path& programDir);

// GET / (and /index.html) and each file of the app; `/` replaces whatever answered it before.
void AddWebApp(Routes& routes, std::shared_ptr<const WebApp> app);

}  // namespace nw::service
