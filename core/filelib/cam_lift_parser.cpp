/*
 * Reads the program's own cam layout line by line and tests the lifts for range. ReadCamLiftFile
 * keeps the current line and degree in one local place, which its fault helper copies out for the
 * caller. The range test runs last, over the whole array, so a file that runs on is told as too
 * long even if it also holds a lift out of range.
 */
#include "filelib/cam_lift_parser.h"

#include <cmath>
#include <string>

#include "platform/number_forms.h"
#include "platform/text_file.h"
#include "filelib/cam_file_kind.h"

namespace vm {

int FirstBadCamLift(const CamDegreeLifts& lifts) {
  for (int k = 1; k <= 360; ++k)
    if (!(std::isfinite(lifts[k]) && lifts[k] >= 0 && lifts[k] <= kMostCamFileLift)) return k;
  return 0;
}

CamFileFault ReadCamLiftFile(const std::filesystem::path& path, CamDegreeLifts& lifts,
                             CamFileFaultPlace* place) {
  CamFileFaultPlace here;
  auto fault = [&](CamFileFault what) {
    if (place) *place = here;
    return what;
  };
  auto reader = TextReader::Open(path);
  if (!reader) return fault(CamFileFault::Unreadable);
  std::string line;
  for (int i = 1; i <= kOwnCamHeaderLines; ++i) {
    // Taken before the read, so a fault names the line that was being read.
    here.line = reader->LineNumber();
    if (!reader->ReadLine(line)) return fault(CamFileFault::Short);
  }
  for (int k = 1; k <= 360; ++k) {
    here = {reader->LineNumber(), k};
    if (!reader->ReadLine(line)) return fault(CamFileFault::Short);
    TextReader items(line);
    double position = 0, lift = 0;
    std::string liftText;
    // The position must read as a number, but it is not compared with k: the order of the lines
    // decides the degree.
    if (!items.ReadNumber(position) || !items.ReadItem(liftText)) return fault(CamFileFault::Short);
    // A text where the lift belongs must not pass for a lift of 0.
    if (liftText.empty() || !ReadsAsNumber(liftText, lift)) return fault(CamFileFault::BadLift);
    lifts[k] = lift;
  }
  for (int at = reader->LineNumber(); reader->ReadLine(line); at = reader->LineNumber()) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    here = {at, 0};
    return fault(CamFileFault::Long);
  }
  if (int k = FirstBadCamLift(lifts); k > 0) {
    here = {kOwnCamHeaderLines + k, k};
    return fault(CamFileFault::BadLift);
  }
  return CamFileFault::None;
}

}  // namespace vm
