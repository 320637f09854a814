#include "watched_program.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

#include "app/app_start.h"
#include "app/program_start.h"
#include "engine/shell_state.h"
#include "results/results_view.h"

namespace vm::bench {
namespace {

// What main() does before the event loop. False when the program could not
// start.
bool StartLikeMain(ProgramStart& start) {
  QString problem;
  if (StartProgram(start, problem)) return true;
  if (!problem.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(problem));
  return false;
}

// Calls `seen` once, at the first paint that `wanted` accepts.
class PaintWatch : public QObject {
 public:
  PaintWatch(std::function<bool(QObject*)> wanted, std::function<void()> seen)
      : wanted_(std::move(wanted)), seen_(std::move(seen)) {
    qApp->installEventFilter(this);
  }
  bool Seen() const { return done_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && wanted_(watched)) {
      done_ = true;
      seen_();
    }
    return false;
  }

 private:
  std::function<bool(QObject*)> wanted_;
  std::function<void()> seen_;
  bool done_ = false;
};

bool InsideWindow(QObject* object, const QWidget* window) {
  auto* widget = qobject_cast<QWidget*>(object);
  return widget && window && widget->window() == window;
}

// A question or tip the program opens on the way (a first-use tip after
// the first run) is answered with its default button, as a user would
// close it, so that the watch ends; how many were answered is reported.
class ModalCloser : public QObject {
 public:
  ModalCloser() {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      for (QPushButton* button : modal->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible()) {
          button->click();
          ++closed_;
          return;
        }
      }
      modal->close();
      ++closed_;
    });
    timer_.start();
  }
  int Closed() const { return closed_; }

 private:
  QTimer timer_;
  int closed_ = 0;
};

bool IsResultsGridViewport(QObject* object) {
  QObject* grid = object->parent();
  return grid && grid->objectName() == QStringLiteral("grdOUT") &&
         qobject_cast<QAbstractScrollArea*>(grid)->viewport() == object;
}

}  // namespace

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int WatchStart(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ProgramState program;
  ProgramStart start(program);
  PaintWatch shown([&start](QObject* o) { return InsideWindow(o, start.Main()); },
                   [] {
                     std::printf("shown %lld\n", static_cast<long long>(MonotonicNanoseconds()));
                     std::fflush(stdout);
                     QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
                   });
  if (!StartLikeMain(start)) return 1;
  return QApplication::exec();
}

int WatchCalc(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ProgramState program;
  ProgramStart start(program);
  if (!StartLikeMain(start)) return 1;
  MainWindow& main = *start.Main();
  // The splash's time and the notice are the user's to wait out; they are
  // not part of what is measured.
  if (!QTest::qWaitForWindowExposed(&main)) return 2;
  if (start.Splash()) start.Splash()->close();
  QTest::qWait(300);
  if (main.Notice()) main.Notice()->close();
  main.activateWindow();
  if (!QTest::qWaitForWindowActive(&main)) return 3;
  QTest::qWait(300);

  auto* calcHp = main.findChild<QPushButton*>(QStringLiteral("cmdRun"));
  if (!calcHp || !calcHp->isEnabled()) return 4;
  ModalCloser closer;
  QElapsedTimer clock;
  bool running = false;
  std::optional<qint64> shownNs;
  // The finished run's results: the run has been seen under way and is
  // over, and the results are marked shown.
  PaintWatch filled(
      [&running, &program](QObject* o) {
        if (program.shell.RunInProgress != 0) running = true;
        return running && program.shell.RunInProgress == 0 && program.view.ResultsShownFlag == 1 &&
               IsResultsGridViewport(o);
      },
      [&] { shownNs = clock.nsecsElapsed(); });
  // The run starts inside the click and the first event after it.
  QTimer under(&main);
  QObject::connect(&under, &QTimer::timeout, [&running, &program] {
    if (program.shell.RunInProgress != 0) running = true;
  });
  under.start(1);
  clock.start();
  QTest::mouseClick(calcHp, Qt::LeftButton);
  const qint64 idleNs = clock.nsecsElapsed();
  if (!QTest::qWaitFor([&] { return shownNs.has_value(); }, 5000)) return 5;
  std::printf("calc %.1f %.1f %d\n", *shownNs / 1e6, idleNs / 1e6, closer.Closed());
  std::fflush(stdout);
  return 0;
}

}  // namespace vm::bench
