/*
 * Drives the Analysis Options window through its own widgets and checks what it refuses, what it
 * writes to the configuration and which report window it leaves behind. The results and their
 * engine are filled once and shared, while the configuration and the recorded prompts start afresh
 * for each test. The shell state carries over, so a test that makes a report closes it, unloads
 * the notice and clears the pending flag before it ends. Windows are followed through QPointer,
 * which turns null once a closed window has been deleted.
 */
#include "results/analysis_options_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "analysis_results_fixture.h"
#include "app/notice_window.h"
#include "caution_activation.h"
#include "engine/shell_state.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "results/analysis_notice.h"
#include "results/analysis_report_window.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "state_waits.h"
#include "support/test_paths.h"

using namespace vm;

namespace {

// The report window the options window opened, or nothing.
AnalysisReportWindow* ReportWindow() {
  // The options window hands back no pointer to its report, so the application's top-level windows
  // are searched. Hidden ones are passed over.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* report = qobject_cast<AnalysisReportWindow*>(w); report && report->isVisible())
      return report;
  return nullptr;
}

// The report text opens with a line break, so section 0 is empty and the heading is section 1.
QString Heading(AnalysisReportWindow* report) {
  return report->Text1()->toPlainText().section(QLatin1Char('\n'), 1, 1);
}

}  // namespace

class AnalysisOptionsWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { testing::FillStreetV8Results(results, engine_); }
  // Each way of closing the window writes to the configuration, so without a new one the next test
  // would open with the last one's choices.
  void init() {
    config_ = ConfigData{};
    prompter_.shown.clear();
  }

  void opensWithNothingStoredAndRefusesTheRpm() {
    QPointer<AnalysisOptionsWindow> window =
        new AnalysisOptionsWindow(results, engine_, config_, shell_, prefs_, VELMORA_DATA_DIR);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs));
    QCOMPARE(window->windowTitle(), QStringLiteral("Analysis Options"));
    QVERIFY(!window->Check3D1()->isChecked());
    QCOMPARE(window->Text1()->text(), QStringLiteral("0"));
    QCOMPARE(window->Combo1()->currentText(), QStringLiteral("Mild Street"));
    QTest::mouseClick(window->Command1(0), Qt::LeftButton);
    QCOMPARE(static_cast<int>(prompter_.shown.size()), 1);
    QCOMPARE(QString::fromStdString(prompter_.shown[0].text),
             QStringLiteral("You must enter a 'Desired HP Peak RPM' between 1500 and 30000 to "
                            "produce an Analysis Report."));
    QTRY_VERIFY(!AnalysisNoticeWindow());  // shown for the build, taken away again
    QVERIFY(window && window->isVisible());
    // Each lies a tenth outside a limit. A check made on rounded numbers would take them for 1500
    // and 30000 and let them through.
    for (const char* refused : {"1499.9", "30000.1"}) {
      window->Text1()->setText(QString::fromLatin1(refused));
      QTest::mouseClick(window->Command1(0), Qt::LeftButton);
      QVERIFY(window && window->isVisible());
    }
    // One refusal for the initial 0 and one for each of the two values above.
    QCOMPARE(static_cast<int>(prompter_.shown.size()), 3);
    window->close();
    QTRY_VERIFY(window.isNull());
  }

  void makeReportShowsTheReportAndCloses() {
    // Cleared first, so that the 1 found below can only come from making this report.
    shell_.AnalysisNoticePending = 0;
    QPointer<AnalysisOptionsWindow> window =
        new AnalysisOptionsWindow(results, engine_, config_, shell_, prefs_, VELMORA_DATA_DIR);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs));
    // The fraction tells the two uses of the entry apart: the heading repeats 6000.5 as typed,
    // while the configuration holds the whole number 6000.
    window->Text1()->setText(QStringLiteral("6000.5"));
    window->Combo1()->setCurrentIndex(1);
    QTest::mouseClick(window->Command1(0), Qt::LeftButton);
    QVERIFY(prompter_.shown.empty());
    QTRY_VERIFY(window.isNull());
    QCOMPARE(shell_.NoticeCode, kNoticeAnalysisCaution);
    QCOMPARE(shell_.AnalysisNoticePending, 1);
    QTRY_VERIFY(AnalysisNoticeWindow() && AnalysisNoticeWindow()->isVisible());
    QPointer<AnalysisReportWindow> report = ReportWindow();
    QVERIFY(report);
    // Beside the report the caution is the active window.
    QVERIFY(vm::testing::CautionTakesTheActivation(*report));
    QCOMPARE(config_.DesiredPeakRpm, 6000);
    QCOMPARE(config_.ApplicationClass, 1);
    QCOMPARE(Heading(report),
             QStringLiteral(
                 "Analysis Report for Street/Strip Engine with Desired HP Peak at 6000.5 RPM"));
    // Lines indented by four spaces appear in the full report; the short form is recognised below
    // by having none.
    QVERIFY(report->Text1()->toPlainText().contains(QStringLiteral("\n    ")));
    report->close();
    QTRY_VERIFY(report.isNull());
    // The notice outlives the options window, so it is taken down here and not left for the next
    // test to find.
    UnloadAnalysisNotice();
    shell_.AnalysisNoticePending = 0;
  }

  void shortFormAndApplicationReachTheReport() {
    QPointer<AnalysisOptionsWindow> window =
        new AnalysisOptionsWindow(results, engine_, config_, shell_, prefs_, VELMORA_DATA_DIR);
    window->show();
    // The lowest RPM accepted, and 30000 further down is the highest: both limits are themselves
    // allowed.
    window->Text1()->setText(QStringLiteral("1500"));
    window->Check3D1()->setChecked(true);
    window->Combo1()->setCurrentIndex(2);
    QTest::mouseClick(window->Command1(0), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QPointer<AnalysisReportWindow> report = ReportWindow();
    QVERIFY(report);
    QCOMPARE(
        Heading(report),
        QStringLiteral("Analysis Report for Full Race Engine with Desired HP Peak at 1500 RPM"));
    QVERIFY(!report->Text1()->toPlainText().contains(QStringLiteral("\n    ")));
    // The next time the window opens with these choices.
    window = new AnalysisOptionsWindow(results, engine_, config_, shell_, prefs_, VELMORA_DATA_DIR);
    // A new window over the same configuration shows what the first one stored when it made its
    // report.
    QCOMPARE(window->Text1()->text(), QStringLiteral("1500"));
    QVERIFY(window->Check3D1()->isChecked());
    QCOMPARE(window->Combo1()->currentIndex(), 2);
    window->show();
    window->Text1()->setText(QStringLiteral("30000"));
    QTest::mouseClick(window->Command1(0), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(ReportWindow(), report.data());  // the same window, new text
    QVERIFY(Heading(report).endsWith(QStringLiteral("at 30000 RPM")));
    report->close();
    QTRY_VERIFY(report.isNull());
    UnloadAnalysisNotice();
    shell_.AnalysisNoticePending = 0;
  }

  // Leaving by Escape stores the options without the range check that making a report applies. An
  // RPM of 40000 is beyond what a signed 16-bit number holds, so 32767 is kept.
  void escapeKeepsTheOptionsAndHoldsALargeRpm() {
    QPointer<AnalysisOptionsWindow> window =
        new AnalysisOptionsWindow(results, engine_, config_, shell_, prefs_, VELMORA_DATA_DIR);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs));
    window->Text1()->setText(QStringLiteral("40000"));
    window->Check3D1()->setChecked(true);
    window->Combo1()->setCurrentIndex(2);
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(config_.DesiredPeakRpm, 32767);
    QCOMPARE(config_.AnalysisShortForm[0], 1);
    QCOMPARE(config_.ApplicationClass, 2);
  }

  void noStoredApplicationShowsNoneChosen() {
    // An index of -1 is also how a combo box says that nothing is selected, and closing must not
    // turn it into 0, the first application.
    config_.ApplicationClass = -1;
    config_.DesiredPeakRpm = 6500;
    QPointer<AnalysisOptionsWindow> window =
        new AnalysisOptionsWindow(results, engine_, config_, shell_, prefs_, VELMORA_DATA_DIR);
    QCOMPARE(window->Combo1()->currentIndex(), -1);
    QCOMPARE(window->Text1()->text(), QStringLiteral("6500"));
    window->Command1(1)->click();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(config_.ApplicationClass, -1);
  }

  void anotherWindowOfTheProgramClosesIt() {
    QPointer<AnalysisOptionsWindow> window =
        new AnalysisOptionsWindow(results, engine_, config_, shell_, prefs_, VELMORA_DATA_DIR);
    window->show();
    window->activateWindow();
    // The window closes on losing the activation, so it must really have it before the other
    // window takes it.
    QVERIFY(QTest::qWaitForWindowActive(window, vm::testing::kStateWaitMs));
    window->Text1()->setText(QStringLiteral("7000"));
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(config_.DesiredPeakRpm, 7000);
  }

 private:
  RunResults results;
  // The engine the results were run on.
  EngineData engine_;
  // The configuration the window keeps its options in.
  ConfigData config_;
  // The shell state and preferences the window works with.
  ShellState shell_;
  Preferences prefs_;
  ScriptedPrompter prompter_;
  // Declared after the prompter it refers to, so it is destroyed first.
  ScopedPrompter scoped_{prompter_};
};

QTEST_MAIN(AnalysisOptionsWindowTest)
#include "analysis_options_window_test.moc"
