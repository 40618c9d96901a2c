// query-service: the remote query service of NameWorkbench.
//   query-service [--listen HOST:PORT] [--db FILE] [limits...]     serve until SIGINT/SIGTERM
//   query-service build-db --from POEMS.tsv --to FILE [--newest TEXT] [--update-address URL] [--words FILE|none]
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/files/program_folder.h"
#include "service/handler.h"
#include "service/knowledge/knowledge_routes.h"
#include "service/pages/n81_texts.h"
#include "service/pages/pages.h"
#include "service/pages/poem_lines.h"
#include "service/poemdb.h"
#include "service/server.h"
#include "service/source_service.h"
#include "service/web/api_routes.h"
#include "service/web/web_app.h"
#include "service/sources.h"
#include "text/config.h"
#include "text/gbk.h"

namespace {

using nw::service::QueryServer;

// The folder of this program: the defaults of --db and --names-db are found from it.
std::filesystem::path ProgramDir(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path();
}

int Usage() {
  std::cerr
      << "usage: query-service [--listen HOST:PORT] [--db FILE] [--names-db FILE] [--workers N] "
         "[--max-connections N]\n"
         "                     [--per-client N] [--idle-seconds S] [--max-body BYTES] [--max-rows N]\n"
         "                     [--query-ms MS] [--pattern-searches N] [--web-root DIR]\n"
         "       query-service build-db --from POEMS.tsv --to FILE [--newest TEXT] [--update-address URL]"
         " [--words FILE|none]\n";
  return 2;
}

// --name value pairs; false on anything else.
bool ReadOptions(int argc, char** argv, int from, std::map<std::string, std::string>& out) {
  for (int i = from; i < argc; i += 2) {
    std::string name = argv[i];
    if (name.rfind("--", 0) != 0 || i + 1 >= argc) return false;
    out[name.substr(2)] = argv[i + 1];
  }
  return true;
}

bool Number(const std::map<std::string, std::string>& o, const char* name, long long min, long long& v) {
  auto it = o.find(name);
  if (it == o.end()) return true;
  char* end = nullptr;
  long long n = std::strtoll(it->second.c_str(), &end, 10);
  if (!end || *end || n < min) {
    std::cerr << "query-service: bad --" << name << "\n";
    return false;
  }
  v = n;
  return true;
}

int BuildDb(const std::map<std::string, std::string>& o) {
  if (!o.count("from") || !o.count("to")) return Usage();
  std::ifstream in(o.at("from"), std::ios::binary);
  if (!in) {
    std::cerr << "query-service: cannot read " << o.at("from") << "\n";
    return 1;
  }
  auto sys = nw::service::ConfiguredSysValues();
  if (o.count("newest")) sys[0].second = o.at("newest");
  if (o.count("update-address")) sys[1].second = o.at("update-address");
  // Word boundaries of the source lines: jieba's dictionary where Debian installs it, another word
  // list with --words, none with --words none (every two neighbouring characters then count).
  std::unique_ptr<nw::service::WordDictionary> words;
  const std::string wordsFile = o.count("words") ? o.at("words") : nw::service::kJiebaDictionary;
  if (wordsFile != "none" && (o.count("words") || std::filesystem::exists(wordsFile))) {
    auto loaded = nw::service::WordDictionary::Load(wordsFile);
    if (!loaded) {
      std::cerr << "query-service: " << loaded.error() << "\n";
      return 1;
    }
    words = std::move(*loaded);
  } else {
    std::cerr << "query-service: no word list (" << wordsFile << "), so every two neighbouring characters of a"
              << " line count as a word\n";
  }
  nw::service::BuildStats stats;
  if (auto built = nw::service::BuildPoemDatabase(in, o.at("to"), sys, stats, words.get()); !built) {
    std::cerr << "query-service: " << built.error() << "\n";
    return 1;
  }
  std::cout << "poets " << stats.poets << ", poems " << stats.poems << ", classics " << stats.classics
            << ", skipped lines " << stats.skipped << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Signals are taken by one thread that stops the server; every other thread blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  std::map<std::string, std::string> o;
  if (argc >= 2 && std::string(argv[1]) == "build-db") {
    if (!ReadOptions(argc, argv, 2, o)) return Usage();
    return BuildDb(o);
  }
  if (!ReadOptions(argc, argv, 1, o)) return Usage();
  for (const auto& [k, v] : o) {
    static const char* known[] = {"listen",     "db",           "names-db", "workers",  "max-connections",
                                  "per-client", "idle-seconds", "max-body", "max-rows", "query-ms",
                                  "request-seconds", "pattern-searches", "web-root"};
    if (std::find(std::begin(known), std::end(known), k) == std::end(known)) return Usage();
  }

  nw::service::ServerOptions so;
  std::string listen = o.count("listen") ? o["listen"] : "127.0.0.1:8766";
  std::size_t colon = listen.rfind(':');
  if (colon == std::string::npos) return Usage();
  so.host = listen.substr(0, colon);
  if (so.host.size() > 2 && so.host.front() == '[' && so.host.back() == ']')  // [::1]:8766
    so.host = so.host.substr(1, so.host.size() - 2);
  long long port = -1, workers = static_cast<long long>(so.workers),
            maxConnections = static_cast<long long>(so.maxConnections),
            perClient = static_cast<long long>(so.perClient), idle = so.idle.count(),
            requestSeconds = so.requestTime.count();
  nw::service::Limits limits;
  long long maxBody = static_cast<long long>(limits.maxBody),
            maxRows = static_cast<long long>(limits.maxRows), queryMs = limits.queryTime.count(),
            patternSearches = static_cast<long long>(limits.patterns.perSecond);
  o["port"] = listen.substr(colon + 1);
  if (!Number(o, "port", 0, port) || port > 65535 || !Number(o, "workers", 1, workers) ||
      !Number(o, "max-connections", 1, maxConnections) || !Number(o, "per-client", 0, perClient) ||
      !Number(o, "idle-seconds", 1, idle) || !Number(o, "request-seconds", 1, requestSeconds) ||
      !Number(o, "max-body", 1, maxBody) || !Number(o, "max-rows", 1, maxRows) || !Number(o, "query-ms", 1, queryMs) ||
      !Number(o, "pattern-searches", 1, patternSearches))
    return 2;
  so.port = static_cast<int>(port);
  so.workers = static_cast<std::size_t>(workers);
  so.maxConnections = static_cast<std::size_t>(maxConnections);
  so.perClient = static_cast<std::size_t>(perClient);
  so.idle = std::chrono::seconds(idle);
  so.requestTime = std::chrono::seconds(requestSeconds);
  limits.maxBody = static_cast<std::size_t>(maxBody);
  limits.maxRows = static_cast<std::size_t>(maxRows);
  limits.queryTime = std::chrono::milliseconds(queryMs);
  // Title searches by pattern: N a second from one address after a burst of 4N, and one running
  // per four workers (one by default): a pass over every title keeps a core busy, and on a small
  // machine the program's queries need the other (measured with bench/service's query-load).
  limits.patterns.perSecond = static_cast<double>(patternSearches);
  limits.patterns.burst = 4.0 * static_cast<double>(patternSearches);
  limits.patterns.atOnce = std::max<std::size_t>(1, so.workers / 4);

  std::filesystem::path db =
      o.count("db") ? std::filesystem::path(o["db"]) : nw::service::DefaultPoemDatabase(ProgramDir(argv[0]));
  auto opened = nw::service::QueryHandler::Open(db, nw::config::Value("NW_QUERY_KEY"), limits, &nw::LocalNow);
  if (!opened) {
    std::cerr << "query-service: " << opened.error() << "\n";
    return 1;
  }
  const std::unique_ptr<nw::service::QueryHandler> handler = std::move(*opened);
  static std::mutex logMutex;
  so.log = [](const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cerr << line << std::endl;
  };
  // The fortune pages: the name analysis and the 81-number texts come from the program's own
  // database (data/data.dll beside this program, or the installed one, unless named), the
  // acrostic lines from the poems.
  std::filesystem::path namesDb = o.count("names-db") ? std::filesystem::path(o["names-db"])
                                                      : nw::ShippedDataDir(ProgramDir(argv[0])) / "data.dll";
  auto names = std::make_shared<const nw::service::NameDatabase>(namesDb);
  if (!names->IsOpen())
    std::cerr << "query-service: no name database at " << namesDb.string()
              << "; the name test and number luck pages answer without a result\n";
  auto poemLines = nw::service::PoemLines::Load(db);
  so.maxBody = limits.maxBody;
  nw::service::Routes routes = nw::service::QueryRoutes(*handler);
  nw::service::AddPageRoutes(routes, nw::service::FortuneRoutes(limits.maxBody, names, poemLines));
  nw::service::AddKnowledgeRoutes(routes, nw::service::KnowledgeSite::Builtin());
  auto sourceService = nw::service::SourceService::Open(db, limits.queryTime);
  std::shared_ptr<const nw::service::SourceService> sources;
  if (sourceService)
    sources = std::move(*sourceService);
  else
    std::cerr << "query-service: " << sourceService.error() << "; " << nw::service::kSourcePath
              << " answers 503\n";
  // The JSON API and the web app over the same databases.
  auto facts = std::make_shared<nw::api::Facts>();
  if (names->IsOpen()) {
    facts->talents = &names->Talents();
    facts->n81 = [names](int n) -> std::optional<nw::N81Row> {
      const auto& row = names->N81(n);
      if (!row) return std::nullopt;
      return nw::N81Row{row->phrase, row->luck, row->foundation, row->meaning};
    };
  }
  if (sources)
    facts->sources = [sources](std::string_view given, std::size_t limit) { return sources->Lines(given, limit); };
  nw::service::AddApiRoutes(routes, facts);
  const std::filesystem::path webRoot = o.count("web-root") ? std::filesystem::path(o["web-root"])
                                                             : nw::service::DefaultWebRoot(ProgramDir(argv[0]));
  if (auto app = nw::service::WebApp::Load(webRoot))
    nw::service::AddWebApp(routes, std::make_shared<const nw::service::WebApp>(std::move(*app)));
  else
    std::cerr << "query-service: no web app (" << app.error() << "); / answers with a banner\n";
  nw::service::AddSourceRoute(routes, std::move(sources));
  QueryServer server(std::move(routes), so);
  if (const auto bound = server.Bind(); !bound) {
    std::cerr << "query-service: " << bound.error() << "\n";
    return 1;
  }
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
  });
  std::cout << "query-service listening on " << so.host << ":" << server.port() << " with " << db.string()
            << std::endl;
  server.Run();
  // Run can also end without a signal (the socket failed); wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}
