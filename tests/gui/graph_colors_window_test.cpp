// The graph colours window opened by the preferences window's "Set Graph
// Colors": the defaults on first use, a swatch colouring the line list last
// used, OK storing the chosen background's set that the preferences' OK
// then writes, "No" disabling the line lists, and Cancel storing nothing.
#include "graphs/graph_colors_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/main_window.h"
#include "gui_test_support.h"
#include "prefs/preferences_window.h"
#include "settings/config_data.h"
#include "settings/pref_file.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

class GraphColorsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // The preferences window's "Set Graph Colors", as the program wires it.
  vm::GraphColorsWindow* OpenFromPreferences() {
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return nullptr;
    vm::InstallSpecEditors(fx_->program);
    vm::OpenPreferencesWindow(fx_->program);
    // A user clicks "Set Graph Colors" on the preferences window on the
    // screen: the window's own activation request waits until it is mapped,
    // and would otherwise reach the window manager after the colours window
    // opened and take the activation from it.
    vm::PreferencesWindow* prefs = vm::LoadedPreferencesWindow();
    if (!prefs || !QTest::qWaitForWindowExposed(prefs, vm::testing::kStateWaitMs) ||
        !QTest::qWaitForWindowActive(prefs, vm::testing::kStateWaitMs))
      return nullptr;
    QPushButton* colors = prefs->Command1(vm::kPrefGraphColors);
    if (!colors->isEnabled()) return nullptr;
    colors->click();
    vm::GraphColorsWindow* window = vm::LoadedGraphColorsWindow();
    if (window && !QTest::qWaitForWindowActive(window, vm::testing::kStateWaitMs)) return nullptr;
    return window;
  }

 private slots:
  void init() {
    fx_ = std::make_unique<ProgramFolderFixture>();
    vm::PreferencesWindow::GraphColorsHook() = nullptr;
  }
  void cleanup() {
    if (vm::LoadedGraphColorsWindow()) vm::LoadedGraphColorsWindow()->close();
    vm::ClosePreferencesWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    fx_.reset();
  }

  void okStoresTheWhiteSetThatThePreferencesWrite() {
    fx_->program.config.GraphBackColor = 0;
    // Guarded: a window that closes on losing the activation can go while
    // a wait runs, and the test must then fail, not crash.
    QPointer<vm::GraphColorsWindow> w = OpenFromPreferences();
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frmGraphColors"));
    QCOMPARE(w->windowTitle(), QStringLiteral("User Specified Graph Colors"));
    // First use: the defaults on black, nothing stored yet.
    QCOMPARE(w->List(0)->currentText(), QStringLiteral(" 9"));
    QCOMPARE(w->List(47)->currentText(), QStringLiteral(" 13"));
    QCOMPARE(fx_->program.prefs.UserLineColors[1][1], 0);

    w->List(vm::kUseColorsList)->setCurrentIndex(1);
    w->List(vm::kBackgroundList)->setCurrentIndex(1);
    QCOMPARE(w->List(47)->currentText(), QStringLiteral(" 0"));
    // A click on a line's caption, then on a swatch, colours that line.
    QLabel* caption = w->findChild<QLabel*>(QStringLiteral("SpecName_4"));
    QVERIFY(caption);
    QTest::mouseClick(caption, Qt::LeftButton);
    QTRY_VERIFY2(w && w->List(4)->hasFocus(),
                 (w ? "active: " : "closed; active: ") + vm::testing::ActiveWindowName());
    QTest::mouseClick(w->Swatch(12), Qt::LeftButton);
    QCOMPARE(w->List(4)->currentIndex(), 12);

    w->Command1(vm::kColorsOk)->click();
    QTRY_VERIFY(!vm::LoadedGraphColorsWindow());
    QCOMPARE(fx_->program.config.GraphBackColor, 15);
    QCOMPARE(fx_->program.prefs.UserColorsFlag, 1);
    QCOMPARE(fx_->program.prefs.UserLineColors[2][5], 12);
    QCOMPARE(fx_->program.prefs.UserLineColors[2][1], 9);
    QCOMPARE(fx_->program.prefs.UserLineColors[1][1], 0);
    QCOMPARE(fx_->program.prefs.UserLineColors[3][1], 0);

    // The preferences window's OK writes them to the file.
    vm::PreferencesWindow* prefs = vm::LoadedPreferencesWindow();
    QVERIFY(prefs);
    prefs->Command1(vm::kPrefOk)->click();
    vm::Preferences read;
    QVERIFY(vm::ReadWritePref(0, read, fx_->program.folder));
    QCOMPARE(read.UserColorsFlag, 1);
    QCOMPARE(read.UserLineColors[2][5], 12);
  }

  void noDisablesTheLinesAndCancelStoresNothing() {
    fx_->program.config.GraphBackColor = 3;  // no background choice: white
    fx_->program.prefs.UserColorsFlag = 0;
    QPointer<vm::GraphColorsWindow> w = OpenFromPreferences();
    QVERIFY(w);
    QCOMPARE(w->List(vm::kBackgroundList)->currentText(), QStringLiteral("White"));
    QVERIFY(!w->List(0)->isEnabled());
    w->List(vm::kUseColorsList)->setCurrentIndex(1);
    QVERIFY(w->List(0)->isEnabled());
    w->Command1(vm::kColorsDefaults)->click();
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!vm::LoadedGraphColorsWindow());
    QCOMPARE(fx_->program.prefs.UserColorsFlag, 0);
    QCOMPARE(fx_->program.config.GraphBackColor, 3);
    QCOMPARE(fx_->program.prefs.UserLineColors[2][1], 0);
  }
};

QTEST_MAIN(GraphColorsWindowTest)
#include "graph_colors_window_test.moc"
