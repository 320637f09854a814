/*
 * Turns 360 tappet lifts, one per cam degree, into a valve-lift table that begins where the valve
 * opens, and measures the lobe's distances from its peak. Both file readers share
 * BuildCamLiftTable: ParseCamLiftFile hands the distances back for the caller to place, while
 * ReadCamFile also turns them into cycle angles. Either one returns before building when the file
 * is at fault, so the caller's lift table then keeps its old contents.
 */
#include "sim/models/valves/cam_lobe_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "filelib/cam_file_error.h"
#include "filelib/cam_file_reader.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/unit_factors.h"
#include "sim/models/checked_int.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

void ShowLongDurationWarning(int16_t camSideFlag, int16_t lifterTypeCode) {
  ShowMessage(std::string("The ") + (camSideFlag == 1 ? "Exhaust" : "Intake") +
              " lobe of this cam file is producing very long durations compared to the "
              "duration at .050'' lift.  This may be due to you specifying " +
              (lifterTypeCode < 4 ? "Hydraulic lifters" : " very low (tight) valve lash") +
              " with a measured cam profile with a high amount of runout." +
              "\r\rUnexpected results are possible!  You should graph the valve lift curves "
              "to check for problems.");
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int NearestInt(double x) { return CheckedWhole(std::floor(x + 0.5)); }

}  // namespace

CamLobeTiming BuildCamLiftTable(const CamDegreeLifts& raw, double rockerRatio, double lash,
                                LiftTable& table, int16_t crankDegreesPerEntry,
                                int16_t camSideFlag, int16_t lifterTypeCode) {
  // Drops entries outside the table, so a very long lobe can go on counting its span without
  // writing past the end.
  auto put = [&table](int i, double v) {
    if (i >= 0 && i <= kLiftTableLast) table[i] = static_cast<float>(v);
  };
  CamDegreeLifts lifts = raw;
  // The first of equal maxima is the peak, the first of equal minima the
  // start of the base circle.
  int maxDeg = 1, minDeg = 1;
  double max = lifts[1], min = lifts[1];
  for (int k = 2; k <= 360; ++k) {
    if (lifts[k] > max) max = lifts[k], maxDeg = k;
    if (lifts[k] < min) min = lifts[k], minDeg = k;
  }
  // No lobe lifts 2 in: a wider range is a file in millimetres.
  if (max - min > 2) {
    for (int k = 1; k <= 360; ++k) lifts[k] /= units::kMmPerInch;
    max /= units::kMmPerInch;
    min /= units::kMmPerInch;
  }
  // Start the profile on the base circle, wherever the file starts.
  std::array<double, 362> profile{};
  // With the base circle starting at degree 300, entry 61 is degree 360 and entry 62 is degree 1.
  // Entry 361 repeats the first, since the two-degree walk below can step from 359 to 361.
  for (int i = 1; i <= 361; ++i) {
    int deg = minDeg + i - 1;
    profile[i] = lifts[deg > 360 ? deg - 360 : deg];
  }
  // The peak's place in the rotated profile: degree 100 with a start at 300 becomes 100 + 360 -
  // 300 + 1 = 161.
  int peakIdx = maxDeg < minDeg ? maxDeg + 360 - minDeg + 1 : maxDeg - minDeg + 1;

  const double lashAtTappet = lash / rockerRatio;
  // The cam turns at half crank speed, so 4 crank degrees per entry is a step of 2 cam degrees.
  const int camStep = static_cast<int>(RoundHalfEven(crankDegreesPerEntry / 2.0));
  // Entries 0 and 1 are kept for the zero and the 0.001 in step, which are written after the walk.
  int index = 2, openIdx = 0;
  double open050 = 0, close050 = 0, prev = 0;
  for (int k = 1; k <= 360; ++k) {
    // Until the valve opens the walk goes degree by degree, so the opening is found to one cam
    // degree even with the wider step.
    if (openIdx != 0 && camStep == 2) ++k;
    double lift = profile[k] - min;
    if (lift < lashAtTappet) {
      // A bump off the base circle that fell back before 0.050 in is
      // measuring noise, not the opening.
      if (open050 == 0 && openIdx != 0) {
        openIdx = 0;
        index = 2;
      }
      continue;
    }
    if (index == 2) openIdx = k;
    // Interpolates back from the current degree to where the lift crossed 0.050 in. With a step of
    // 1, falling from 0.056 to 0.046 at degree 240 gives 240 - 0.004 / 0.010 = 239.6. The opening
    // side below works the same way.
    if (lift < 0.05 && close050 == 0 && open050 != 0)
      close050 = k - camStep * (0.05 - lift) / (prev - lift);
    if (lift > 0.05 && open050 == 0) open050 = k - camStep * (lift - 0.05) / (lift - prev);
    put(index, (lift - lashAtTappet) * rockerRatio);
    ++index;
    prev = lift;
  }
  const int n = index;
  put(n, 0.001 * rockerRatio);
  // Clears whatever the table held before; the intake table may still hold a generated exhaust
  // curve.
  for (int i = n + 1; i <= 360; ++i) put(i, 0);
  put(1, 0.001 * rockerRatio);
  put(0, 0);

  CamLobeTiming timing;
  timing.LobeLift = max - min;
  // Entries 0 to n are n intervals: n = 72 at 4 degrees spans 288.
  int vod = crankDegreesPerEntry * n;
  // A lobe lift of 0.3 in allows 200 - 90 = 110 degrees beyond the 0.050 in duration; from about
  // 0.333 in upwards the allowance stays at 100.
  const double allowance = std::clamp(200 - 300 * timing.LobeLift, 100.0, 200.0);
  // The 0.050 in points are cam degrees, hence the doubling. This only warns: the table and timing
  // are still returned.
  if (vod - allowance > 2 * (close050 - open050) && lashAtTappet < 0.006)
    ShowLongDurationWarning(camSideFlag, lifterTypeCode);
  timing.ValveOpenDuration = static_cast<int16_t>(std::min(vod, 438));
  // Puts the exhaust peak one cam degree later, which adds 2 crank degrees to both opening
  // distances and takes 2 from the closing one.
  if (camSideFlag == 1) ++peakIdx;
  // Counts from one cam degree before the first lift at or above the lash: a peak at 161 and an
  // opening at 90 give 2 x 72 = 144.
  timing.OpenToPeak = static_cast<int16_t>(2 * (peakIdx - openIdx + 1));
  timing.Open050ToPeak = 2 * (peakIdx - open050);
  timing.PeakToClose050 = 2 * (close050 - peakIdx);
  return timing;
}

bool ParseCamLiftFile(const std::filesystem::path& path, double rockerRatio, double lash,
                      LiftTable& valveLiftTable, int16_t crankDegreesPerEntry,
                      int16_t camSideFlag, int16_t lifterTypeCode, CamLobeTiming& timing) {
  CamDegreeLifts lifts{};
  CamFileFaultPlace place;
  if (CamFileFault fault = ReadCamLiftFile(path, lifts, &place); fault != CamFileFault::None) {
    ReportCamFileFault(fault, path, camSideFlag != 1, place);
    return false;
  }
  timing = BuildCamLiftTable(lifts, rockerRatio, lash, valveLiftTable, crankDegreesPerEntry,
                             camSideFlag, lifterTypeCode);
  return true;
}

void ReadCamFile(int16_t camSideFlag, const fs::path& path, double rockerRatio,
                 double lobeCenterline, double lash, LiftTable& valveLiftTable,
                 int16_t crankDegreesPerEntry, const CamFileDetection& detection,
                 int16_t lifterTypeCode, CamFileEvents& events, int16_t& status) {
  events.ValveOpenDuration = 2;
  CamDegreeLifts lifts{};
  fs::path failed;
  CamFileFault fault = ReadCamFileLifts(camSideFlag, path, detection, lifts, failed);
  CamFileFaultPlace place;
  if (fault == CamFileFault::None) {
    // Lifts are checked only after a good read, and a degree above 0 marks the faulty one; it must
    // happen before the table is built from them.
    place.degree = FirstBadCamLift(lifts);
    if (place.degree > 0) fault = CamFileFault::BadLift;
  }
  if (fault != CamFileFault::None) {
    ReportCamFileFault(fault, failed, camSideFlag == 0, place);
    status = kCamFileStatus;
    return;
  }

  CamLobeTiming timing = BuildCamLiftTable(lifts, rockerRatio, lash, valveLiftTable,
                                           crankDegreesPerEntry, camSideFlag, lifterTypeCode);
  const double cl = lobeCenterline;
  events.LobeLift = timing.LobeLift;
  events.ValveOpenDuration = timing.ValveOpenDuration;
  // The intake lobe is timed from the TDC at 360, the exhaust lobe from the
  // BDC at 180.
  events.ValveOpeningAngle =
      ToInt16Checked(NearestInt(cl - timing.OpenToPeak) + (camSideFlag == 0 ? 360 : 180));
  // Distances from the peak become events around the centre: with a centre of 106, 118 to the peak
  // opens 12 before TDC, and 116 after it closes at 222 - 180 = 42 after BDC.
  events.Open050Angle = NearestInt(timing.Open050ToPeak - cl);
  events.Close050Angle = NearestInt(timing.PeakToClose050 + cl) - 180;
  events.ValveClosingAngle =
      static_cast<int16_t>(events.ValveOpeningAngle + events.ValveOpenDuration);
}

}  // namespace vm
