#include "service/web/web_app.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/files/program_folder.h"

namespace nw::service {
namespace {

std::string Version(const std::string& content) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : content) h = (h ^ c) * 16777619u;
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", h);
  return buf;
}

// Replaces `from` (exactly once present) in the page; false when it is not there.
bool ReplaceOnce(std::string& page, const std::string& from, const std::string& to) {
  const std::size_t at = page.find(from);
  if (at == std::string::npos) return false;
  page.replace(at, from.size(), to);
  return true;
}

}  // namespace

Result<WebApp> WebApp::Load(const std::filesystem::path& folder) {
  auto read = [&folder](const char* name) -> Result<std::string> {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) return Error{"no " + (folder / name).string(), ErrorKind::kIo};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  auto page = read("index.html");
  if (!page) return page.failure();
  const auto css = read("app.css");
  if (!css) return css.failure();
  const auto js = read("app.js");
  if (!js) return js.failure();
  if (!ReplaceOnce(*page, "href=\"app.css\"", "href=\"app.css?v=" + Version(*css) + "\"") ||
      !ReplaceOnce(*page, "src=\"app.js\"", "src=\"app.js?v=" + Version(*js) + "\""))
    return Error{(folder / "index.html").string() + " does not link app.css and app.js",
                 ErrorKind::kUnavailable};
  WebApp app;
  const std::string year = "public, max-age=31536000, immutable";
  app.files_ = {{"/", "text/html; charset=utf-8", *page, "no-cache"},
                {"/index.html", "text/html; charset=utf-8", *page, "no-cache"},
                {"/app.css", "text/css; charset=utf-8", *css, year},
                {"/app.js", "text/javascript; charset=utf-8", *js, year}};
  return app;
}

std::filesystem::path DefaultWebRoot(const std::filesystem::path& programDir) {
  return ShippedDataDir(programDir) / "web";
}

void AddWebApp(Routes& routes, std::shared_ptr<const WebApp> app) {
  for (const WebFile& f : app->files())
    routes.Get(f.path, [app, &f](const Request&) {
      Reply reply{200, f.type, f.body, {}};
      reply.headers = {{"Content-Security-Policy", kWebContentPolicy},
                       {"X-Content-Type-Options", "nosniff"},
                       {"Referrer-Policy", "no-referrer"},
                       {"Cache-Control", f.cache}};
      return reply;
    });
}

}  // namespace nw::service
