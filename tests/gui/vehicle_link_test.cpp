// "Calc HP" with a vehicle program linked: a stand-in program, copied under
// the program's file name into its folder, reads the engine curve the run
// left there and answers with its result file, which the results window
// sums up in its three labels and shows in full on a click.
#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/main_window.h"
#include "gui_test_support.h"
#include "platform/number_forms.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"
#include "prefs/vehicle_summary.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "settings/preferences.h"
#include "started_main_window.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

int LineCount(const fs::path& file) {
  const std::optional<std::string> bytes = vm::ReadFileBytes(file);
  if (!bytes) return -1;
  int lines = 0;
  for (std::size_t at = bytes->find("\r\n"); at != std::string::npos;
       at = bytes->find("\r\n", at + 2))
    ++lines;
  return lines;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

class VehicleLinkTest : public QObject {
  Q_OBJECT

  std::unique_ptr<vm::testing::ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

 private slots:
  void init() {
    fx_ = std::make_unique<vm::testing::ProgramFolderFixture>();
    fx_->program.vehicleLink = {};
  }
  void cleanup() {
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main_.reset();
    fx_.reset();
  }

  void calcHpShowsWhatTheLinkedProgramWroteBack_data() {
    QTest::addColumn<int>("autoLink");
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("curveLines");
    QTest::newRow("drag racing") << 1 << "DVK32.EXE"
                                 << "DVK"
                                 << "ET" << 66;
    QTest::newRow("fuel economy") << 6 << "MileonX.EXE"
                                  << "M.L."
                                  << "MPG" << 81;
  }
  void calcHpShowsWhatTheLinkedProgramWroteBack() {
    QFETCH(int, autoLink);
    QFETCH(QString, programFile);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(int, curveLines);

    QTemporaryDir programDir;
    const fs::path folder = programDir.path().toStdString();
    const fs::path program = folder / programFile.toStdString();
    fs::copy_file(VELMORA_VEHICLE_STUB, program);
    fs::permissions(program, fs::perms::owner_all);
    // What an earlier link left behind is not taken for this run's answer.
    WriteFile(folder / "engcurve.qrv", "VMP\r\n");
    WriteFile(folder / "CircOutF.txt", "99.999\r\n");

    main_ = vm::testing::StartedMainWindow(fx_->program);
    QVERIFY(main_);
    fx_->program.prefs.Prefs[vm::kPrefAutoLinkProgram] = autoLink;
    fx_->program.config.VehicleProgramFolders[static_cast<std::size_t>(autoLink - 1)] =
        folder.string() + "/";
    vm::CalcHp(*main_);
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QVERIFY2(fx_->prompter.shown.empty(),
             fx_->prompter.shown.empty() ? "" : fx_->prompter.shown.front().text.c_str());

    QCOMPARE(LineCount(folder / "engcurve.qrv"), curveLines);
    const std::optional<std::string> answer = vm::ReadFileBytes(folder / "CircOutF.txt");
    QVERIFY(answer);
    const std::string headline = answer->substr(0, answer->find("\r\n"));
    // The stand-in worked its headline out of the curve's peak power.
    QVERIFY2(vm::LeadingNumber(headline) > 0 && headline != "99.999", headline.c_str());

    QCOMPARE(window->Label1(10)->text(), label + QStringLiteral("\nNew\nLast"));
    QCOMPARE(window->Label1(11)->text(),
             caption + QLatin1Char('\n') + vm::ToQ(headline) + QLatin1Char('\n'));
    QVERIFY(window->Label1(11)->isVisible());
    QCOMPARE(window->Label1(12)->text(), QString());  // nothing to improve on yet
    QVERIFY(window->Action("mnuClose")->isEnabled());
    // The program's label is a narrow column beside the other two, as
    // wide as the improvement's.
    QVERIFY(qAbs(window->Label1(10)->width() - window->Label1(12)->width()) <= 1);
    QVERIFY(window->Label1(11)->x() >= window->Label1(10)->geometry().right());

    QTest::mouseClick(window->Label1(10), Qt::LeftButton);
    QCOMPARE(fx_->prompter.shown.size(), std::size_t{1});
    const std::string& summary = fx_->prompter.shown[0].text;
    QVERIFY(summary.starts_with("Summary of Results from Vehicle Program:\r\r"));
    // Started with the switches of a link after a run, the curve of the
    // right length in hand.
    QVERIFY2(summary.find("STUB /E /M\r") != std::string::npos, summary.c_str());
    QVERIFY2(summary.find("Errors:  None reported.\r") != std::string::npos, summary.c_str());
  }
};

QTEST_MAIN(VehicleLinkTest)
#include "vehicle_link_test.moc"
