/*
 * Runs the main window on a program folder made afresh for each test and checks what it shows,
 * which commands it offers and what it writes. Started takes the window through loading and first
 * activation; InFront goes on to close the notice and wait until the window is active, for tests
 * that need real focus or mouse events. Tests steer the program through fx->program and the files
 * in the folder, queue replies in fx->prompter.answers, and read the messages put to the user from
 * fx->prompter.shown.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "app/form_registry.h"
#include "app/main_summary.h"
#include "filelib/file_dialogs.h"
#include "filelib/save_name_dialog.h"
#include "gui_test_support.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"
#include "results/results_window_hooks.h"
#include "settings/config_data.h"
#include "settings/config_file.h"
#include "settings/pref_file.h"
#include "settings/preferences.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;

  // A main window started on the program folder: loaded, shown and through
  // its first activation, with the start-up notice open.
  std::unique_ptr<vm::MainWindow> Started() {
    auto window = std::make_unique<vm::MainWindow>(fx->program);
    if (!window->Load()) return nullptr;
    window->show();
    // The first activation normally comes from the event loop after show() and sets StartupState
    // to 1. If 2000 ms pass without it, ActivateMain is called directly, so the tests start from
    // the same state either way.
    if (!QTest::qWaitFor([this] { return fx->program.startup.StartupState == 1; }, 2000)) {
      window->ActivateMain();
    }
    return window;
  }
  // The same, with the notice read and the main window in front.
  std::unique_ptr<vm::MainWindow> InFront() {
    auto window = Started();
    if (!window) return nullptr;
    // The notice is closed before the main window is activated, so that it does not hold the focus
    // the test needs. A window that does not become active in time gives null, and the caller's
    // QVERIFY ends the test.
    if (window->Notice()) window->Notice()->close();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get(), vm::testing::kStateWaitMs)) return nullptr;
    return window;
  }
  static QString Text(const vm::MainWindow& w, const char* name) {
    auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
    // A label that is not there yields a text naming it, such as "<missing Label1_0>", so a failed
    // comparison tells a missing label from an empty one.
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
  }
  // A point of `area` that no child covers.
  static QPoint BarePoint(const QWidget* area) {
    // Tries a grid of points 4 pixels apart, row by row from (2, 2): in an area 10 pixels wide, x
    // takes 2 and 6. childAt returns null where no visible child lies, and the first such point is
    // taken.
    for (int y = 2; y < area->height(); y += 4) {
      for (int x = 2; x < area->width(); x += 4) {
        if (!area->childAt(x, y)) return {x, y};
      }
    }
    // Lies outside the area's own rectangle, so a caller can detect the failure with
    // rect().contains.
    return {-1, -1};
  }
  static QAction* Action(const vm::MainWindow& w, const char* name) {
    return w.findChild<QAction*>(QString::fromLatin1(name));
  }

 private slots:
  void init() { fx = std::make_unique<ProgramFolderFixture>(); }
  void cleanup() { fx.reset(); }

  void showsTheShippedEngine() {
    auto w = Started();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(),
             QStringLiteral(" Velmora Pro v3.3   Quorvane     Engine [ 350 SB V8 Street.QRV ]"));
    const QString volumes = Text(*w, "Panel3D1_1");
    QVERIFY2(volumes.startsWith(QStringLiteral("Eng CID :  349.8\nChmbr ccs:  ")),
             qPrintable(volumes));
    // The start of the text is checked as a literal above; this compares the whole of it with what
    // EngineVolumesText makes of the same engine and preferences.
    QCOMPARE(volumes, vm::MessageToQ(vm::EngineVolumesText(fx->program.engine, fx->program.prefs)));
    QCOMPARE(Text(*w, "Label1_0"), QStringLiteral("350 SB V8 Street"));
    QCOMPARE(Text(*w, "Label1_1"), QStringLiteral("SB V8 2.02-1.60 Iron Street"));
    QCOMPARE(Text(*w, "Label1_2"), QStringLiteral("SB V8 Dual Plane 750 Carb"));
    QCOMPARE(Text(*w, "Label1_3"), QStringLiteral("SB V8 1.625 Headers"));
    QCOMPARE(Text(*w, "Label1_4"), QStringLiteral("SB Hyd 224-234 110 LSA"));
    QCOMPARE(Text(*w, "Label1_5"), QStringLiteral("None"));
    QCOMPARE(Text(*w, "Label1_6"), QString());
    // Each comment label shows its component's comment on one row.
    const std::string& headComment = fx->program.engine.ComponentComments[vm::kHead];
    QVERIFY(!headComment.empty());
    // Takes the comment up to its first carriage return. With none, find gives npos and substr
    // keeps the whole comment. The label is only asked to start with this, since it may go on with
    // the later lines.
    const QString firstLine = vm::ToQ(headComment.substr(0, headComment.find('\r')));
    QVERIFY2(Text(*w, "Label2_1").startsWith(firstLine), qPrintable(Text(*w, "Label2_1")));
    // The stored comment breaks its lines with CR LF, while toPlainText gives a bare line feed, so
    // the stored form is converted before the two are compared.
    QCOMPARE(
        w->Text1()->toPlainText(),
        vm::ToQ(fx->program.engine.ComponentComments[0]).replace(QStringLiteral("\r\n"), "\n"));
    // Nothing changed yet: putting the engine's comment into the box is no edit.
    QCOMPARE(fx->program.engine.ChangedFlags[0], 0);
  }

  void startupNoticeAppearsAndCloses() {
    auto w = Started();
    QVERIFY(w);
    // A QPointer turns null by itself when its object is deleted, so the last check proves that
    // the notice was destroyed and not just hidden.
    QPointer<vm::NoticeWindow> notice = w->Notice();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->windowTitle(),
             QStringLiteral("Please Read:  About the Results of This Program"));
    QVERIFY(notice->Label1()->text().startsWith(QStringLiteral("Velmora Pro predicts")));
    QTest::mouseClick(notice->Command1(), Qt::LeftButton);
    QTRY_VERIFY(!notice);
  }

  void laterActivationsReadNothingAgain() {
    auto w = Started();
    QVERIFY(w);
    // With the engine file gone and other preferences put in place, a second reading would have
    // something different to find. The old labels, the title panel without "Changed" and the empty
    // list of messages show that further activations leave both alone.
    fx->Remove("CURENGPR.QRV");
    vm::Preferences other;
    other.TitleComments = {"Changed", "", ""};
    QVERIFY(vm::ReadWritePref(1, other, fx->program.folder));
    w->ActivateMain();
    w->ActivateMain();
    QCOMPARE(Text(*w, "Label1_0"), QStringLiteral("350 SB V8 Street"));
    QVERIFY(!Text(*w, "Panel3D1_0").contains(QStringLiteral("Changed")));
    QVERIFY(fx->prompter.shown.empty());
  }

  void commandsWaitingForTheirWindowsAreDisabled() {
    auto w = Started();
    QVERIFY(w);
    // Neither the file dialogs nor the spec editors are installed in this test, so the commands
    // that lead to them have to stay visible but disabled. The longer list further down holds the
    // commands that work without them.
    for (const char* name : {"cmdOpen", "cmdSave", "Command1_0", "Command1_1", "Command1_2",
                             "Command1_3", "Command1_4", "Command1_5", "Command1_6"}) {
      auto* button = w->findChild<QPushButton*>(QString::fromLatin1(name));
      QVERIFY2(button && button->isVisible() && !button->isEnabled(), name);
    }
    for (const char* name : {"mnuOpenExample", "mnuFilLoad", "mnuSaveAs"}) {
      QAction* action = Action(*w, name);
      QVERIFY2(action && action->isVisible() && !action->isEnabled(), name);
    }
    for (const char* name :
         {"mnuCalc", "mnuNew", "mnuFilSave", "mnuOpenFloppy", "mnuSaveFloppy",
          "mnuImportIndividual", "mnuImportAll", "mnuFilExit", "mnuWinIntro", "mnuAbout",
          "mnuOtherProducts", "mnuHelpHelp", "mnuDisplayUsersManual", "mnuDisplaySupplement",
          "mnuReadme", "mnuReadmeDocOld", "mnuWeb", "mnuRestartTips", "mnuPref"}) {
      QAction* action = Action(*w, name);
      QVERIFY2(action && action->isEnabled(), name);
    }
    QCOMPARE(Action(*w, "mnuFilExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(Action(*w, "mnuSaveAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
  }

  void openAndSaveFollowTheirWindows() {
    // Hooks that do nothing are enough, because only their being set counts here. They are set
    // before the window starts, and no command is triggered.
    vm::FileHooks().ShowLibraryBrowser = [] {};
    vm::FileHooks().ShowSaveFileDialog = [] {};
    auto w = Started();
    QVERIFY(w);
    for (const char* name : {"mnuOpenExample", "mnuFilLoad", "mnuSaveAs"}) {
      QVERIFY2(Action(*w, name)->isEnabled(), name);
    }
    QVERIFY(w->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->isEnabled());
  }

  void saveEngineWritesTheLibraryFile() {
    auto w = Started();
    QVERIFY(w);
    // The text is put in without the box ever losing the focus, so the save itself has to fetch
    // the comment from the box. Afterwards the changed flag is back at 0.
    w->Text1()->setPlainText(QStringLiteral("My own notes"));
    Action(*w, "mnuFilSave")->trigger();
    QVERIFY(fx->Exists("Users Total Engine Files/350 SB V8 Street.QRV"));
    QCOMPARE(fx->program.engine.ComponentComments[0], std::string("My own notes"));
    QCOMPARE(fx->program.engine.ChangedFlags[0], 0);
  }

  void typingInTheCommentBoxMarksTheEngineChanged() {
    // Needs the window in front: hasFocus is true only for a widget in the active window.
    auto w = InFront();
    QVERIFY(w);
    QCOMPARE(fx->program.engine.ChangedFlags[0], 0);
    w->Text1()->setFocus();
    QVERIFY(w->Text1()->hasFocus());
    QTest::keyClicks(w->Text1(), QStringLiteral("x"));
    QCOMPARE(fx->program.engine.ChangedFlags[0], 1);
    // The flag is raised by the keystroke itself, but the comment is only looked for in the engine
    // once the box has given up the focus.
    w->Text1()->clearFocus();
    QTRY_VERIFY(fx->program.engine.ComponentComments[0].find('x') != std::string::npos);
  }

  void exitWithNoWritesNothing() {
    auto w = Started();
    QVERIFY(w);
    // Both files are removed first, so that finding either of them later could only mean that the
    // refused exit had written it.
    fx->Remove("CURENGPR.QRV");
    fx->Remove(vm::kConfigFileName);
    QSignalSpy ending(w.get(), &vm::MainWindow::programEnding);
    for (vm::Answer answer : {vm::Answer::No, vm::Answer::Cancel}) {
      // The reply is set anew on each pass, one for each question. No and Cancel have to act
      // alike: close() is refused and the window stays on screen.
      fx->prompter.answers = {answer};
      QVERIFY(!w->close());
      QVERIFY(w->isVisible());
    }
    QCOMPARE(ending.count(), 0);
    QVERIFY(!fx->Exists("CURENGPR.QRV"));
    QVERIFY(!fx->Exists(vm::kConfigFileName));
    QCOMPARE(fx->prompter.shown.at(0).text, std::string("Quit Velmora 'Pro' ?"));
  }

  void exitWithYesWritesTheEngineAndConfiguration() {
    auto w = Started();
    QVERIFY(w);
    fx->Remove("CURENGPR.QRV");
    fx->Remove(vm::kConfigFileName);
    QSignalSpy ending(w.get(), &vm::MainWindow::programEnding);
    // Put in just before leaving, with no change of focus, so the exit has to collect the comment
    // from the box before it writes the engine file.
    w->Text1()->setPlainText(QStringLiteral("Left at exit"));
    fx->prompter.answers = {vm::Answer::Yes};
    Action(*w, "mnuFilExit")->trigger();
    QCOMPARE(ending.count(), 1);
    QVERIFY(fx->Exists("CURENGPR.QRV"));
    QVERIFY(fx->Exists(vm::kConfigFileName));
    // The comment typed last went into the stored engine.
    std::string stored = *vm::ReadFileBytes(fx->Path() / "CURENGPR.QRV");
    QVERIFY(stored.find("Left at exit") != std::string::npos);
  }

  void ctrlXLeavesExceptInTheCommentBox() {
    auto w = InFront();
    QVERIFY(w);
    w->Text1()->setPlainText(QStringLiteral("cut me"));
    w->Text1()->setFocus();
    w->Text1()->selectAll();
    fx->prompter.answers = {vm::Answer::No};
    // While the comment box has the focus, Ctrl+X is its own cut command and takes precedence over
    // the window's exit shortcut. The selected text goes and no question is asked; the queued No
    // is still there for the second half.
    QTest::keyClick(w->Text1(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w->Text1()->toPlainText(), QString());
    QVERIFY(fx->prompter.shown.empty());

    // With the focus out of the text box, the same keys reach the exit command, which asks to quit
    // and receives the queued No.
    w->Label3()->setFocus();
    QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx->prompter.shown[0].text, std::string("Quit Velmora 'Pro' ?"));
  }

  void runInProgressRefusesLeavingAndFileCommands() {
    auto w = Started();
    QVERIFY(w);
    fx->program.shell.RunInProgress = 1;
    fx->Remove("CURENGPR.QRV");
    QVERIFY(!w->close());
    Action(*w, "mnuFilSave")->trigger();
    Action(*w, "mnuOpenFloppy")->trigger();
    // One refusal each for closing, saving and opening from floppy. The empty list of file
    // requests shows that the open command was stopped before it asked for a file.
    QCOMPARE(fx->prompter.shown.size(), std::size_t(3));
    for (const vm::Message& m : fx->prompter.shown) {
      QVERIFY(m.text.find("A calculation is running") != std::string::npos);
    }
    QVERIFY(fx->prompter.fileRequests.empty());
    QVERIFY(!fx->Exists("CURENGPR.QRV"));
    fx->program.shell.RunInProgress = 0;
  }

  void statusHintsFollowTheMouse() {
    // The pointer rests off the window while it opens: on a real desktop it
    // is the real pointer, and one already over the window would rightly
    // bring up the hint of whatever it rests on.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.bottomRight());
    auto w = InFront();
    QVERIFY(w);
    QVERIFY(!w->frameGeometry().contains(QCursor::pos()));
    QCOMPARE(w->Label3()->text(), QString());
    // Moves the pointer itself, so the window gets the crossing and motion
    // events the windowing system sends, in the order it sends them.
    auto hover = [](const QWidget* widget, QPoint at) { QCursor::setPos(widget->mapToGlobal(at)); };
    auto* run = w->findChild<QPushButton*>(QStringLiteral("cmdRun"));
    auto* comments = w->findChild<QLabel*>(QStringLiteral("Label2_3"));
    auto* cam = w->findChild<QPushButton*>(QStringLiteral("Command1_4"));
    QVERIFY(run && comments && cam);
    // Looked up only after the window is shown, when the layout has given the panel its size and
    // its children their places. The check that follows fails if BarePoint found nothing and
    // returned (-1, -1).
    const QPoint bare = BarePoint(w->Picture2());
    QVERIFY(w->Picture2()->rect().contains(bare));
    // The hints are awaited with QTRY because the events for a moved pointer arrive through the
    // event loop. The stop on the bare panel between the comment box and the cam button checks
    // that the general hint comes back once the pointer leaves an item.
    hover(run, run->rect().center());
    QTRY_COMPARE(w->Label3()->text(),
                 QStringLiteral("Calculate torque, HP and other test results"));
    hover(comments, comments->rect().center());
    QTRY_COMPARE(w->Label3()->text(),
                 QStringLiteral("File names and comments for the current 6 engine components"));
    hover(w->Text1()->viewport(), w->Text1()->viewport()->rect().center());
    QTRY_COMPARE(w->Label3()->text(), QStringLiteral("Enter comments for describing this engine"));
    hover(w->Picture2(), bare);
    QTRY_COMPARE(w->Label3()->text(),
                 QStringLiteral("Move mouse over item for description to be given here."));
    hover(cam, cam->rect().center());
    QTRY_COMPARE(w->Label3()->text(), QStringLiteral("Click to see Cam & Valve Train Specs"));
    QCOMPARE(
        w->findChild<QLabel*>(QStringLiteral("Label1_2"))->toolTip(),
        QStringLiteral("Intake System Component File name.  Click on Intake System to change it."));
  }

  void newAndImportShowTheirInformation() {
    auto w = Started();
    QVERIFY(w);
    Action(*w, "mnuNew")->trigger();
    Action(*w, "mnuImportIndividual")->trigger();
    QCOMPARE(fx->prompter.shown.size(), std::size_t(2));
    QCOMPARE(fx->prompter.shown[0].title, std::string("Building a New Engine"));
    // Messages are held with bare carriage returns as line breaks, so two in a row are the blank
    // line between paragraphs.
    QVERIFY(fx->prompter.shown[0].text.find("\r\rInstead, pick an engine") != std::string::npos);
    QVERIFY(fx->prompter.shown[1].text.find("This can be done in a couple of ways:\r\r") !=
            std::string::npos);
  }

  void minimisingClosesTheListedWindows() {
    auto w = Started();
    QVERIFY(w);
    Action(*w, "mnuAbout")->trigger();
    // The form is deleted as a result of the minimising, so it is watched through a QPointer,
    // which turns null then; a plain pointer would be left dangling.
    QPointer<QWidget> about = vm::LoadedForm(QStringLiteral("frmAbout"));
    QVERIFY(about && about->isVisible());
    w->showMinimized();
    QTRY_VERIFY(!about);
  }

  // A focused button of the main window answers Enter as it answers the
  // space bar: its command runs.
  void enterPressesTheFocusedButton_data() {
    // Each row gives a button's object name and a key. Return and keypad Enter are different key
    // codes in Qt, so handling one does not cover the other.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("Save Complete Engine, Return") << "cmdSave" << int(Qt::Key_Return);
    QTest::newRow("Save Complete Engine, keypad Enter") << "cmdSave" << int(Qt::Key_Enter);
    QTest::newRow("Calc HP, Return") << "cmdRun" << int(Qt::Key_Return);
  }
  void enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    // cmdSave stays disabled until the file dialogs are installed, and a disabled button could
    // neither take the focus nor be clicked.
    vm::InstallFileDialogs(fx->program);
    auto w = InFront();
    QVERIFY(w);
    // A run shows the progress window and asks nothing about the results.
    fx->program.config.TunePressuresFlag = 0;
    fx->program.prefs.Prefs[vm::kPrefAskSaveLatestResults] = 0;
    auto* pressed = w->findChild<QPushButton*>(button);
    QVERIFY(pressed && pressed->isEnabled());
    QSignalSpy clicks(pressed, &QPushButton::clicked);
    pressed->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), pressed);
    // The key goes to whichever widget holds the focus, as a real key press would. Keypad Enter
    // carries KeypadModifier, as it does when it comes from a keyboard.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Exactly one click: a key press handled both by the button and by the window would count
    // twice and run the command twice.
    QCOMPARE(clicks.count(), 1);
    if (button == QLatin1String("cmdSave")) {
      QTRY_VERIFY(vm::SaveFileDialogWindow());
      QCOMPARE(vm::SaveFileDialogWindow()->windowTitle(), QStringLiteral("Save an Engine File"));
      vm::CloseSaveFileDialog();
    } else {
      QVERIFY(vm::LoadedResultsWindow());
      vm::CloseResultsWindow();
    }
  }

  void missingTextFileStopsTheStart() {
    // The file is taken away before the window is built. The window is made here and not through
    // Started, because the result of Load is itself under test: it has to be false, with a single
    // message that names the file with a backslash.
    fx->Remove("TEXT/OUTLABEL.TXT");
    vm::MainWindow w(fx->program);
    QVERIFY(!w.Load());
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
    QVERIFY(fx->prompter.shown[0].text.find("TEXT\\OUTLABEL.TXT") != std::string::npos);
  }
};

// Makes the QApplication and runs the private slots in the order they are declared, with init and
// cleanup around each test and once for each row of a _data table. The .moc file is included below
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
