/*
 * Builds a program folder from three shipped files, loads its engine and name tables, and writes
 * results into the shared state by hand, without running a simulation. Each fill erases the old
 * results, begins new ones, writes cells and counts, and then sets the shell's flags to current,
 * new results. ShowOnGrid comes after a fill, as it draws from that same state through Context().
 */
#include "support/shown_results_fixture.h"

#include <filesystem>

#include "engine/name_tables.h"
#include "filelib/open_engine_file.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "results/results_display.h"
#include "results/results_grid_fill.h"
#include "saving/program_folder_seed.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/result_rows.h"

namespace vm::testing {
namespace fs = std::filesystem;

ShownResultsTest::ShownResultsTest() {
  for (const char* file : {"CURENGPR.QRV", "TEXT/OUTLABEL.TXT", "TEXT/CYCNAMES.TXT"}) {
    home.Write(file, *ReadFileBytes(ShippedDataDir() / file));
  }
  CreateWorkFolders(home.path());
  FileLibraryContext file{engine, shell, prefs, fileHooks, programFolder};
  EXPECT_TRUE(LoadCurrentEngine(file));
  EXPECT_TRUE(ReadNameFiles(programFolder, names));
  // A fixed clock keeps text that carries the date or time the same on every run.
  hooks.Now = [] { return Thursday(); };
}

// std::tm counts years from 1900 and months from 0, so 106 and 3 mean April 2006; the weekday is
// set by hand, as nothing here derives it.
std::tm ShownResultsTest::Thursday() {
  std::tm t{};
  t.tm_year = 106;
  t.tm_mon = 3;
  t.tm_mday = 20;
  t.tm_wday = 4;
  t.tm_hour = 14;
  t.tm_min = 5;
  return t;
}

void ShownResultsTest::FillNinePointRun() {
  RunResults& r = *results;
  EraseResults(r);
  BeginNewResults(view);
  const double torque[] = {355, 372, 388, 401, 405, 398, 380, 356, 327};
  for (int p = 1; p <= 9; ++p) {
    const int rpm = 2000 + 500 * p;
    const double t = torque[p - 1];
    SetResultCell(r, p, row::RpmRow, std::to_string(rpm));
    SetResultCell(r, p, row::TorqueRow, FormatWithDecimals(t, 1));
    // Horsepower from torque in lb-ft: at point 1, 355 * 2500 / 5252 gives "169.0".
    SetResultCell(r, p, row::PowerRow, FormatWithDecimals(t * rpm / 5252, 1));
    SetResultCell(r, p, row::ExhaustBackPressureRow, FormatWithDecimals(0.5 * p, 2));
    SetResultCell(r, p, row::IntakeVacuumRow, FormatWithDecimals(0.2 * p, 2));
    SetResultCell(r, p, row::MixtureQualityRow, "95.0");
    // Integer division drops the fraction: 2500 * 7 / 12 gives 1458.
    SetResultCell(r, p, row::PistonSpeedRow, std::to_string(rpm * 7 / 12));
    SetResultCell(r, p, row::ValveTossRow, "None");
    SetResultCell(r, p, row::KnockIndexRow, "0.8");
    SetResultCell(r, p, row::InjectorDutyRow, "");
    SetResultCell(r, p, row::CalcErrorRow, "0");
  }
  for (int i = 0; i < kSpecialCalcLineCount; ++i) {
    SetSpecialCalcLine(r, i, "Special line " + std::to_string(i));
  }
  r.RpmPointCount = 9;
  r.ResultRowCount = 50;
  shell.ChainFlag = 0;
  shell.ResultsState = kResultsCurrent;
  shell.NewResultsFlag = 1;
  shell.TestTitle = "Test Results [Untitled]";
  CycleDataFile cycles;
  ASSERT_TRUE(cycles.Create(CycleDataPath(programFolder)));
  CycleRecord record{};
  for (int i = 0; i < 9; ++i) record[static_cast<std::size_t>(i)] = 2500.0f + 500 * i;
  cycles.Write(1, record);
  // Overwrites the whole record, so none of the RPM values written as record 1 carry over into the
  // second one.
  record.fill(1.5f);
  cycles.Write(CycleRecordNumber(8, 179), record);
  cycles.Close();
}

void ShownResultsTest::FillChainRun(int conditions, int points) {
  RunResults& r = *results;
  EraseResults(r);
  BeginNewResults(view);
  for (int p = 1; p <= points; ++p) SetResultCell(r, p, 0, std::to_string(3000 + 1000 * (p - 1)));
  for (int k = 1; k <= conditions; ++k) {
    // Each condition takes three rows, a heading, torque and power: condition 1 has rows 1 to 3,
    // condition 2 rows 4 to 6. Row 0 holds the RPM, hence the count of 3 * conditions + 1 below.
    const int first = 3 * (k - 1) + 1;
    r.ResultRowTitles[first] = "Chain # " + SignedText(k);
    r.ResultRowTitles[first + 1] = "SPK=" + std::to_string(28 + 2 * k) + "    Tq";
    r.ResultRowTitles[first + 2] = std::string(10, ' ') + "    HP";
    for (int p = 1; p <= points; ++p) {
      // Values differ by condition and point, so a misplaced cell shows: condition 2, point 3 has
      // torque 323 and power 270.
      SetResultCell(r, p, first + 1, std::to_string(300 + 10 * k + p));
      SetResultCell(r, p, first + 2, std::to_string(200 + 20 * k + 10 * p));
    }
  }
  r.RpmPointCount = static_cast<int16_t>(points);
  r.ResultRowCount = static_cast<int16_t>(3 * conditions + 1);
  shell.ChainFlag = conditions + 1;
  shell.ResultsState = kResultsCurrent;
  shell.NewResultsFlag = 1;
}

void ShownResultsTest::ShowOnGrid() { FillResultsGrid(Context()); }

}  // namespace vm::testing
