// The question "Quit Velmora 'Pro' ?" as the user meets it, by Ctrl+X or by
// the close button of the title bar: a modal box owned by the main window,
// which lives as long as the box does. On a desktop the X server shows it
// viewable, kept for the main window and stacked above it, and a click at
// its No button, where the user sees it, reaches the box and not the main
// window behind it; the program then runs on and writes nothing.
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "app/main_window.h"
#include "app/main_startup.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "settings/config_file.h"
#include "stacking_order.h"
#include "started_main_window.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

namespace {

bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// What `program` says of `arguments`, or nothing when it does not answer.
QString Ask(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(10000)) return {};
  return QString::fromLatin1(process.readAllStandardOutput());
}

// Where the X server shows `window`'s top left corner, once it is mapped
// and viewable; nothing before.
std::optional<QPoint> ViewableAt(WId window) {
  const QString said = Ask(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
  if (!said.contains(QStringLiteral("Map State: IsViewable"))) return std::nullopt;
  static const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
  static const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
  const auto mx = x.match(said);
  const auto my = y.match(said);
  if (!mx.hasMatch() || !my.hasMatch()) return std::nullopt;
  return QPoint(mx.captured(1).toInt(), my.captured(1).toInt());
}

// What the box was seen as, checked from inside its own event loop.
struct SeenBox {
  bool found = false;
  QStringList faults;
};

// Waits for the exit question to come up, checks it as the user would meet
// it, and answers No where the user sees its button.
void CheckAndAnswerNo(MainWindow& main, SeenBox& seen) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || box->text() != QStringLiteral("Quit Velmora 'Pro' ?")) {
    QTimer::singleShot(10, &main, [&main, &seen] { CheckAndAnswerNo(main, seen); });
    return;
  }
  seen.found = true;
  const QPointer<QMessageBox> shown(box);
  if (!box->isVisible()) seen.faults << QStringLiteral("the box is not shown");
  if (box->windowModality() == Qt::NonModal) seen.faults << QStringLiteral("the box is not modal");
  if (!box->parentWidget() || box->parentWidget()->window() != &main)
    seen.faults << QStringLiteral("the box is not owned by the main window");
  QAbstractButton* no = box->button(QMessageBox::No);
  if (!no) {
    seen.faults << QStringLiteral("the box has no No button");
    box->reject();
    return;
  }
  if (!OnDesktop()) {
    no->click();
    return;
  }
  // The window manager frames and maps it, keeps it for the main window's
  // own, and stacks it above.
  // Its place is read once the manager has framed it and it stands still:
  // the manager may map a box where Qt asked and then move it to where it
  // places boxes, and a click at the first place would miss.
  std::optional<QPoint> at;
  const WId id = box->winId();
  auto framed = [&] {
    return Ask(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                         QStringLiteral("_NET_FRAME_EXTENTS")})
        .contains(QLatin1Char('='));
  };
  auto standsStill = [&] {
    if (!shown || !framed()) return false;
    const std::optional<QPoint> first = ViewableAt(id);
    QTest::qWait(100);
    at = shown ? ViewableAt(id) : std::nullopt;
    return first && at && *first == *at;
  };
  if (!QTest::qWaitFor(standsStill, kStateWaitMs))
    seen.faults << QStringLiteral("the box never stood viewable on the screen");
  if (!shown) return;
  const QString transient = Ask(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                                          QStringLiteral("WM_TRANSIENT_FOR")});
  if (!transient.contains(QStringLiteral("0x%1").arg(main.winId(), 0, 16)))
    seen.faults << QStringLiteral("the box is not kept for the main window: ") + transient.trimmed();
  if (!QTest::qWaitFor(
          [&] {
            const QList<WId> order = StackingOrder();
            return shown && order.indexOf(id) > order.indexOf(main.winId()) &&
                   order.indexOf(main.winId()) >= 0;
          },
          kStateWaitMs))
    seen.faults << QStringLiteral("the box is not above the main window");
  if (!shown || !at) return;
  // The user clicks No where the screen shows it.
  const QPoint target = *at + no->mapTo(box, no->rect().center());
  Ask(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                  QString::number(target.x()), QString::number(target.y()),
                                  QStringLiteral("click"), QStringLiteral("1")});
  if (!QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, kStateWaitMs)) {
    seen.faults << QStringLiteral("a click at the box's No button did not reach it");
    if (shown) shown->reject();
  }
}

}  // namespace

class ExitQuestionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { WindowManagerFocus::Watch(); }

  void theQuestionIsOnScreenAboveTheMainWindowAndTakesTheClick_data() {
    QTest::addColumn<QString>("road");
    QTest::newRow("Ctrl+X") << QStringLiteral("Ctrl+X");
    QTest::newRow("the title bar's close") << QStringLiteral("close");
  }
  void theQuestionIsOnScreenAboveTheMainWindowAndTakesTheClick() {
    QFETCH(QString, road);
    ProgramFolderFixture fx;
    std::unique_ptr<MainWindow> main = ActiveMainWindow(fx.program);
    QVERIFY(main);
    QtPrompter boxes(main.get());
    ScopedPrompter real(boxes);
    fx.Remove("CURENGPR.QRV");
    fx.Remove(kConfigFileName);
    QSignalSpy ending(main.get(), &MainWindow::programEnding);
    SeenBox seen;
    QTimer::singleShot(0, main.get(), [&main, &seen] { CheckAndAnswerNo(*main, seen); });
    if (road == QLatin1String("Ctrl+X")) {
      QTest::keyClick(main.get(), Qt::Key_X, Qt::ControlModifier);
    } else if (OnDesktop()) {
      // The user's click on the close button at the right end of the title
      // bar the window manager draws: its request reaches the program.
      const std::optional<QPoint> at = ViewableAt(main->winId());
      const QStringList extents =
          Ask(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(main->winId()),
                                        QStringLiteral("_NET_FRAME_EXTENTS")})
              .section('=', 1)
              .split(',');
      QVERIFY2(at && extents.size() == 4, "the main window is framed on the screen");
      const int bar = extents[2].trimmed().toInt();
      const QPoint button(at->x() + main->width() - bar / 2, at->y() - bar / 2);
      Ask(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(button.x()),
           QString::number(button.y()), QStringLiteral("click"), QStringLiteral("1")});
    } else {
      main->close();
    }
    QTRY_VERIFY2(seen.found, "the question came up");
    QVERIFY2(seen.faults.isEmpty(), qPrintable(seen.faults.join(QStringLiteral("; "))));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(main->isVisible());
    QCOMPARE(fx.program.startup.QuitCancelled, 1);
    QCOMPARE(ending.count(), 0);
    QVERIFY(!fx.Exists("CURENGPR.QRV"));
    QVERIFY(!fx.Exists(kConfigFileName));
  }
};

QTEST_MAIN(ExitQuestionTest)
#include "exit_question_test.moc"
