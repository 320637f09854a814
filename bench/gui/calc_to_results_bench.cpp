// What a user waits for: the program's start to its main window, on a
// fresh program folder (the shipped data copied in first) and on one
// already filled; and a click on "Calc HP" to the results window shown
// with the run's values. Each sample runs the real program in a process of
// its own, so no cache of one sample speeds the next.
//
//   velmora_calc_to_results_bench [--runs N] [--samples]
//
// prints the median, lowest and highest time of each, in milliseconds
// (--samples: also each sample, one per line). It needs a display: run it
// under `xvfb-run -a` with a window manager (bench/gui/run_calc_to_results.sh
// does both).
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "watched_program.h"

namespace {

using vm::bench::MonotonicNanoseconds;

struct Options {
  int runs = 7;
  bool samples = false;
};

// The watch's one line of output, after it ran on `programFolder`.
std::optional<QString> RunWatch(const QString& self, const char* watch,
                                const QString& programFolder, std::int64_t* startedNs) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VELMORA_HOME"), programFolder);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  *startedNs = MonotonicNanoseconds();
  child.start(self, {QString::fromLatin1(watch)});
  if (!child.waitForFinished(60000) || child.exitCode() != 0) {
    std::fprintf(stderr, "%s on %s failed (exit %d)\n", watch, qPrintable(programFolder),
                 child.exitCode());
    return std::nullopt;
  }
  return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}

// Milliseconds from starting the program to its main window's first paint.
std::optional<double> StartSample(const QString& self, const QString& programFolder) {
  std::int64_t started = 0;
  const auto line = RunWatch(self, "--watch-start", programFolder, &started);
  if (!line || !line->startsWith(QStringLiteral("shown "))) return std::nullopt;
  return static_cast<double>(line->mid(6).toLongLong() - started) / 1e6;
}

// Shown and idle milliseconds of one "Calc HP".
std::optional<std::pair<double, double>> CalcSample(const QString& self,
                                                    const QString& programFolder) {
  std::int64_t started = 0;
  const auto line = RunWatch(self, "--watch-calc", programFolder, &started);
  const QStringList fields = line ? line->split(QLatin1Char(' ')) : QStringList();
  if (fields.size() < 3 || fields[0] != QStringLiteral("calc")) return std::nullopt;
  return std::make_pair(fields[1].toDouble(), fields[2].toDouble());
}

void Report(const char* what, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("%-44s no sample\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  const std::size_t n = ms.size();
  const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  std::printf("%-44s median %7.1f ms   (%.1f .. %.1f, %zu runs)\n", what, median, ms.front(),
              ms.back(), n);
}

Options ReadOptions(int argc, char* argv[]) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      o.runs = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--samples") == 0) o.samples = true;
  }
  return o;
}

int Measure(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const Options options = ReadOptions(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  QTemporaryDir scratch;
  if (!scratch.isValid()) return 1;
  std::map<std::string, std::vector<double>> times;
  auto note = [&](const char* what, double ms) {
    times[what].push_back(ms);
    if (options.samples) std::printf("sample %s %.1f\n", what, ms);
  };

  // The first start seeds the folder the later samples start on; its first
  // run shows the first-use tip, which is no part of the samples.
  const QString seeded = scratch.filePath(QStringLiteral("seeded"));
  std::int64_t ignored = 0;
  if (!RunWatch(self, "--watch-calc", seeded, &ignored)) return 1;
  for (int i = 0; i < options.runs; ++i) {
    const QString fresh = scratch.filePath(QStringLiteral("fresh-%1").arg(i));
    if (auto ms = StartSample(self, fresh)) note("start-fresh", *ms);
    QDir(fresh).removeRecursively();
    if (auto ms = StartSample(self, seeded)) note("start-seeded", *ms);
    if (auto calc = CalcSample(self, seeded)) {
      note("calc-shown", calc->first);
      note("calc-idle", calc->second);
    }
  }
  Report("start to main window, fresh program folder", times["start-fresh"]);
  Report("start to main window, seeded program folder", times["start-seeded"]);
  Report("Calc HP click to results shown and filled", times["calc-shown"]);
  Report("Calc HP click to the program idle again", times["calc-idle"]);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 1 && std::strcmp(argv[1], "--watch-start") == 0)
    return vm::bench::WatchStart(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--watch-calc") == 0)
    return vm::bench::WatchCalc(argc, argv);
  return Measure(argc, argv);
}
