/*
 * Opens notice windows from text files in a temporary program folder and checks what they show,
 * how tall they are and what closes them. A test loads a window by notice code, and the loader
 * takes the caller's paragraph lines, the shell state and the folder from the fixture. Each window
 * is held in a QPointer, which turns null when the window is destroyed, so closing shows as
 * `!notice`. That is mostly awaited with QTRY_VERIFY, since the destruction may need a turn of the
 * event loop. Tests of activation use real windows, call the notice's handler directly, or emit
 * the application's focus signal.
 */
#include "app/notice_window.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "engine/shell_state.h"
#include "gui_test_support.h"
#include "platform/text_file.h"
#include "platform/twips.h"
#include "saving/save_file.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

// QtTest runs init, one test slot and cleanup in turn, so paragraph lines, shell flags and
// recorded prompts belong to one test only.
class NoticeWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;

  // Replaces a notice file's bytes before the window is loaded. A failed QVERIFY in here returns
  // from this helper only: the test is marked failed, yet its slot runs on.
  void WriteNotice(const char* name, const std::string& bytes) {
    QVERIFY(vm::SaveFileAtomic(fx->Path() / "OLDTEXT" / name, bytes));
  }

 private slots:
  void init() { fx = std::make_unique<ProgramFolderFixture>(); }
  void cleanup() { fx.reset(); }

  void startupWarningShowsTheShippedText() {
    QPointer<vm::NoticeWindow> notice =
        vm::NoticeWindow::Load(vm::kNoticeStartupWarning, fx->program.paragraphLines,
                               fx->program.shell, fx->program.folder);
    QVERIFY(notice);
    notice->show();
    QCOMPARE(notice->windowTitle(),
             QStringLiteral("Please Read:  About the Results of This Program"));
    const QString text = notice->Label1()->text();
    QVERIFY(text.startsWith(QStringLiteral("Velmora Pro predicts the performance of an engine")));
    QVERIFY(!text.contains(QStringLiteral("Start-up notice")));  // item 1 is never shown
    // Sixteen line breaks make seventeen lines of text.
    QCOMPARE(text.count(QLatin1Char('\n')), 16);
    QVERIFY(notice->Command1()->isVisible());
    QCOMPARE(notice->Command1()->text(),
             QStringLiteral("OK         (click here or simply press <space bar>)"));
    // Eighteen items of at least 160 twips each, the button below them, and
    // every line of the text above the button.
    const int h = 18 * std::max(vm::TwipsY(160), notice->fontMetrics().lineSpacing());
    // Sizes are in twips, 1440 to the inch. The button starts 240 below the items.
    QCOMPARE(notice->Command1()->y(), h + vm::TwipsY(240));
    // The 645 is the room every notice has beyond its items, and the 540 is added for the button
    // row. The notice without a button, further down, has the 645 alone.
    QCOMPARE(notice->height(), h + vm::TwipsY(645 + 540));
    QVERIFY(notice->Label1()->y() + 16 * notice->fontMetrics().lineSpacing() <
            notice->Command1()->y());
    // Set by hand so that the 0 read after the click can only come from the notice closing.
    fx->program.shell.AnalysisNoticePending = 1;
    QTest::mouseClick(notice->Command1(), Qt::LeftButton);
    QTRY_VERIFY(!notice);
    QCOMPARE(fx->program.shell.AnalysisNoticePending, 0);
  }

  // Load gives null when the file is gone and prompts with the file's name. The prompt count is
  // checked after each of two loads, so a repeated prompt would show as 2.
  void aMissingNoticeFileIsNamedOnceAndNothingOpens() {
    fx->Remove("OLDTEXT/LIFTER.TXT");
    fx->program.paragraphLines[0] = " 6500";
    QVERIFY(!vm::NoticeWindow::Load(vm::kNoticeLifterPumpUp, fx->program.paragraphLines,
                                    fx->program.shell, fx->program.folder));
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
    QVERIFY(
        QString::fromStdString(fx->prompter.shown[0].text).contains(QStringLiteral("LIFTER.TXT")));
    // This load fails like the first but adds no prompt.
    QVERIFY(!vm::NoticeWindow::Load(vm::kNoticeLifterPumpUp, fx->program.paragraphLines,
                                    fx->program.shell, fx->program.folder));
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
  }

  void escapePressesOk() {
    QPointer<vm::NoticeWindow> notice =
        vm::NoticeWindow::Load(vm::kNoticeStartupWarning, fx->program.paragraphLines,
                               fx->program.shell, fx->program.folder);
    QVERIFY(notice);
    notice->show();
    // The key goes to the window itself, not to the button, so it must work wherever the focus is.
    QTest::keyClick(notice, Qt::Key_Escape);
    QTRY_VERIFY(!notice);
  }

  // This notice code gives a window whose button is hidden and disabled, so neither a click nor
  // Esc can end it.
  void noticeBesideAQuestionHasNoOkButton() {
    WriteNotice("LIFTER.TXT", "Lifter Pump-Up\r\nx\r\nLine one\r\n");
    QPointer<vm::NoticeWindow> notice = vm::NoticeWindow::Load(
        vm::kNoticeLifterPumpUp, fx->program.paragraphLines, fx->program.shell, fx->program.folder);
    QVERIFY(notice);
    notice->show();
    QVERIFY(!notice->Command1()->isVisible());
    QVERIFY(!notice->Command1()->isEnabled());
    // Nine item heights are expected although the file written above has three lines: the height
    // does not follow the number of lines in the file.
    QCOMPARE(notice->height(),
             9 * std::max(vm::TwipsY(160), notice->fontMetrics().lineSpacing()) + vm::TwipsY(645));
    QTest::keyClick(notice, Qt::Key_Escape);
    // Visibility is checked along with the pointer, because a closed window may still exist until
    // its deletion is handled.
    QVERIFY(notice && notice->isVisible());
    // Nothing the user could press closes this notice, so the test destroys it. The QPointer
    // clears itself.
    delete notice.data();
  }

  // The input check's four-valve notes come just before the run's windows
  // take the activation: they stay until the user closes them, which they
  // report, and only then.
  void theChecksNoteStaysUntilTheUserClosesIt_data() {
    // Two notice codes by two ways of closing give four runs, each with a row name such as "code,
    // Esc".
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("how");
    for (int code : {vm::kNoticeFourValveIntake, vm::kNoticeFourValveExhaust}) {
      for (const char* how : {"OK", "Esc"})
        QTest::addRow("%d, %s", code, how) << code << QString::fromLatin1(how);
    }
  }
  void theChecksNoteStaysUntilTheUserClosesIt() {
    QFETCH(int, code);
    QFETCH(QString, how);
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, vm::testing::kStateWaitMs));
    QPointer<vm::NoticeWindow> notice = vm::NoticeWindow::Load(
        code, fx->program.paragraphLines, fx->program.shell, fx->program.folder, &main);
    QVERIFY(notice);
    int closed = 0;
    // Counting the signal, rather than noting it, also catches a close reported twice.
    connect(notice, &vm::NoticeWindow::closedByUser, this, [&closed] { ++closed; });
    notice->show();
    notice->activateWindow();
    QVERIFY(vm::testing::WaitActive(notice));
    QVERIFY(notice->Command1()->isVisible());
    QVERIFY(notice->Command1()->isEnabled());
    // The run's window takes the activation; the note stays.
    QWidget progress;
    progress.show();
    progress.activateWindow();
    QVERIFY(vm::testing::WaitActive(&progress));
    QVERIFY(notice);
    // The handler is called directly as well, so the rule is tested whether or not the platform's
    // focus signal has reached the notice by now.
    notice->OtherWindowActivated(&progress);
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(closed, 0);
    if (how == QLatin1String("OK")) {
      QTest::mouseClick(notice->Command1(), Qt::LeftButton);
    } else {
      QTest::keyClick(notice, Qt::Key_Escape);
    }
    QTRY_VERIFY(!notice);
    QCOMPARE(closed, 1);
  }

  // close() called from code destroys the window as a user's close does, but must leave
  // closedByUser unsent, or a listener would take it for the user's choice.
  void theProgramTakingTheNoteAwayIsNotTheUserClosingIt() {
    QPointer<vm::NoticeWindow> notice =
        vm::NoticeWindow::Load(vm::kNoticeFourValveIntake, fx->program.paragraphLines,
                               fx->program.shell, fx->program.folder);
    QVERIFY(notice);
    int closed = 0;
    connect(notice, &vm::NoticeWindow::closedByUser, this, [&closed] { ++closed; });
    notice->show();
    notice->close();
    QTRY_VERIFY(!notice);
    QCOMPARE(closed, 0);
  }

  // Calls the handler with each kind of window in turn. The three calls that must be ignored come
  // first, since the plain widget at the end destroys the notice.
  void anotherWindowClosesItButAMessageBoxDoesNot() {
    QPointer<vm::NoticeWindow> notice =
        vm::NoticeWindow::Load(vm::kNoticeStartupWarning, fx->program.paragraphLines,
                               fx->program.shell, fx->program.folder);
    QVERIFY(notice);
    notice->show();
    QMessageBox box;
    notice->OtherWindowActivated(&box);
    // Qt reports a null focus window when no window of the application has the focus, as when the
    // user turns to another program.
    notice->OtherWindowActivated(nullptr);
    notice->OtherWindowActivated(notice);
    QVERIFY(notice && notice->isVisible());
    QWidget other;
    notice->OtherWindowActivated(&other);
    QTRY_VERIFY(!notice);
  }

  void activatingAnotherWindowClosesIt() {
    QPointer<vm::NoticeWindow> notice =
        vm::NoticeWindow::Load(vm::kNoticeStartupWarning, fx->program.paragraphLines,
                               fx->program.shell, fx->program.folder);
    QVERIFY(notice);
    notice->show();
    // The notice must hold the activation first, or the other window's gain would not be a turn
    // away from it.
    QVERIFY(QTest::qWaitForWindowActive(notice, vm::testing::kStateWaitMs));
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!notice);
  }

  void aWindowActivatedBeforeTheNoticeIsOnScreenDoesNotCloseIt() {
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, vm::testing::kStateWaitMs));
    QPointer<vm::NoticeWindow> notice =
        vm::NoticeWindow::Load(vm::kNoticeStartupWarning, fx->program.paragraphLines,
                               fx->program.shell, fx->program.folder, &main);
    QVERIFY(notice);
    // The window it opens over gains the focus late, as a busy window
    // manager hands it, before the notice is even mapped.
    QCoreApplication::processEvents();
    // Emitted by hand, so the late focus change comes at this exact point under any window
    // manager.
    emit qApp->focusWindowChanged(main.windowHandle());
    QCoreApplication::processEvents();
    QVERIFY(notice);
    // Once the notice is on the screen, another window taking the focus is
    // the user turning away from it.
    notice->show();
    QVERIFY(QTest::qWaitForWindowExposed(notice, vm::testing::kStateWaitMs));
    emit qApp->focusWindowChanged(main.windowHandle());
    QTRY_VERIFY(!notice);
  }

  void theNoticeStandsAcrossTheMiddleOfItsWindowWithinItsEdges() {
    QWidget main;
    main.setGeometry(20, 60, 640, 560);  // narrower than the screen, to its left
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, vm::testing::kStateWaitMs));
    QPointer<vm::NoticeWindow> notice =
        vm::NoticeWindow::Load(vm::kNoticeStartupWarning, fx->program.paragraphLines,
                               fx->program.shell, fx->program.folder, &main);
    QVERIFY(notice);
    notice->show();
    QVERIFY(QTest::qWaitForWindowExposed(notice, vm::testing::kStateWaitMs));
    // The frame geometry includes the border the window manager adds, so it is the visible edges
    // that are compared.
    const QRect outer = main.frameGeometry();
    // Retried because a window manager may place the window a little after it is exposed.
    QTRY_VERIFY(notice->frameGeometry().right() <= outer.right());
    QVERIFY(notice->frameGeometry().left() >= outer.left());
    const int middle = notice->frameGeometry().center().x();
    // Twenty pixels of play allow for rounding and frames. A main window at x 20, 640 wide and
    // without side borders, has its middle at 339, so 319 to 359 passes.
    QVERIFY2(std::abs(middle - outer.center().x()) <= 20,
             qPrintable(QStringLiteral("%1 %2").arg(middle).arg(outer.center().x())));
    delete notice.data();
  }

  void pumpUpNoticeShowsTheCallersValue() {
    // The title is followed by an item that is not shown. The quoted item keeps its comma and
    // loses its quotes, and the caller's value is put between it and the next item.
    WriteNotice("LIFTER.TXT",
                "Lifter Pump-Up\r\nx\r\nHydraulic lifters\r\n\"pump up, from about\"\r\n"
                " RPM on.\r\nLast\r\n");
    fx->program.paragraphLines[0] = " 6200";
    QPointer<vm::NoticeWindow> notice = vm::NoticeWindow::Load(
        vm::kNoticeLifterPumpUp, fx->program.paragraphLines, fx->program.shell, fx->program.folder);
    QVERIFY(notice);
    // Sections count from 0, so this is the second line shown. The blank before 6200 comes from
    // the caller's " 6200", while the one before RPM in the file is dropped.
    QCOMPARE(notice->Label1()->text().section(QLatin1Char('\n'), 1, 1),
             QStringLiteral("pump up, from about 6200RPM on."));
    delete notice.data();
  }

  void missingNoticeFileShowsNothing() {
    fx->Remove("OLDTEXT/WARNING.TXT");
    QCOMPARE(vm::NoticeWindow::Load(vm::kNoticeStartupWarning, fx->program.paragraphLines,
                                    fx->program.shell, fx->program.folder),
             nullptr);
    // A code of 99 gives null too, not an empty window.
    QCOMPARE(vm::NoticeWindow::Load(99, fx->program.paragraphLines, fx->program.shell,
                                    fx->program.folder),
             nullptr);
  }
};

// The .moc file is included because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(NoticeWindowTest)
#include "notice_window_test.moc"
