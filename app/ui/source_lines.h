#pragma once
// Source lines of given names, fetched from query-service off the window thread: the score
// report's "名字出处" and the best-names page's 出处 column and filter use it. A name's answer is
// remembered for the rest of the run once the service has given it.
#include <QObject>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/name_origin.h"
#include "net/settings.h"

namespace nw::ui {

class SourceLineFetcher : public QObject {
  Q_OBJECT
 public:
  // One given name's lines (GBK in and out), blocking; runs on a worker thread. nullopt: the
  // service could not be reached or did not answer.
  using Lookup = std::function<std::optional<std::vector<OriginLine>>(const std::string& givenGbk)>;
  // The lookup through query-service at the address `net` holds now (read here, on the calling
  // thread), each request given up after `limit`.
  static Lookup ServiceLookup(const net::NetSettings& net,
                              std::chrono::milliseconds limit = std::chrono::seconds(5));

  explicit SourceLineFetcher(Lookup lookup, QObject* parent = nullptr);
  ~SourceLineFetcher() override;

  // Asks for each name in turn on one worker thread and calls `each` on this object's thread with
  // the name and its answer (kAnswered or kUnreachable), in the order given. A later Request or
  // Cancel drops what an earlier one has not yet delivered; nothing is delivered once the fetcher
  // is gone. Never blocks.
  using Each = std::function<void(const std::string& givenGbk, const NameOrigin& origin)>;
  void Request(std::vector<std::string> givenNamesGbk, Each each);
  void Cancel();

  // Forgets the remembered answers (tests; a service that has changed its library).
  static void ForgetAnswers();

 private:
  Lookup lookup_;
  std::shared_ptr<std::atomic<int>> generation_;
};

}  // namespace nw::ui
