// The program's windows stay above the main window on a desktop with a
// window manager: a message box or a first-use tip that closes hands the
// activation back to the main window, and the windows the program has open
// over it must not end up behind it. A notice the user must close stays
// above the windows opened after it.
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "app/notice_window.h"
#include "engine/notice_codes.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "platform/qt_prompter.h"
#include "printouts/layout_window.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "seeengine/see_engine_window.h"
#include "stacking_order.h"
#include "started_main_window.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

namespace {

using OpenWindow = std::function<QWidget*(MainWindow& main)>;
using ShowModal = std::function<void(MainWindow& main)>;

// "Calc HP" on the shipped engine at two RPMs, then "See-Engine".
QWidget* OpenSeeEngine(MainWindow& main) {
  EngineData& engine = main.Program().engine;
  engine.SpecStore[slot::StartRpm] = "4000";
  engine.SpecStore[slot::RpmStepCount] = "2";
  engine.SpecStore[slot::RpmStep] = "1500";
  CalcHp(main);
  ResultsWindow* results = LoadedResultsWindow();
  if (!results) return nullptr;
  results->Action("mnuSeeEngine")->trigger();
  return results->findChild<SeeEngineWindow*>();
}

bool Above(const QWidget& upper, const QWidget& lower) {
  const QList<WId> order = StackingOrder();
  const auto up = order.indexOf(upper.winId());
  const auto down = order.indexOf(lower.winId());
  if (up < 0 || down < 0) qWarning() << "Not in the stack:" << order;
  return up >= 0 && down >= 0 && up > down;
}

}  // namespace

Q_DECLARE_METATYPE(OpenWindow)
Q_DECLARE_METATYPE(ShowModal)

class WindowStackingTest : public QObject {
  Q_OBJECT
 private slots:
  // The window manager's focus is watched from before the first window.
  void initTestCase() { vm::testing::WindowManagerFocus::Watch(); }

  void programWindowStaysAboveTheMainWindow_data() {
    QTest::addColumn<OpenWindow>("open");
    QTest::addColumn<ShowModal>("modal");
    const ShowModal messageBox = [](MainWindow& main) {
      QtPrompter prompter(&main);
      prompter.Show({"Enter a value between 1 and 20.", "Velmora Pro", Icon::Exclamation});
    };
    const ShowModal tip = [](MainWindow& main) {
      ConfigData config;
      ShowHelpTip(8, main.Program().shell, config, &main);
    };
    const OpenWindow layout = [](MainWindow& main) -> QWidget* {
      return ShowLayoutWindow(main.Program().engine);
    };
    QTest::newRow("See-Engine, message box") << OpenWindow(OpenSeeEngine) << messageBox;
    QTest::newRow("layout window, first-use tip") << layout << tip;
  }

  void programWindowStaysAboveTheMainWindow() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Stacking needs a window manager; this runs on the desktop lane.");
    QFETCH(OpenWindow, open);
    QFETCH(ShowModal, modal);
    ProgramFolderFixture fx;
    std::unique_ptr<MainWindow> main = ActiveMainWindow(fx.program);
    QVERIFY(main);
    QPointer<QWidget> window = open(*main);
    QVERIFY(window);
    QVERIFY(vm::testing::WaitActive(window));
    QVERIFY(Above(*window, *main));

    // Closed once the user could read it: the window manager has given it
    // the focus. Closed on Qt's word alone, it could go before the manager's
    // focus for it came, which then found no window to give the focus to.
    OnNextModal([](QWidget* shown) {
      QPointer<QWidget> box(shown);
      if (vm::testing::WaitActive(shown) && box) static_cast<QDialog*>(shown)->accept();
    });
    modal(*main);
    // The activation goes back to the main window, the box's owner, or to
    // the window; the window manager raises the one it activates.
    QTRY_VERIFY2(main->isActiveWindow() || window->isActiveWindow(),
                 vm::testing::ActiveWindowName());
    QVERIFY(window && window->isVisible());
    QVERIFY(Above(*window, *main));
  }

  // A notice the user must close (the four-valve notes of a run's input
  // check) stays open below an editor opened after it, where it would
  // otherwise cover the boxes the user clicks into; the editor keeps the
  // keyboard, and once the editor is closed the notice is in front again
  // with its OK in view.
  void aNoticeToCloseStaysBelowAnEditorOpenedAfterIt_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("editor");
    QTest::newRow("intake note, short block editor")
        << kNoticeFourValveIntake << QStringLiteral("Command1_0") << QStringLiteral("frmShortBlock");
    QTest::newRow("exhaust note, head editor")
        << kNoticeFourValveExhaust << QStringLiteral("Command1_1") << QStringLiteral("frmHead");
  }

  void aNoticeToCloseStaysBelowAnEditorOpenedAfterIt() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Stacking needs a window manager; this runs on the desktop lane.");
    QFETCH(int, code);
    QFETCH(QString, button);
    QFETCH(QString, editor);
    const QString editorName = editor;
    ProgramFolderFixture fx;
    InstallSpecEditors(fx.program);
    std::unique_ptr<MainWindow> main = ActiveMainWindow(fx.program);
    QVERIFY(main);
    main->ShowNotice(code);
    QPointer<NoticeWindow> notice = main->Notice();
    QVERIFY(notice);
    QVERIFY(WaitActive(notice));

    // The user clicks the main window (low on its left, clear of the
    // notice) and opens an editor there.
    const QString spot = QStringLiteral("%1 %2").arg(10).arg(main->height() - 10);
    QCOMPARE(QProcess::execute(QStringLiteral("sh"),
                               {QStringLiteral("-c"),
                                QStringLiteral("xdotool mousemove --window %1 %2 click 1")
                                    .arg(main->winId())
                                    .arg(spot)}),
             0);
    QVERIFY2(WaitActive(main.get()), ActiveWindowName());
    main->findChild<QPushButton*>(button)->click();
    QPointer<QWidget> opened = LoadedForm(editorName);
    QVERIFY(opened);
    QVERIFY(WaitActive(opened));
    // The notice has had its turn to come forward on the activation.
    QTest::qWait(200);
    QVERIFY(notice);
    QVERIFY(Above(*opened, *notice));
    QVERIFY2(WaitActive(opened), ActiveWindowName());
    opened->close();
    QTRY_VERIFY(notice && notice->isVisible() && Above(*notice, *main));
    QVERIFY(notice->Command1()->isVisible());
    notice->Command1()->click();
    QTRY_VERIFY(!notice);
    UnloadForms();
  }
};

QTEST_MAIN(WindowStackingTest)
#include "window_stacking_test.moc"
