/*
 * Reads measured cam files of several layouts into one lift per cam degree, then has the valve
 * lift table built from them and derives the valve event angles. ReadCamFileLifts picks the reader
 * by the detected kind, and each reader reports trouble as a fault value. ReadCamFile turns a
 * fault into a message and a status and stops before any table is built. A side flag of 0 means
 * the intake lobe throughout.
 */
#include "sim/models/cam_file_reader.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// Compares without regard to case. The casts keep toupper defined for characters above 127, which
// may be negative as plain char.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Low byte first, so the bytes FE FF give -2. There is no bounds check here: the caller must know
// that both bytes exist.
int16_t ReadInt16(const std::string& bytes, std::size_t at) {
  auto b0 = static_cast<unsigned char>(bytes[at]), b1 = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(b0 | (b1 << 8)));
}

// Builds the bit pattern from the highest byte down, so the file's low-byte-first order is read
// alike on any host. The caller checks the bounds.
float ReadSingle(const std::string& bytes, std::size_t at) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[at + i]);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Intake and exhaust lift pairs, one pair per cam degree.
CamFileFault ReadPairs(TextReader& reader, CamDegreeLifts& lifts, int16_t camSideFlag,
                       double scale) {
  for (int k = 1; k <= 360; ++k) {
    double intake = 0, exhaust = 0;
    // Both numbers are read although only one is kept, because skipping one would put the
    // following pairs out of step.
    if (!reader.ReadNumber(intake) || !reader.ReadNumber(exhaust)) return CamFileFault::Short;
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
    // The item already read counts as the first, so the header is 18 items long when it starts
    // with 1.006 and 15 otherwise.
    int more = LeadingNumber(item) == 1.006 ? 17 : 14;
    for (int i = 0; i < more; ++i)
      if (!reader->ReadItem(item)) return CamFileFault::Short;
    return ReadPairs(*reader, lifts, camSideFlag, 1);
  }
  if (kind == "DD") {
    if (!reader->ReadLine(item)) return CamFileFault::Short;
    // Dividing by 25.4 turns millimetres into inches: a lift of 12.7 becomes 0.5.
    return ReadPairs(*reader, lifts, camSideFlag, 25.4);
  }
  // The remaining kinds hold a single column of 360 lifts, so the side flag plays no part.
  for (int k = 1; k <= 360; ++k)
    if (!reader->ReadNumber(lifts[k])) return CamFileFault::Short;
  return CamFileFault::None;
}

// A ramp pair: the .OPN file runs from the nose down the opening ramp, the
// .CLS file from the nose down the closing ramp, one value per cam degree.
CamFileFault ReadRampPair(const fs::path& path, const CamFileDetection& detection,
                          CamDegreeLifts& lifts, fs::path& failed) {
  // Either file of the pair may be the one named, so the opening file is looked up from the base
  // name when the closing one was given.
  fs::path openFile = SameText(detection.Extension, "CLS")
                          ? ResolvePath(detection.BaseName + ".OPN", detection.Folder)
                          : path;
  fs::path closeFile = ResolvePath(detection.BaseName + ".CLS", detection.Folder);
  // Set ahead of each stage so that a fault names the file that caused it.
  failed = openFile;
  auto opening = TextReader::Open(openFile);
  if (!opening) return CamFileFault::Unreadable;
  std::vector<double> ramp;
  double value = 0;
  while (ramp.size() < 151 && opening->ReadNumber(value)) ramp.push_back(value);
  const int last = static_cast<int>(ramp.size()) - 1;  // the opening ramp's foot
  // Without an opening ramp the pair describes no lobe.
  if (last < 1) return CamFileFault::Short;

  failed = closeFile;
  std::optional<TextReader> closing;
  for (int k = 1; k <= 360; ++k) {
    if (k < last) {
      // The opening ramp is stored from the nose down, so it is laid in backwards. With 101 values
      // last is 100: degree 1 takes ramp[99], degree 99 takes ramp[1], and degree 100, the nose,
      // takes the first closing value in place of ramp[0].
      lifts[k] = ramp[last - k];
    } else if (k == last) {
      // last lies between 1 and 150, so the loop reaches this branch before any later degree reads
      // from the closing file.
      closing = TextReader::Open(closeFile);
      if (!closing) return CamFileFault::Unreadable;
      if (!closing->ReadNumber(lifts[k])) return CamFileFault::Short;
    } else if (!closing->ReadNumber(lifts[k])) {
      // A closing file that ends early is no fault once its first value is read; the degrees left
      // over get zero lift.
      lifts[k] = 0;
    }
  }
  return CamFileFault::None;
}

// Halves round upward for either sign: 2.5 gives 3 and -2.5 gives -2.
int NearestInt(double x) { return static_cast<int>(std::floor(x + 0.5)); }

}  // namespace

CamFileFault ReadBinaryCamFile(const fs::path& path, std::array<double, 361>& lifts,
                               int16_t camSideFlag) {
  auto data = ReadFileBytes(path);
  if (!data) return CamFileFault::Unreadable;
  const std::string& bytes = *data;
  if (bytes.size() < 8) return CamFileFault::Short;
  const int version = static_cast<unsigned char>(bytes[7]) - 64;
  // The header grows with the version: 1858 bytes below 3, 1874 for 3 and 4, and 1906 from 5 on.
  // The counts follow it directly, so a wrong length would misplace everything read after it.
  std::size_t header = 1858;
  if (version >= 3) header += 16;
  if (version >= 5) header += 32;
  if (bytes.size() < header + 4) return CamFileFault::Short;
  const int scanCount = ReadInt16(bytes, header);
  const int recordCount = ReadInt16(bytes, header + 2);
  const std::size_t recordSize = version >= 4 ? 30 : 26;
  const std::size_t records = header + 4;
  // The counts come from the file: they must describe records inside it.
  if (scanCount < 0 || recordCount < 0 || scanCount > recordCount ||
      records + recordCount * recordSize > bytes.size())
    return CamFileFault::Short;
  int lobe = 0;
  for (int i = 1; i <= scanCount && lobe == 0; ++i) {
    // The sign of the record's second integer tells the side, positive for intake and negative for
    // exhaust; zero matches neither. The first match ends the search.
    int direction = ReadInt16(bytes, records + (i - 1) * recordSize + 2);
    if ((camSideFlag == 0 && direction > 0) || (camSideFlag == 1 && direction < 0)) lobe = i;
  }
  if (lobe == 0) return CamFileFault::NoLobe;
  // The lift blocks start after all the records, not just the scanned ones, and lie 2880 bytes
  // apart, so lobe 3 begins 5760 bytes past the records. Only the first 1444 bytes of a block are
  // read.
  const std::size_t block = records + recordCount * recordSize + 2880 * (lobe - 1);
  if (block + 361 * 4 > bytes.size()) return CamFileFault::Short;
  for (int i = 0; i <= 360; ++i) {
    // A lift that is not finite or lies outside 0 to 3 is stored as 0, so one bad sample does not
    // reject the file.
    double lift = ReadSingle(bytes, block + 4 * i);
    lifts[i] = std::isfinite(lift) && lift >= 0 && lift <= 3 ? lift : 0;
  }
  return CamFileFault::None;
}

CamFileFault ReadCamFileLifts(int16_t camSideFlag, const fs::path& path,
                              const CamFileDetection& detection, CamDegreeLifts& lifts,
                              fs::path& faultPath) {
  // The ramp pair reader replaces this when the fault lies with one of its two files.
  faultPath = path;
  if (detection.Kind == "P") return ReadBinaryCamFile(path, lifts, camSideFlag);
  if (detection.Kind == "A") return ReadRampPair(path, detection, lifts, faultPath);
  return ReadDegreeFile(path, detection.Kind, lifts, camSideFlag);
}

void ReadCamFile(int16_t camSideFlag, const fs::path& path, double rockerRatio,
                 double lobeCenterline, double lash, LiftTable& valveLiftTable,
                 int16_t crankDegreesPerEntry, const CamFileDetection& detection,
                 int16_t lifterTypeCode, CamFileEvents& events, int16_t& status) {
  // Set before reading, so a failed read leaves a duration of 2 while the other events and the
  // lift table stay as the caller had them. The status is likewise written only on a fault.
  events.ValveOpenDuration = 2;
  CamDegreeLifts lifts{};
  fs::path failed;
  CamFileFault fault = ReadCamFileLifts(camSideFlag, path, detection, lifts, failed);
  if (fault != CamFileFault::None) {
    ReportCamFileFault(fault, failed, camSideFlag == 0);
    status = kCamFileStatus;
    return;
  }

  CamLobeTiming timing = BuildCamLiftTable(lifts, rockerRatio, lash, valveLiftTable,
                                           crankDegreesPerEntry, camSideFlag, lifterTypeCode);
  // With a centerline of 110 and 140 degrees from opening to peak, an intake valve opens at 110 -
  // 140 + 360 = 330, which is 30 degrees before its reference point.
  const double cl = lobeCenterline;
  events.LobeLift = timing.LobeLift;
  events.ValveOpenDuration = timing.ValveOpenDuration;
  // The intake lobe is timed from the TDC at 360, the exhaust lobe from the
  // BDC at 180.
  events.ValveOpeningAngle =
      static_cast<int16_t>(NearestInt(cl - timing.OpenToPeak) + (camSideFlag == 0 ? 360 : 180));
  // Counted as degrees before the reference point, so the sign is the reverse of the opening
  // angle's: 115 to the peak with a centerline of 110 gives 5.
  events.Open050Angle = NearestInt(timing.Open050ToPeak - cl);
  // Counted as degrees after the point half a turn past the reference: 115 + 110 - 180 = 45.
  events.Close050Angle = NearestInt(timing.PeakToClose050 + cl) - 180;
  events.ValveClosingAngle =
      static_cast<int16_t>(events.ValveOpeningAngle + events.ValveOpenDuration);
}

}  // namespace vm
