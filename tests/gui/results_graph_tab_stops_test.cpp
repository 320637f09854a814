// The results window after "Calc HP", and the graph window its "Graph"
// button opens, by the Tab key alone as a user with a screen reader goes
// round them: every stop is a control the reader names, none is the frame
// that holds the window inside the main window, and the buttons along the
// top ("Cmnts" among them) each say what they open.
#include <QAccessible>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>

#include "graph_after_calc_hp.h"
#include "settings/config_data.h"
#include "sim/run/driver/tuning_flags.h"
#include "sim/table/results_table.h"
#include "graphs/graph_view.h"
#include "state_waits.h"

namespace {

void Press(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  QVERIFY(target);
  QTest::keyClick(target, key);
}

QString Heard(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
  return node ? node->text(text).simplified() : QString();
}

// Counts the focus `watched` takes, however briefly: a screen reader
// announces each.
class FocusCount : public QObject {
 public:
  explicit FocusCount(QWidget* watched) : watched_(watched) { watched->installEventFilter(this); }
  ~FocusCount() override {
    if (watched_) watched_->removeEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) ++count;
    return false;
  }

 private:
  QPointer<QWidget> watched_;
};

// The program's windows on the screen, each with its X window.
QByteArray Windows() {
  QByteArray out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      out += w->objectName().toUtf8() + "=" + QByteArray::number(qulonglong(w->winId()), 16) + " ";
  return out;
}

// Where the keyboard is, for a failed wait: the active window, the window
// manager's focus and the focused control.
QByteArray Where() {
  const vm::testing::WindowManagerFocus* manager = vm::testing::WindowManagerFocus::Watch();
  QWidget* focus = QApplication::focusWidget();
  return "active: " + vm::testing::ActiveWindowName() + "; manager's focus: " +
         QByteArray::number(manager ? qulonglong(manager->Focused()) : 0, 16) + "; focus: " +
         (focus ? focus->metaObject()->className() + QByteArray(" ") + focus->objectName().toUtf8()
                : QByteArray("none")) +
         "; windows: " + Windows();
}

// Lists each control of the graph window that took the focus while a
// screen reader had no name to say for it, however soon it got one.
class UnnamedFocusInGraph : public QObject {
 public:
  UnnamedFocusInGraph() { qApp->installEventFilter(this); }
  ~UnnamedFocusInGraph() override { qApp->removeEventFilter(this); }
  QStringList found;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::FocusIn || !widget) return false;
    for (QWidget* up = widget; up; up = up->parentWidget()) {
      if (!qobject_cast<vm::GraphWindow*>(up)) continue;
      if (Heard(widget, QAccessible::Name).isEmpty())
        found << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
                     widget->objectName();
      break;
    }
    return false;
  }
};

// Goes round `window` with Tab, `tabs` times, and lists each stop that is
// no named control of the window, and the focus the frame holding it took
// on the way; `visited` gathers the stops.
QStringList UnnamedStops(QWidget* window, int tabs, QSet<QWidget*>& visited) {
  QStringList out;
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (!frame) return {QStringLiteral("the window stands in no frame of the main window")};
  FocusCount frameFocus(frame);
  for (int i = 0; i < tabs; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* stop = QApplication::focusWidget();
    visited << stop;
    const QString where =
        stop ? QString::fromLatin1(stop->metaObject()->className()) + QLatin1Char(' ') +
                   stop->objectName()
             : QStringLiteral("nothing");
    if (!stop || !window->isAncestorOf(stop))
      out << QStringLiteral("tab %1 left the window for %2").arg(i).arg(where);
    else if (Heard(stop, QAccessible::Name).isEmpty())
      out << QStringLiteral("tab %1 stopped on %2, which has no name").arg(i).arg(where);
    if (frameFocus.count > 0)
      out << QStringLiteral("tab %1 passed through the window's frame").arg(i);
    frameFocus.count = 0;
  }
  return out;
}

}  // namespace

class ResultsGraphTabStopsTest : public QObject {
  Q_OBJECT

  vm::testing::GraphTestSetting setting;

  vm::ResultsWindow* ResultsAfterCalcHp() {
    setting.main = vm::testing::ActiveMainWindow(setting.fx->program);
    if (!setting.main) return nullptr;
    vm::CalcHp(*setting.main);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    if (!results || !vm::testing::WaitActive(setting.main.get())) return nullptr;
    return QTest::qWaitFor([results] { return results->isAncestorOf(QApplication::focusWidget()); },
                           vm::testing::kStateWaitMs)
               ? results
               : nullptr;
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("The keyboard follows the activation a window manager gives; desktop lane only.");
  }
  void init() { setting.Start(); }
  void cleanup() { setting.Finish(); }

  void everyTabStopOfTheResultsAndGraphWindowsIsANamedControl() {
    vm::ResultsWindow* results = ResultsAfterCalcHp();
    QVERIFY(results);
    QSet<QWidget*> visited;
    QStringList found = UnnamedStops(results, 12, visited);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY(visited.contains(results->findChild<QWidget*>(QStringLiteral("grdOUT"))));

    // The graph, opened by keys from the results window's "Graph" button.
    auto* graphButton = results->findChild<QPushButton*>(QStringLiteral("cmdGraph"));
    for (int tabs = 0; tabs < 12 && !graphButton->hasFocus(); ++tabs) Press(Qt::Key_Tab);
    QVERIFY(graphButton->hasFocus());
    Press(Qt::Key_Return);
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    QTRY_VERIFY(graph->isAncestorOf(QApplication::focusWidget()));
    // Twice round the toolbar and across the legend.
    visited.clear();
    found = UnnamedStops(graph, 50, visited);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY(visited.contains(graph->Legend()));
  }

  // A run stopped in its first RPM (Cancel in the tuning window, Yes to
  // keep what was done) leaves nothing to graph: the graph the "Graph"
  // button opens takes the keyboard on a pane named all the same.
  void theEmptyGraphOfARunStoppedBeforeItsFirstRpmTakesTheFocusNamed() {
    setting.main = vm::testing::ActiveMainWindow(setting.fx->program);
    QVERIFY(setting.main);
    setting.fx->program.config.TunePressuresFlag = 1;
    setting.fx->program.tuning.TuneRunMode = 1;  // paused at the first crank step
    setting.fx->prompter.answers = {vm::Answer::Yes};
    QTimer user;
    bool stopped = false;
    QObject::connect(&user, &QTimer::timeout, [&stopped] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* cancel = w->findChild<QPushButton*>(QStringLiteral("Command1_1"));
        if (!stopped && w->objectName() == QLatin1String("TunePressures") && cancel &&
            cancel->isVisible()) {
          stopped = true;
          cancel->click();
        }
      }
    });
    user.start(1);
    vm::CalcHp(*setting.main);
    user.stop();
    QVERIFY(stopped);
    QCOMPARE(int(setting.fx->program.results.RpmPointCount), 0);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    QVERIFY(results);
    auto* graphButton = results->findChild<QPushButton*>(QStringLiteral("cmdGraph"));
    QTRY_VERIFY2(graphButton->hasFocus(), Where().constData());
    // Named from the first focus on, "No graphs selected." still up or not.
    UnnamedFocusInGraph unnamed;
    Press(Qt::Key_Return);
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    QTRY_VERIFY(graph->isAncestorOf(QApplication::focusWidget()));
    QVERIFY2(unnamed.found.isEmpty(), qPrintable(unnamed.found.join(QLatin1Char('\n'))));
    QWidget* landed = QApplication::focusWidget();
    QVERIFY2(!Heard(landed, QAccessible::Name).isEmpty(), landed->metaObject()->className());
  }

  void theCommentsButtonSaysWhatItOpensAsItsNeighboursDo() {
    vm::ResultsWindow* results = ResultsAfterCalcHp();
    QVERIFY(results);
    auto* comments = results->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(comments);
    QCOMPARE(comments->text(), QStringLiteral("Cmnts"));
    for (int tabs = 0; tabs < 12 && !comments->hasFocus(); ++tabs) Press(Qt::Key_Tab);
    QVERIFY(comments->hasFocus());
    const QString said = Heard(comments, QAccessible::Description);
    QVERIFY2(said.contains(QStringLiteral("comments"), Qt::CaseInsensitive), qPrintable(said));
    QCOMPARE(comments->toolTip().simplified(), said);
    // Its neighbours along the top are described too, each its own way.
    QStringList described{said};
    for (const char* name : {"cmdGraph", "cmdPrint", "cmdNotes"}) {
      auto* button = results->findChild<QPushButton*>(QString::fromLatin1(name));
      QVERIFY(button);
      const QString text = Heard(button, QAccessible::Description);
      QVERIFY2(!text.isEmpty() && !described.contains(text), name);
      described << text;
    }
  }
};

QTEST_MAIN(ResultsGraphTabStopsTest)
#include "results_graph_tab_stops_test.moc"
