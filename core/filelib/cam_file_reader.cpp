/*
 * Reads the lifts of one lobe from the file kinds that DetectCamFileKind tells apart.
 * ReadCamFileLifts sends each kind to its reader: binary files to ReadBinaryCamFile, ramp pairs to
 * ReadRampPair, and the remaining text kinds to ReadDegreeFile. The text readers fill lifts as
 * they go, so after a fault the array may be partly written and must not be used. They do not test
 * the range of a lift; FirstBadCamLift does that.
 */
#include "filelib/cam_file_reader.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "filelib/cam_binary_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// Intake and exhaust lift pairs, one pair per cam degree.
CamFileFault ReadPairs(TextReader& reader, CamDegreeLifts& lifts, int16_t camSideFlag,
                       double scale) {
  for (int k = 1; k <= 360; ++k) {
    double intake = 0, exhaust = 0;
    if (!reader.ReadNumber(intake) || !reader.ReadNumber(exhaust)) return CamFileFault::Short;
    // The scale brings the lifts to inches: with 25.4, a lift of 10.16 mm becomes 0.4.
    lifts[k] = (camSideFlag == 0 ? intake : exhaust) / scale;
  }
  return CamFileFault::None;
}

CamFileFault ReadDegreeFile(const fs::path& path, const std::string& kind,
                            CamDegreeLifts& lifts, int16_t camSideFlag) {
  auto reader = TextReader::Open(path);
  if (!reader) return CamFileFault::Unreadable;
  std::string item;
  if (kind == "D") {
    // An 18-item header that says nothing the simulation needs.
    if (!reader->ReadItem(item)) return CamFileFault::Short;
    // Counting the item already read, 18 items are skipped when the first is 1.006 and 15
    // otherwise.
    int more = LeadingNumber(item) == 1.006 ? 17 : 14;
    for (int i = 0; i < more; ++i)
      if (!reader->ReadItem(item)) return CamFileFault::Short;
    return ReadPairs(*reader, lifts, camSideFlag, 1);
  }
  if (kind == "DD") {
    if (!reader->ReadLine(item)) return CamFileFault::Short;
    return ReadPairs(*reader, lifts, camSideFlag, 25.4);
  }
  // The other kinds have no header here; values after the 360th are never read.
  for (int k = 1; k <= 360; ++k)
    if (!reader->ReadNumber(lifts[k])) return CamFileFault::Short;
  return CamFileFault::None;
}

// A ramp pair: the .OPN file runs from the nose down the opening ramp, the
// .CLS file from the nose down the closing ramp, one value per cam degree.
CamFileFault ReadRampPair(const fs::path& path, const CamFileDetection& detection,
                          CamDegreeLifts& lifts, fs::path& failed) {
  // The user may name either file of the pair, so a .CLS name leads back to its .OPN partner.
  fs::path openFile = SameIgnoringCase(detection.Extension, "CLS")
                          ? ResolvePath(detection.BaseName + ".OPN", detection.Folder)
                          : path;
  fs::path closeFile = ResolvePath(detection.BaseName + ".CLS", detection.Folder);
  // Set before the file is opened, so that a fault from here on names the right file; it moves on
  // to the .CLS file below.
  failed = openFile;
  auto opening = TextReader::Open(openFile);
  if (!opening) return CamFileFault::Unreadable;
  std::vector<double> ramp;
  double value = 0;
  while (ramp.size() < 151 && opening->ReadNumber(value)) ramp.push_back(value);
  // At most 151 values are kept, so last is 150 or less and the loop below always reaches k ==
  // last, where the closing file is opened before any later degree reads from it.
  const int last = static_cast<int>(ramp.size()) - 1;  // the opening ramp's foot
  // Without an opening ramp the pair describes no lobe.
  if (last < 1) return CamFileFault::Short;

  failed = closeFile;
  std::optional<TextReader> closing;
  for (int k = 1; k <= 360; ++k) {
    if (k < last) {
      // The ramp is stored nose first, so it is read backwards to rise towards the nose. With 101
      // values last is 100: degree 1 gets ramp[99], degree 99 gets ramp[1], and degree 100 takes
      // the first value of the .CLS file.
      lifts[k] = ramp[last - k];
    } else if (k == last) {
      closing = TextReader::Open(closeFile);
      if (!closing) return CamFileFault::Unreadable;
      if (!closing->ReadNumber(lifts[k])) return CamFileFault::Short;
    } else if (!closing->ReadNumber(lifts[k])) {
      // Past the end of the closing ramp the lift is 0, so a short .CLS file is no fault once it
      // has given its first value.
      lifts[k] = 0;
    }
  }
  return CamFileFault::None;
}

}  // namespace

CamFileFault ReadCamFileLifts(int16_t camSideFlag, const fs::path& path,
                              const CamFileDetection& detection, CamDegreeLifts& lifts,
                              fs::path& faultPath) {
  faultPath = path;
  if (detection.Kind == "P") return ReadBinaryCamFile(path, lifts, camSideFlag);
  if (detection.Kind == "A") return ReadRampPair(path, detection, lifts, faultPath);
  return ReadDegreeFile(path, detection.Kind, lifts, camSideFlag);
}

}  // namespace vm
