// Filling a combination list of 200 characters (40,000 scored rows) the way the window does:
// rows computed on the worker, handed to the list's model in batches. The whole process is held
// on one core, so the worker and the window thread share it. Reported per fill: the time from
// the start to the last row in the list (the benchmark's time) and the longest stretch in which
// the window thread handled no event (longest_stall_ms), seen by a 1 ms timer. On a busy machine
// both are stretched by other processes; cpu_ms_per_fill and longest_busy_ms count CPU time only.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "app/modes_ui/row_filler.h"
#include "app/ui/layout_texts.h"
#include "app/ui/report_list.h"
#include "engine/score.h"
#include "generation/combination.h"
#include "generation/name_details.h"
#include "generation/pools.h"
#include "platform/db/record_set.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

using namespace nw::literals;

namespace {

void OnOneCore() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) std::abort();
}

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_modes";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

void BM_Fill40000Rows(benchmark::State& state) {
  OnOneCore();
  App();
  nw::db::Connection database;
  if (!database.Open(NW_BENCH_DATABASE, "")) std::abort();
  const nw::DatabaseThreeTalents talents{database};
  const std::string characters = nw::BoysPool().substr(0, 400);  // 200 characters
  const std::vector<std::string> names = nw::BufferLines(nw::PairNamesBuffer("王"_gbk, characters, false));
  if (names.size() != 40000) std::abort();

  nw::ui::ReportList list(QStringLiteral("组合模式_超级列表框"), nw::ui::CombinationColumns());
  list.resize(640, 420);
  list.show();
  nw::ui::RowFiller filler(&list, [&talents](std::string_view serial, std::string_view name) {
    return nw::NameDetailColumns(serial, name, talents);
  });

  double longestStallMs = 0, longestBusyMs = 0, processCpuMs = 0;
  for (auto _ : state) {
    list.Rows()->Clear();
    QCoreApplication::processEvents();
    QEventLoop loop;
    QElapsedTimer sinceEvent;
    double stallMs = 0, busyMs = 0;
    double threadCpuAtEvent = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      stallMs = std::max(stallMs, sinceEvent.nsecsElapsed() / 1e6);
      sinceEvent.restart();
      const double cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
      busyMs = std::max(busyMs, cpu - threadCpuAtEvent);
      threadCpuAtEvent = cpu;
    });
    QElapsedTimer fill;
    const double processCpuAtStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    fill.start();
    sinceEvent.start();
    probe.start();
    filler.Start(names, {}, [&] { loop.quit(); });
    loop.exec();
    state.SetIterationTime(fill.nsecsElapsed() / 1e9);
    processCpuMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processCpuAtStart;
    probe.stop();
    if (list.RowCount() != 40000) std::abort();
    longestStallMs = std::max(longestStallMs, stallMs);
    longestBusyMs = std::max(longestBusyMs, busyMs);
  }
  state.counters["rows"] = static_cast<double>(list.RowCount());
  state.counters["longest_stall_ms"] = longestStallMs;
  // The same two figures free of what other processes take from the core: CPU time of both
  // threads per fill, and the window thread's longest CPU time between two timer events.
  state.counters["cpu_ms_per_fill"] = processCpuMs / static_cast<double>(state.iterations());
  state.counters["longest_busy_ms"] = longestBusyMs;
}
BENCHMARK(BM_Fill40000Rows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
