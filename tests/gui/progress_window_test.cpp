/*
 * Drives the real progress window through QtRunHost, the interface a run uses, then reads back
 * what its labels, bars and buttons show. The tests build a host over the same shell, config and
 * tuning members, so a click in the window is checked by looking at flags such as StopRequest and
 * TunePressuresFlag. Where a question may come up, a ScriptedPrompter stands in for the user for
 * as long as its ScopedPrompter lives, handing out queued answers and recording what was asked. It
 * has to be in place before the step that may ask.
 */
#include "sim/live/progress_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/notice_window.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/twips.h"
#include "sim/live/progress_bar_shape.h"
#include "sim/live/qt_run_host.h"
#include "sim/live/tuning_window.h"
#include "state_waits.h"

using namespace vm;

class ProgressWindowTest : public QObject {
  Q_OBJECT

  ShellState shell;
  ConfigData config;
  TuningFlags tuning;
  ParagraphBuffer noticeLines;
  ShownMapView shownMap;
  std::filesystem::path folder;  // the program folder the run's notices come from

  QString LabelText(QWidget& w, const char* name) {
    auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
  }

 private slots:
  // Qt Test calls this before each test function, so flags left by one test don't reach the next.
  // The cancel test also calls it by hand for each row of its table.
  void init() {
    shell = ShellState();
    config = ConfigData();
    tuning = TuningFlags();
    folder.clear();
  }

  void showsTheRunsLabelsAndBars() {
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Load(RunWindow::Progress);
    host.Place(RunWindow::Progress, 4030, 2675);
    host.Show(RunWindow::Progress);
    ProgressWindow& w = host.ProgressScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&w, vm::testing::kStateWaitMs));
    QCOMPARE(w.windowTitle(), QStringLiteral("Calculation Progress"));
    // Of the 2675 twips placed, 405 are not part of the widget's own height, which leaves 2270 to
    // convert to pixels.
    QCOMPARE(w.height(), TwipsY(2675 - 405));

    host.SetCaption(ProgressCaption::Rpm, " 2500 RPM");
    host.SetCaption(ProgressCaption::Point, " 3 of 8");
    host.SetCaption(ProgressCaption::Pass, " 4");
    // The leading spaces are part of the captions: the window has to show the text exactly as the
    // run formats it.
    host.SetCaption(ProgressCaption::VolumetricEff, "  84  91  93");
    QCOMPARE(LabelText(w, "Label8"), QStringLiteral(" 2500 RPM"));
    QCOMPARE(LabelText(w, "Label9"), QStringLiteral(" 3 of 8"));
    QCOMPARE(LabelText(w, "Label10"), QStringLiteral(" 4"));
    QCOMPARE(LabelText(w, "Label11"), QStringLiteral("  84  91  93"));

    // Bars are as wide as the share of the work done.
    struct Case {
      ProgressBar bar;
      const char* name;
      double fraction;
      bool cut;  // at its outline, which is shorter than the bar's full width
    } cases[] = {
        {ProgressBar::AllRpms, "Shape2_1", 2.0 / 8, false},
        {ProgressBar::Pass, "Shape2_0", 0.5, false},
        {ProgressBar::AllRpms, "Shape2_1", 1, false},
        {ProgressBar::Chain, "Shape2_2", 1, true},
    };
    for (const Case& c : cases) {
      // The width is a share of kProgressBarFullWidth: 2 of 8 speeds gives a quarter of it. The
      // AllRpms bar comes up twice, at 0.25 and then at 1, so a later width must replace the
      // earlier one.
      host.SetBarWidth(c.bar, c.fraction * kProgressBarFullWidth);
      auto* bar = w.findChild<ProgressBarShape*>(QString::fromLatin1(c.name));
      QVERIFY(bar);
      // The outline's own edges are rounded apart: a pixel either way.
      const int full = TwipsX(c.fraction * kProgressBarFullWidth);
      QVERIFY(qAbs(bar->BarPixels() - (c.cut ? bar->width() : full)) <= 1);
      // Checks the table itself: the full width may exceed the outline by more than a pixel just
      // in the rows marked as cut, otherwise the check above would compare with the wrong width.
      QCOMPARE(full > bar->width() + 1, c.cut);
    }

    // A chain run shows its frame below.
    host.Place(RunWindow::Progress, 2030, 4625);
    host.SetCaption(ProgressCaption::ChainSpecName1, "Intake Runner Length");
    host.SetCaption(ProgressCaption::ChainValue1, "6.5");
    host.SetCaption(ProgressCaption::ChainIndex1, " 2");
    QCOMPARE(LabelText(w, "Label12_1"), QStringLiteral("Intake Runner Length"));
    QCOMPARE(LabelText(w, "Label13_1"), QStringLiteral("6.5"));
    // The index caption goes to Label13_4, while the value of the same chain entry goes to
    // Label13_1.
    QCOMPARE(LabelText(w, "Label13_4"), QStringLiteral(" 2"));
    auto* frame = w.findChild<QWidget*>(QStringLiteral("Frame1"));
    QVERIFY(frame->geometry().bottom() < w.height());

    // Loading again puts the captions back to their starting text. The reference w is used
    // afterwards, so the host must keep the same window object across a second Load.
    host.Load(RunWindow::Progress);
    QCOMPARE(LabelText(w, "Label8"), QString());
    QCOMPARE(LabelText(w, "Label11"), QStringLiteral("0%"));
  }

  // Outside a chain, Yes stores 1, Cancel stores 2 and No leaves 0. With ChainFlag at 3 there is
  // no Cancel button, and Yes stores 2.
  void cancelAsksAndSetsTheStopRequest() {
    struct Case {
      int chainFlag;
      Answer answer;
      int stop;
    } cases[] = {
        {0, Answer::Yes, 1}, {0, Answer::Cancel, 2}, {0, Answer::No, 0},
        {3, Answer::Yes, 2}, {3, Answer::No, 0},
    };
    for (const Case& c : cases) {
      // Clears the StopRequest of the row before: the second row ends with 2, and the third
      // expects 0. ChainFlag has to be set after this, since the whole shell is replaced.
      init();
      shell.ChainFlag = c.chainFlag;
      QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
      host.Show(RunWindow::Progress);
      ScriptedPrompter prompter;
      ScopedPrompter scoped(prompter);
      // The answer is queued before the click because click() runs the handler at once, and the
      // question is asked inside it.
      prompter.answers.push_back(c.answer);
      host.ProgressScreen().findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
      QCOMPARE(shell.StopRequest, c.stop);
      QCOMPARE(prompter.shown.size(), std::size_t(1));
      const Message& m = prompter.shown[0];
      QCOMPARE(QString::fromStdString(m.title), QStringLiteral("Stop Calculations ?"));
      if (c.chainFlag == 0) {
        QCOMPARE(m.buttons, Buttons::YesNoCancel);
        // Searching backwards from position 0 can match just at the start, so this tests the
        // opening of the message and leaves the rest of the text open.
        QVERIFY(m.text.rfind("Do you want to stop execution now and display test results "
                             "which have been completed ?\r\r",
                             0) == 0);
      } else {
        QCOMPARE(m.buttons, Buttons::YesNo);
        QCOMPARE(m.defaultButton, 2);
      }
    }
  }

  // With TunePressuresFlag nonzero, pressing the first button neither asks nor touches
  // StopRequest, which is why no answer is queued.
  void doesNothingWhileTheTuningWindowIsLive() {
    config.TunePressuresFlag = 1;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Progress);
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    host.ProgressScreen().PressCommand1(0);
    QVERIFY(prompter.shown.empty());
    QCOMPARE(shell.StopRequest, 0);
  }

  void leavingForAnotherWindowAsks() {
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    ProgressWindow& w = host.ProgressScreen();
    host.Show(RunWindow::Progress);
    w.activateWindow();
    // The question comes from losing the activation, so the window must really have it before
    // another one takes it.
    QVERIFY(QTest::qWaitForWindowActive(&w, vm::testing::kStateWaitMs));
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    prompter.answers.push_back(Answer::No);

    // A window the run opens does not count.
    QWidget notice;
    // The mark has to be set before the notice is shown and activated, so that it is there when
    // the progress window loses the activation.
    MarkOpenedByRun(&notice);
    notice.show();
    notice.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&notice, vm::testing::kStateWaitMs));
    // A question that must not come can't be waited for, so the event loop gets a short time in
    // which a late one would show up.
    QTest::qWait(20);
    QVERIFY(prompter.shown.empty());

    // Takes the activation back, so that the unmarked window below causes a fresh loss of it.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w, vm::testing::kStateWaitMs));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other, vm::testing::kStateWaitMs));
    QTRY_COMPARE(prompter.shown.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(prompter.shown[0].title),
             QStringLiteral("Stop Calculations ?"));
    QCOMPARE(shell.StopRequest, 0);
  }

  void runNoticeStandsBesideTheProgressWindow() {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("OLDTEXT"));
    QFile lifter(dir.filePath(QStringLiteral("OLDTEXT/LIFTER.TXT")));
    QVERIFY(lifter.open(QIODevice::WriteOnly));
    lifter.write(
        "Lifter Pump-Up\r\nx\r\nHydraulic lifters may pump up.\r\n"
        "\"Pump-up is expected near\"\r\n\" RPM.\"\r\n"
        "a\r\nb\r\nc\r\nd\r\ne\r\n");
    // Closing writes out the buffered text before the notice reads the file.
    lifter.close();
    folder = dir.path().toStdString();

    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    ProgressWindow& w = host.ProgressScreen();
    host.Show(RunWindow::Progress);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w, vm::testing::kStateWaitMs));
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    // The value is set between the two quoted pieces of the file: "Pump-up is expected near", "
    // 6500" and " RPM." join into one sentence, with the spaces coming from the pieces themselves.
    host.OpenNotice(34, " 6500");
    QCOMPARE(shell.NoticeCode, 34);
    NoticeWindow* notice = nullptr;
    // The notice is looked up among the application's top-level windows, and hidden ones are
    // passed over.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<NoticeWindow*>(top); n && n->isVisible()) notice = n;
    QVERIFY(notice);
    QVERIFY(
        notice->Label1()->text().contains(QStringLiteral("Pump-up is expected near 6500 RPM.")));
    notice->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(notice, vm::testing::kStateWaitMs));
    QTest::qWait(20);
    QVERIFY(prompter.shown.empty());
    notice->close();
  }

  void mapButtonNarrowsCancel() {
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    // The window must be shown first, since Qt reports a child as visible just when its parents
    // are visible too.
    host.Show(RunWindow::Progress);
    ProgressWindow& w = host.ProgressScreen();
    auto* cancel = w.findChild<QPushButton*>(QStringLiteral("Command1_0"));
    auto* map = w.findChild<QPushButton*>(QStringLiteral("Command1_1"));
    QVERIFY(!map->isVisible());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel Calculations"));
    host.SetMapButtonVisible(true);
    QVERIFY(map->isVisible());
    // Showing the map button does not enable it. Cancel gives up room for it, with a shorter text
    // and a width of 960 twips, give or take a pixel of rounding.
    QVERIFY(!map->isEnabled());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(qAbs(cancel->width() - TwipsX(960)) <= 1);
  }

  void tuningButtonSwapsTheLiveWindow() {
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Progress);
    auto* button = host.ProgressScreen().findChild<QPushButton*>(QStringLiteral("Command2"));
    button->click();
    QVERIFY(host.IsVisible(RunWindow::Tuning));
    // Opening the tuning window from the button sets the flag to -1, and going back to the normal
    // screen returns it to 0. The progress window stays visible throughout.
    QCOMPARE(config.TunePressuresFlag, -1);
    QVERIFY(host.IsVisible(RunWindow::Progress));

    host.TuningScreen().PressNormalScreen();
    QCOMPARE(config.TunePressuresFlag, 0);
    QVERIFY(!host.IsVisible(RunWindow::Tuning));
    QVERIFY(host.IsVisible(RunWindow::Progress));

    host.SetTuningButtonEnabled(false);
    QVERIFY(!button->isEnabled());
  }
};

// Supplies a main() that creates the application and runs the slots. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"
