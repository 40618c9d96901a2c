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

std::optional<WebApp> WebApp::Load(const std::filesystem::path& folder, std::string& error) {
  auto read = [&](const char* name, std::string& out) {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) {
      error = "no " + (folder / name).string();
      return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
  };
  std::string page, css, js;
  if (!read("index.html", page) || !read("app.css", css) || !read("app.js", js)) return std::nullopt;
  if (!ReplaceOnce(page, "href=\"app.css\"", "href=\"app.css?v=" + Version(css) + "\"") ||
      !ReplaceOnce(page, "src=\"app.js\"", "src=\"app.js?v=" + Version(js) + "\"")) {
    error = (folder / "index.html").string() + " does not link app.css and app.js";
    return std::nullopt;
  }
  WebApp app;
  const std::string year = "public, max-age=31536000, immutable";
  app.files_ = {{"/", "text/html; charset=utf-8", page, "no-cache"},
                {"/index.html", "text/html; charset=utf-8", page, "no-cache"},
                {"/app.css", "text/css; charset=utf-8", css, year},
                {"/app.js", "text/javascript; charset=utf-8", js, year}};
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
