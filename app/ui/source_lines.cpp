#include "app/ui/source_lines.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <map>
#include <mutex>

#include "net/source_lines.h"

namespace nw::ui {
namespace {

std::mutex answersMutex;
std::map<std::string, std::vector<OriginLine>>& Answers() {
  static std::map<std::string, std::vector<OriginLine>> answers;
  return answers;
}

}  // namespace

SourceLineFetcher::Lookup SourceLineFetcher::ServiceLookup(const net::NetSettings& net,
                                                           std::chrono::milliseconds limit) {
  std::string address = net::SourceLinesAddress(net.ServiceBase());
  return [address, limit](const std::string& given) -> std::optional<std::vector<OriginLine>> {
    auto lines = net::FetchSourceLines(address, given, limit);
    if (!lines) return std::nullopt;
    std::vector<OriginLine> out;
    for (auto& l : *lines)
      out.push_back({std::move(l.line), std::move(l.title), std::move(l.poet), std::move(l.dynasty), std::move(l.ch)});
    return out;
  };
}

SourceLineFetcher::SourceLineFetcher(Lookup lookup, QObject* parent)
    : QObject(parent), lookup_(std::move(lookup)), generation_(std::make_shared<std::atomic<int>>(0)) {}

SourceLineFetcher::~SourceLineFetcher() { Cancel(); }

void SourceLineFetcher::Cancel() { ++*generation_; }

void SourceLineFetcher::ForgetAnswers() {
  std::lock_guard lock(answersMutex);
  Answers().clear();
}

void SourceLineFetcher::Request(std::vector<std::string> givenNamesGbk, Each each) {
  const int mine = ++*generation_;
  QPointer<SourceLineFetcher> self(this);
  auto deliver = [self, mine, generation = generation_, each](const std::string& name, NameOrigin origin) {
    // Posted to the application object, which outlives every fetcher; the checks run on the
    // window thread, where fetchers are deleted, so they cannot go stale in between.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, mine, generation, each, name, origin = std::move(origin)] {
          if (self && generation->load() == mine) each(name, origin);
        },
        Qt::QueuedConnection);
  };
  QThreadPool::globalInstance()->start(
      [names = std::move(givenNamesGbk), lookup = lookup_, generation = generation_, mine, deliver] {
        for (const std::string& name : names) {
          if (generation->load() != mine) return;
          NameOrigin origin;
          {
            std::lock_guard lock(answersMutex);
            auto it = Answers().find(name);
            if (it != Answers().end()) {
              origin.state = NameOrigin::State::kAnswered;
              origin.lines = it->second;
            }
          }
          if (origin.state != NameOrigin::State::kAnswered) {
            auto lines = lookup ? lookup(name) : std::nullopt;
            if (lines) {
              origin.state = NameOrigin::State::kAnswered;
              origin.lines = std::move(*lines);
              std::lock_guard lock(answersMutex);
              Answers()[name] = origin.lines;
            } else {
              origin.state = NameOrigin::State::kUnreachable;
            }
          }
          deliver(name, std::move(origin));
        }
      });
}

}  // namespace nw::ui
