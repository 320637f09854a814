#pragma once
// Saved tests on disk for the graph loader's and the export's tests: a
// results file of any number of evenly spaced RPM points with 40 rows whose
// values tell their row and point, its cycle data whose values tell their
// record, and its engine specs.
#include <string>

#include "platform/number_forms.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {

inline constexpr int kSavedTestRows = 40;

// Value of row r at RPM point k (1-based) of a saved test.
inline double SavedValue(int row, int k) { return row * 1000.0 + k; }
// Field f of step s of RPM point r in a written cycle-data file.
inline float CycleValue(int f, int r, int s) {
  if (f == 1) return 4.0f * s;
  if (f == 0) return 100.0f + s;
  return static_cast<float>(f * 1000 + r * 10) + s / 1000.0f;
}

// A cycle-data file of `points` RPM points, each of the 180 steps.
inline void WriteCycleFile(const std::filesystem::path& path, int points) {
  CycleDataFile file;
  ASSERT_TRUE(file.Create(path));
  CycleRecord record{};
  file.Write(1, record);
  for (int r = 0; r < points; ++r) {
    for (int s = 0; s < kRecordedStepsPerCycle; ++s) {
      for (int f = 0; f < kCycleRecordFields; ++f) {
        record[static_cast<std::size_t>(f)] = CycleValue(f, r, s);
      }
      file.Write(CycleRecordNumber(r, s), record);
    }
  }
}

class SavedTestsTest : public ShownResultsTest {
 protected:
  // The results file of `points` RPM points from `first` in steps of
  // `step`; row 37 holds "IN & EX", "IN", "EX" and "none" in turn.
  static std::string TestFileText(int points, int first, int step,
                                  const std::string& signature = "VMPRO-QRV-DAT*3.30") {
    std::string text = signature + "\r\n" + SignedText(kSavedTestRows) + " \r\n" +
                       SignedText(points) + " \r\n" + SignedText(first) + " \r\n" +
                       SignedText(points > 1 ? first + step : 0) + " \r\nsaved for graphs\r\n";
    const char* words[] = {"IN & EX", "In", "Ex", "none"};
    for (int r = 0; r <= kSavedTestRows; ++r) {
      text +=
          (r == 0 ? std::string("Engine RPM") : "Row " + std::to_string(r) + ", units") + "\r\n";
      for (int k = 1; k <= points; ++k) {
        if (r == 0) {
          text += std::to_string(first + (k - 1) * step);
        } else if (r == 37) {
          text += words[(k - 1) % 4];
        } else {
          text += PlainText(SavedValue(r, k));
        }
        text += "\r\n";
      }
    }
    return text + "-99999\r\n";
  }
  // A whole saved test: `path` without extension below the program folder.
  void SaveTest(const std::string& path, int points, int first = 2000, int step = 500) {
    home.Write(path + ".DAT", TestFileText(points, first, step));
    WriteCycleFile(home.path() / (path + ".PLT"), points);
    home.Write(path + ".SPC", home.Read("CURENGPR.QRV"));
  }
};

}  // namespace vm::testing
