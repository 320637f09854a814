// The results grid after "Calc HP" on the shipped engine: every cell's text
// whole in its column, the columns widening while the run fills them, and a
// picture of the window kept for a person to look at.
#include <QDir>
#include <QTableWidget>
#include <QtTest>
#include <vector>

#include "gui_test_support.h"
#include "platform/twips.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "sim/run/driver/forwarding_cycle_models.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "started_main_window.h"
#include "text_fit_check.h"

using vm::testing::ProgramFolderFixture;

namespace {

// The program's own models, noting the grid's column widths as each RPM
// point begins: what the points before it left.
class WidthWatchingModels : public vm::ForwardingCycleModels {
 public:
  WidthWatchingModels(vm::DuctMeshes& ducts, vm::CalcErrorLog& log,
                      std::vector<std::pair<int, int>>& widths)
      : ForwardingCycleModels(real_), real_(ducts, log), widths_(widths) {}

  void SetUpRpmPoint(vm::RunState& run) override {
    if (vm::ResultsWindow* window = vm::LoadedResultsWindow())
      widths_.emplace_back(window->grdOUT()->columnWidth(0), window->grdOUT()->columnWidth(1));
    ForwardingCycleModels::SetUpRpmPoint(run);
  }

 private:
  vm::RealCycleModels real_;
  std::vector<std::pair<int, int>>& widths_;
};

}  // namespace

class ResultsGridWidthsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  vm::CycleModelsMaker realModels;

 private slots:
  void initTestCase() { realModels = vm::CalcModelsMaker(); }
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    vm::EraseResults(fx->program.results);
    vm::ResultsWindowHooks() = vm::ResultsHooks();
  }
  void cleanup() {
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
    vm::CalcModelsMaker() = realModels;
  }

  void everyCellIsReadableAfterCalcHp() {
    std::vector<std::pair<int, int>> widths;
    vm::CalcModelsMaker() = [&widths](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
      return std::make_unique<WidthWatchingModels>(ducts, log, widths);
    };
    main = vm::testing::StartedMainWindow(fx->program);
    QVERIFY(main);
    vm::CalcHp(*main);
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    const QTableWidget* grid = window->grdOUT();
    QVERIFY(fx->program.results.RpmPointCount >= 2);

    // No text of rows 0 to 49 is cut short, by the rectangles shown.
    const QStringList clipped = vm::testing::ClippedTexts(grid, 50);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    // The value columns are one width, never below the design's.
    for (int c = 2; c < grid->columnCount(); ++c)
      QCOMPARE(grid->columnWidth(c), grid->columnWidth(1));
    QVERIFY(grid->columnWidth(1) >= vm::TwipsX(650));
    QVERIFY(grid->columnWidth(0) >= vm::TwipsX(1400));

    // During the run the columns only grew, and they ended where they stand.
    QVERIFY(widths.size() >= 2);
    for (std::size_t i = 1; i < widths.size(); ++i) {
      QVERIFY(widths[i].first >= widths[i - 1].first);
      QVERIFY(widths[i].second >= widths[i - 1].second);
    }
    QVERIFY(grid->columnWidth(1) >= widths.back().second);

    // The window as a person sees it, kept beside the other test files.
    const QString folder = QDir::temp().filePath(QStringLiteral("velmora-gui-tests"));
    QVERIFY(QDir().mkpath(folder));
    const QString picture = QDir(folder).filePath(QStringLiteral("results-window.png"));
    QVERIFY(window->grab().save(picture));
    qInfo("results window picture: %s", qPrintable(picture));
  }
};

QTEST_MAIN(ResultsGridWidthsTest)
#include "results_grid_widths_test.moc"
