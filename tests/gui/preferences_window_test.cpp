// The Preferences window on a temporary program folder: what opening
// shows, OK with and without a change of units, the test-pressure box, the
// keys, the path controls, the data not to display, the buttons, closing on
// deactivation, the "Find" buttons and the main window's command.
#include "prefs/preferences_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <string>

#include "accessible_presses.h"
#include "app/main_window.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "heard_events.h"
#include "platform/qt_prompter.h"
#include "platform/text_file.h"
#include "settings/config_file.h"
#include "settings/pref_file.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Counts the CR LF pairs, stepping over both bytes each time. "a\r\nb\r\n" gives 2, and text after
// the last pair is not counted.
int LineCount(const std::string& bytes) {
  int lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++lines;
  return lines;
}

}  // namespace

// Each test writes a preferences file, starts the main window on it, opens the Preferences window
// and works its controls. The results are then read from the program's state, from the file's
// bytes or from the prompts the fixture records.
class PreferencesWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  // Declared after the fixture, so it is destroyed first: the main window is built on the
  // fixture's program.
  std::unique_ptr<vm::MainWindow> main_;

  // A file that can't be read gives an empty string, so comparisons of bytes still work.
  std::string PrefBytes() const {
    return vm::ReadFileBytes(fx_->Path() / vm::kPrefFileName).value_or("");
  }

  // The program as started on a preferences file holding `stored`, its
  // main window holding the activation as the user's commands find it: one
  // the window manager gave it later would close the window opened meanwhile.
  void StartWith(vm::Preferences stored = {}) {
    // For preferences a first argument of 1 writes the file and 0 reads it. ReadWriteConfig, used
    // further down, takes them the other way round.
    QVERIFY(vm::ReadWritePref(1, stored, fx_->program.folder));
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    // Read back after the main window has started, so the program's preferences match the stored
    // file when a test begins.
    QVERIFY(vm::ReadWritePref(0, fx_->program.prefs, fx_->program.folder));
  }

  // Returns the window registered as open, which is null if none was made, so tests that go on to
  // use it may check it first.
  vm::PreferencesWindow* Open() {
    vm::OpenPreferencesWindow(fx_->program);
    return vm::LoadedPreferencesWindow();
  }

  // Shows the tab that holds `widget` and gives it the focus.
  static void FocusOn(vm::PreferencesWindow* window, QWidget* widget) {
    // A widget on no page, such as the OK button, matches no tab and leaves the page as it is. A
    // widget on a page that isn't shown could not take the focus.
    for (int tab = 0; tab < window->Tabs()->count(); ++tab) {
      if (window->Tabs()->widget(tab)->isAncestorOf(widget)) window->Tabs()->setCurrentIndex(tab);
    }
    window->activateWindow();
    widget->setFocus();
    // Lets the focus change and whatever it sets off take effect before the caller goes on.
    QCoreApplication::processEvents();
  }

  // A hidden window counts as closed, because it may still be registered while it waits to be
  // deleted.
  static bool Closed() {
    const vm::PreferencesWindow* w = vm::LoadedPreferencesWindow();
    return !w || !w->isVisible();
  }

 private slots:
  // The fixture is kept from test to test and only its state is reset, unlike the main window,
  // which each test makes again.
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    // The hook is static and outlives a window. One left by another test would hold a reference to
    // that test's local counter.
    vm::PreferencesWindow::GraphColorsHook() = nullptr;
  }
  void cleanup() {
    // The order matters: the Preferences window is closed, its pending deletion is carried out,
    // and only then does the main window go.
    vm::ClosePreferencesWindow();
    // A deferred deletion waits for an event loop, so it is forced here to keep the old window out
    // of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void opensWithMillimetreClearanceLists() {
    vm::Preferences stored;
    stored.Prefs[vm::kPrefMetricUnits] = 1;
    // The stored number is a position in the list, not a clearance: position 21 of the exhaust
    // list reads 2.000 in millimetres.
    stored.Prefs[vm::kPrefExhaustValveClearanceGoal] = 21;
    StartWith(stored);
    auto* w = Open();
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frmPref"));
    QCOMPARE(w->Combo1(vm::kPrefMetricUnits)->currentText(), QStringLiteral("Millimeters"));
    QCOMPARE(w->Combo1(vm::kPrefIntakeValveClearanceGoal)->itemText(0), QStringLiteral("1.00"));
    QCOMPARE(w->Combo1(vm::kPrefExhaustValveClearanceGoal)->currentText(), QStringLiteral("2.000"));
    QCOMPARE(w->List1()->count(), 50);
    QVERIFY(!w->Combo1(vm::kPrefUserExperience)->isVisibleTo(w));
    QVERIFY(!w->Combo1(vm::kPrefEnlargeMainScreen)->isVisibleTo(w));
    QCOMPARE(w->Tabs()->count(), 6);
    QCOMPARE(w->Tabs()->currentIndex(), 0);
  }

  void valueOutsideItsListShowsNothingAndOkStoresMinusOne() {
    vm::Preferences stored;
    // Position 9 lies outside this list. The combo box then has no current item, which is index -1
    // with empty text, and OK stores that -1 in place of the 9.
    stored.Prefs[vm::kPrefPrinterFontChoice] = 9;
    StartWith(stored);
    auto* w = Open();
    QCOMPARE(w->Combo1(vm::kPrefPrinterFontChoice)->currentIndex(), -1);
    QCOMPARE(w->Combo1(vm::kPrefPrinterFontChoice)->currentText(), QString());
    w->Command1(vm::kPrefOk)->click();
    QVERIFY(Closed());
    vm::Preferences reread;
    QVERIFY(vm::ReadWritePref(0, reread, fx_->program.folder));
    QCOMPARE(reread.Prefs[vm::kPrefPrinterFontChoice], -1);
  }

  void unitsChangeAnsweredYesConvertsTheEngine() {
    StartWith();
    // Specs are kept as text. A bore of 4 inches becomes 4 x 25.4 = 101.6 after the change.
    fx_->program.engine.SpecStore[vm::slot::Bore] = "4";
    auto* w = Open();
    w->Combo1(vm::kPrefMetricUnits)->setCurrentIndex(1);
    // Drops prompts from starting and opening, so that shown[0] is the question about units.
    fx_->prompter.shown.clear();
    // The answer must be in place before the click, because the question is asked and answered
    // inside it.
    fx_->prompter.answers = {vm::Answer::Yes};
    w->Command1(vm::kPrefOk)->click();
    QVERIFY(Closed());
    QCOMPARE(LineCount(PrefBytes()), 282);
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::Bore], std::string("101.6"));
    QCOMPARE(fx_->program.prefs.Prefs[vm::kPrefMetricUnits], 1);
    // The question, then the conversion's own notice.
    QVERIFY(fx_->prompter.shown.size() >= 2);
    QCOMPARE(fx_->prompter.shown[0].title,
             std::string("Switch from Inches to Millimeters Dimensions?"));
  }

  // No puts the units list back to inches but keeps the other change made in the window. Neither
  // the file nor the engine is touched until the second OK.
  void unitsChangeAnsweredNoKeepsTheWindowOpen() {
    StartWith();
    const std::string before = PrefBytes();
    fx_->program.engine.SpecStore[vm::slot::Bore] = "4";
    auto* w = Open();
    w->Combo1(vm::kPrefCalcRepeatability)->setCurrentIndex(2);
    w->Combo1(vm::kPrefMetricUnits)->setCurrentIndex(1);
    fx_->prompter.answers = {vm::Answer::No};
    w->Command1(vm::kPrefOk)->click();
    QVERIFY(!Closed());
    QCOMPARE(w->Combo1(vm::kPrefMetricUnits)->currentIndex(), 0);
    QCOMPARE(w->Combo1(vm::kPrefCalcRepeatability)->currentIndex(), 2);
    QCOMPARE(PrefBytes(), before);
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::Bore], std::string("4"));
    // The units now match the stored ones again, so this OK closes the window and stores the
    // change that was kept.
    w->Command1(vm::kPrefOk)->click();
    QVERIFY(Closed());
    QCOMPARE(fx_->program.prefs.Prefs[vm::kPrefCalcRepeatability], 2);
  }

  // Both ends of the range, 5 and 100, are accepted, and so is an empty box. The rows 4.9 and 101
  // lie just outside.
  void testPressureBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("4.9") << "4.9" << false;
    QTest::newRow("101") << "101" << false;
    QTest::newRow("5") << "5" << true;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("empty") << "" << true;
  }
  void testPressureBox() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    vm::Preferences stored;
    // The value the box must go back to when the entry is refused.
    stored.DefaultTestPressure = "28";
    StartWith(stored);
    auto* w = Open();
    QLineEdit* box = w->SpecData(vm::kPrefBoxTestPressure);
    FocusOn(w, box);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    // Clears the box first, so the "empty" row, which types nothing, really leaves it empty.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
    fx_->prompter.shown.clear();
    // Leaving the box is what sets off the check.
    FocusOn(w, w->Combo1(vm::kPrefIntakeValveClearanceGoal));
    if (accepted) {
      QCOMPARE(box->text(), typed);
      QVERIFY(fx_->prompter.shown.empty());
    } else {
      // The old value is back at once, while the warning comes later and has to be waited for.
      QCOMPARE(box->text(), QStringLiteral("28"));
      // Told once the focus has settled.
      QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
      QCOMPARE(fx_->prompter.shown[0].text,
               std::string("Default Test Pressure must be between 5 and 100."));
      QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
    }
  }

  // Down, Up and Enter must leave the choice alone and take the focus off the list, so a key
  // pressed while moving through the window can't change a preference.
  void arrowKeysAndEnterKeepEveryListsChoice() {
    StartWith();
    auto* w = Open();
    w->Combo1(vm::kPrefCalcRepeatability)->setCurrentIndex(1);
    for (int list = 0; list < vm::kPrefListCount; ++list) {
      QComboBox* combo = w->Combo1(list);
      // A hidden list can't take the focus, so the wait for it would fail.
      if (vm::PrefListHidden(list)) continue;
      for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}) {
        // Repeated for each key, since the key before it moved the focus away.
        FocusOn(w, combo);
        QTRY_VERIFY2(combo->hasFocus(), qPrintable(combo->objectName()));
        const int before = combo->currentIndex();
        QTest::keyClick(combo, key);
        QCOMPARE(combo->currentIndex(), before);
        // The form keeps its own record of the choice, which must agree with the list on screen.
        QCOMPARE(w->Form().Choice(list), before);
        QVERIFY2(!combo->hasFocus(), qPrintable(combo->objectName()));
      }
    }
  }

  // The page keys of a tab dialog turn the page from wherever the focus is,
  // each once, round from the last page to the first and back; a focus
  // left on the page turned away goes to the page shown.
  void pageKeysTurnThePageFromAnywhereInTheWindow_data() {
    QTest::addColumn<QString>("from");  // "list N", "List1", "OK" or "tab bar"
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("shown");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab from a list") << "list 3" << 0 << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+PageDown from a list")
        << "list 3" << 0 << int(Qt::Key_PageDown) << ctrl << 1;
    QTest::newRow("Ctrl+Shift+Tab from a list, as X sends it")
        << "list 22" << 3 << int(Qt::Key_Backtab) << ctrlShift << 2;
    QTest::newRow("Ctrl+Shift+Tab from a list")
        << "list 22" << 3 << int(Qt::Key_Tab) << ctrlShift << 2;
    QTest::newRow("Ctrl+PageUp from a list") << "list 22" << 3 << int(Qt::Key_PageUp) << ctrl << 2;
    // The data list's page is looked up at run time: -1 asks for that page, and -2 for the one
    // after it.
    QTest::newRow("Ctrl+Tab from the data list") << "List1" << -1 << int(Qt::Key_Tab) << ctrl << -2;
    // With six pages, going on from page 5 leads to page 0, and the next row goes back from 0 to
    // 5.
    QTest::newRow("Ctrl+Tab from OK on the last page")
        << "OK" << 5 << int(Qt::Key_Tab) << ctrl << 0;
    QTest::newRow("Ctrl+Shift+Tab from OK on the first page")
        << "OK" << 0 << int(Qt::Key_Backtab) << ctrlShift << 5;
    QTest::newRow("Ctrl+PageDown from the tab bar")
        << "tab bar" << 1 << int(Qt::Key_PageDown) << ctrl << 2;
    QTest::newRow("Ctrl+Tab from the tab bar") << "tab bar" << 4 << int(Qt::Key_Tab) << ctrl << 5;
  }
  void pageKeysTurnThePageFromAnywhereInTheWindow() {
    QFETCH(QString, from);
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, shown);
    StartWith();
    auto* w = Open();
    QVERIFY(w);
    QTabWidget* tabs = w->Tabs();
    // The number starts at the sixth character: "list 22" gives 22. The other names give 0 here,
    // and the lines below replace that start.
    QWidget* start = w->Combo1(from.mid(5).toInt());
    if (from == QLatin1String("OK")) start = w->Command1(vm::kPrefOk);
    if (from == QLatin1String("List1")) start = w->List1();
    if (from == QLatin1String("tab bar")) start = tabs->tabBar();
    // The data list's own page, and the next one.
    for (int tab = 0; page < 0 && tab < tabs->count(); ++tab)
      if (tabs->widget(tab)->isAncestorOf(start)) page = tab;
    // The remainder wraps the last page round to the first: (5 + 1) % 6 is 0.
    if (shown == -2) shown = (page + 1) % tabs->count();
    QVERIFY(page >= 0);
    tabs->setCurrentIndex(page);
    w->activateWindow();
    start->setFocus();
    QTRY_VERIFY2(start->hasFocus(), qPrintable(from));
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabs->currentIndex(), shown);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // OK and the tab bar lie outside the pages and must keep the focus. A widget on the page
    // turned away must pass it to something on the page now shown.
    const bool onAPage = tabs->widget(page)->isAncestorOf(start);
    if (onAPage)
      QVERIFY2(tabs->currentWidget()->isAncestorOf(focus), qPrintable(focus->objectName()));
    else
      QCOMPARE(focus, start);
  }

  // A page turned by the keys with the keyboard on OK is heard as a list's
  // new item: the tab of the page shown is the one selected, and the reader
  // is told of it by its name, once for each turn.
  void pageTurnedFromOkIsHeardAsTheListsSelectedTab_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("shown");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << ctrl << 1;
    QTest::newRow("Ctrl+Shift+Tab")
        << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 5;
  }
  void pageTurnedFromOkIsHeardAsTheListsSelectedTab() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, shown);
    StartWith();
    auto* w = Open();
    QVERIFY(w);
    QTabBar* bar = w->Tabs()->tabBar();
    QPushButton* ok = w->Command1(vm::kPrefOk);
    w->activateWindow();
    ok->setFocus();
    QTRY_VERIFY(ok->hasFocus());
    // Made just before the key is sent, so events from opening the window and focusing OK are not
    // counted.
    vm::testing::HeardEvents heard;
    QTest::keyClick(ok, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w->Tabs()->currentIndex(), shown);
    QVERIFY(ok->hasFocus());

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->childCount(), w->Tabs()->count());
    // Named by the page shown, as a tab bar is.
    QCOMPARE(list->text(QAccessible::Name), w->Tabs()->tabText(shown));
    for (int tab = 0; tab < list->childCount(); ++tab) {
      // Each tab must be found by its index and give that index back, since the events below name
      // the tab only by its child number.
      QAccessibleInterface* item = list->child(tab);
      QVERIFY(item);
      QCOMPARE(item->role(), QAccessible::PageTab);
      QCOMPARE(item->text(QAccessible::Name), w->Tabs()->tabText(tab));
      QCOMPARE(list->indexOfChild(item), tab);
      QVERIFY(item->state().selectable);
      QCOMPARE(bool(item->state().selected), tab == shown);
      // The keyboard stays on OK.
      QVERIFY(!item->state().focused);
    }
    // One event of each type is expected. A second would make a screen reader speak the tab's name
    // twice.
    for (const QAccessible::Event type : {QAccessible::Focus, QAccessible::Selection}) {
      const auto told = heard.Of(type, bar);
      QCOMPARE(told.size(), std::size_t{1});
      QCOMPARE(told[0].child, shown);
      QCOMPARE(told[0].name, w->Tabs()->tabText(shown));
    }
    // The tab pressed through the interface shows its page, as a click does.
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w->Tabs()->currentIndex(), 2);
  }

  void flowBenchListAtNoDisablesItsPathButOkStoresIt() {
    StartWith();
    auto* w = Open();
    QLineEdit* box = w->SpecData(vm::kPrefBoxFlowBenchFolder);
    FocusOn(w, box);
    // Typed while the box is still enabled. Turning the flow bench list off later disables the box
    // but does not empty it, so OK still stores the path.
    QTest::keyClicks(box, QStringLiteral("/opt/flow bench"));
    w->Combo1(vm::kPrefHideFlowBenchHeads)->setCurrentIndex(1);
    QVERIFY(!box->isEnabled());
    QVERIFY(!w->Command1(vm::kPrefFindFlowBench)->isEnabled());
    QVERIFY(!w->Command1(vm::kPrefFindStdEdition)->isEnabled());
    // The standard edition's Find button follows this list, not the flow bench one.
    w->Combo1(vm::kPrefExampleSource)->setCurrentIndex(1);
    QVERIFY(w->Command1(vm::kPrefFindStdEdition)->isEnabled());
    w->Command1(vm::kPrefOk)->click();
    QCOMPARE(fx_->program.prefs.FlowBenchFolder, std::string("/opt/flow bench"));
  }

  void firstThreeDataStayShownAndNotUsedIsNone() {
    StartWith();
    auto* w = Open();
    // Items 0 to 2 are selected on purpose: OK must store 0 for them all the same, and 1 for item
    // 5.
    for (int i : {0, 1, 2, 5}) w->List1()->item(i)->setSelected(true);
    // Position 5 of this list is stored as 0, the value for no program.
    w->Combo1(vm::kPrefAutoLinkProgram)->setCurrentIndex(5);
    w->Command1(vm::kPrefOk)->click();
    for (int i : {0, 1, 2}) QCOMPARE(fx_->program.prefs.HiddenDataFlags[i], 0);
    QCOMPARE(fx_->program.prefs.HiddenDataFlags[5], 1);
    QCOMPARE(fx_->program.prefs.Prefs[vm::kPrefAutoLinkProgram], 0);
    // "Restore All" clears the choice.
    w = Open();
    // A newly opened window takes its selection from the stored flags, which shows that item 5 was
    // kept.
    QVERIFY(w->List1()->item(5)->isSelected());
    w->Command1(vm::kPrefRestoreAll)->click();
    QVERIFY(w->List1()->selectedItems().isEmpty());
    // Checks the form's own record too, since OK could otherwise bring back a choice the list no
    // longer shows.
    QVERIFY(!w->Form().HiddenChosen(5));
  }

  void tipAndUpdateButtons() {
    StartWith();
    auto* w = Open();
    w->Command1(vm::kPrefTurnOffTips)->click();
    QCOMPARE(fx_->prompter.shown.back().text,
             std::string("Info Tips will NOT be display any more."));
    // Here 0 writes and 1 reads. The file is read into fresh objects, so the values checked must
    // have come from it.
    QVERIFY(vm::ReadWriteConfig(0, fx_->program.config, fx_->program.engine, fx_->program.folder));
    vm::ConfigData reread;
    vm::EngineData engine;
    QVERIFY(vm::ReadWriteConfig(1, reread, engine, fx_->program.folder));
    // The first and the thirtieth state are checked, to show that the button reaches well beyond
    // the first tip.
    QCOMPARE(reread.HelpTipStates[0], 2);
    QCOMPARE(reread.HelpTipStates[29], 2);
    w->Command1(vm::kPrefDontAskUpdating)->click();
    QCOMPARE(fx_->program.config.ImportOfferCount, 100);
    QVERIFY(!Closed());
  }

  // Closed and opened again while a question of its own command is up (a
  // command pressed through the accessibility bus, which ignores modality):
  // the window stays, known as the one open, and no second one is made.
  void staysOneWindowWhileItsQuestionIsUp() {
    StartWith();
    QPointer<vm::PreferencesWindow> w = Open();
    QVERIFY(w);
    // The user presses the button of the window in front of them.
    QVERIFY(vm::testing::WaitActive(w));
    // A real prompter takes the place of the recording one, because the test needs a message box
    // that is truly open.
    vm::QtPrompter questions(main_.get());
    vm::SetPrompter(&questions);
    bool asked = false;
    int windows = 0;
    QPointer<vm::PreferencesWindow> known;
    // Set up before the button is pressed: the question blocks in its own event loop, and this
    // runs inside it.
    vm::testing::OnNextModal([&](QWidget* modal) {
      asked = true;
      vm::ClosePreferencesWindow();
      vm::OpenPreferencesWindow(fx_->program);
      // Carries out any pending deletion now, so a window wrongly closed or made twice shows up in
      // the count below.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      for (QWidget* top : QApplication::topLevelWidgets())
        windows += qobject_cast<vm::PreferencesWindow*>(top) != nullptr ? 1 : 0;
      known = vm::LoadedPreferencesWindow();
      // Answers the box, which lets the blocked button command return.
      static_cast<QMessageBox*>(modal)->buttons().constFirst()->click();
    });
    QVERIFY(vm::testing::PressAccessible(w->Command1(vm::kPrefTurnOffTips)));
    QTRY_VERIFY(asked);
    // Put back before `questions` goes out of scope, or the program would be left with a dangling
    // prompter.
    vm::SetPrompter(&fx_->prompter);
    QCOMPARE(windows, 1);
    QVERIFY(known && known == w);
    // Gives a close that was only put off until the question ended time to happen.
    QTest::qWait(50);
    QVERIFY(w && w->isVisible());
    QCOMPARE(vm::LoadedPreferencesWindow(), w.data());
  }

  void setGraphColorsWaitsForItsWindow() {
    StartWith();
    auto* w = Open();
    QPushButton* colors = w->Command1(vm::kPrefGraphColors);
    QCOMPARE(colors->text(), QStringLiteral("Set Graph Colors"));
    QVERIFY(!colors->isEnabled());
    // The button's state is settled when the window opens, so the window is closed and opened
    // again to see the hook.
    vm::ClosePreferencesWindow();
    int opened = 0;
    vm::PreferencesWindow::GraphColorsHook() = [&opened] { ++opened; };
    w = Open();
    QVERIFY(w->Command1(vm::kPrefGraphColors)->isEnabled());
    w->Command1(vm::kPrefGraphColors)->click();
    QCOMPARE(opened, 1);
    // The flag stays at 1 after this button, which opens a further window, whereas a finished Find
    // leaves it at 0.
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 1);
  }

  void activatingTheMainWindowClosesWithoutStoring() {
    StartWith();
    const std::string before = PrefBytes();
    auto* w = Open();
    QVERIFY(QTest::qWaitForWindowActive(w, vm::testing::kStateWaitMs));
    w->Combo1(vm::kPrefCalcRepeatability)->setCurrentIndex(2);
    // Activates the main window until Closed() holds, as a user would by clicking on it.
    QVERIFY(vm::testing::ActivateMainUntil(*main_, &Closed));
    QCOMPARE(PrefBytes(), before);
    // The changed list is dropped: the program's preferences keep the stored 0.
    QCOMPARE(fx_->program.prefs.Prefs[vm::kPrefCalcRepeatability], 0);
  }

  void findAnsweredBySeekFillsTheBoxAndOkStoresIt() {
    StartWith();
    auto* w = Open();
    std::string sought;
    // Stands in for the search of the disk. It notes the name asked for and answers with a full
    // path to that file.
    w->SetSeek([&sought](const std::string& name) {
      sought = name;
      return "/home/racer/programs/a folder longer than forty characters/" + name;
    });
    w->Command1(vm::kPrefFindFlowBench)->click();
    QCOMPARE(sought, std::string("SVL.EXE"));
    const QString folder =
        QStringLiteral("/home/racer/programs/a folder longer than forty characters");
    // Only the folder goes into the box, without the file's name, and a path of more than forty
    // characters is not cut.
    QCOMPARE(w->SpecData(vm::kPrefBoxFlowBenchFolder)->text(), folder);
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 0);
    w->Command1(vm::kPrefOk)->click();
    QCOMPARE(QString::fromStdString(fx_->program.prefs.FlowBenchFolder), folder);
  }

  void okTwiceLeavesTheFileByteIdentical() {
    vm::Preferences stored;
    stored.Prefs[vm::kPrefGraphLabelFont] = 2;
    stored.TitleComments[0] = "Joe's Engines";
    StartWith(stored);
    // The first OK may write the file in a different form from the one StartWith stored, so the
    // comparison is between the first and second OK.
    Open()->Command1(vm::kPrefOk)->click();
    const std::string first = PrefBytes();
    Open()->Command1(vm::kPrefOk)->click();
    QCOMPARE(PrefBytes(), first);
  }

  void mainWindowCommandOpensTheWindowAndShowsTheTitle() {
    StartWith();
    // Goes through the menu command rather than Open(), which tests the main window's own link to
    // the Preferences window.
    QAction* command = main_->findChild<QAction*>(QStringLiteral("mnuPref"));
    QVERIFY(command && command->isEnabled());
    command->trigger();
    auto* w = vm::LoadedPreferencesWindow();
    QVERIFY(w);
    QLineEdit* title = w->SpecData(vm::kPrefBoxTitle1);
    FocusOn(w, title);
    QTest::keyClicks(title, QStringLiteral("Joe's Engines"));
    w->Command1(vm::kPrefOk)->click();
    QCOMPARE(fx_->program.prefs.TitleComments[0], std::string("Joe's Engines"));
    // OK must also refresh the main window, so the title is looked for in its panel and not only
    // in the stored preferences.
    auto* panel = main_->findChild<QLabel*>(QStringLiteral("Panel3D1_0"));
    QVERIFY(panel);
    QVERIFY(panel->text().contains(QStringLiteral("Joe's Engines")));
  }
};

QTEST_MAIN(PreferencesWindowTest)
#include "preferences_window_test.moc"
