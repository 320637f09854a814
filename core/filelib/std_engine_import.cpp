/*
 * Reads a standard edition engine file into `scratch`. A fixed run of items comes first, then the
 * comments; the Read functions turn the items into specs, some of them through an earlier layout
 * that OldImportWork converts. The supercharger is written last because its estimate needs the
 * bore, stroke and cylinder count already stored. A preview stops once the shell has the items and
 * the unit flag. An early return for a refused or damaged file can leave `scratch` partly changed,
 * so its contents count only when a kind is returned.
 */
#include "filelib/std_engine_import.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "engine/spec_slots.h"
#include "filelib/old_section_readers.h"
#include "filelib/std_spec_conversion.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"
#include "platform/unit_factors.h"

namespace vm {
namespace {

constexpr int kPreviewMode = 2;
constexpr int kSkippedLines = 200;
constexpr int kComponentCommentLines = 12;
constexpr const char* kCrLf = "\r\n";
constexpr double kMostStdCylinders = 1000;  // far more than any engine has
constexpr const char* kEndMarker = "-9999";
constexpr double kMaxBoost = 200;
// An intercooler this large cools without any flow limit.
constexpr const char* kUnlimitedIntercoolerCfm = "100000";

// Note text and its "use it" flag, per comment of the standard edition.
constexpr std::array<std::pair<int, int>, 10> kNoteItems = {
    {{1, 10}, {2, 32}, {3, 45}, {4, 47}, {5, 60}, {6, 62}, {7, 86}, {8, 112}, {9, 114}, {10, 116}}};

// Returns the stored text itself, so a slot can be written, cleared or read back through it.
std::string& Slot(EngineData& e, int s) { return e.SpecStore[static_cast<std::size_t>(s)]; }

// The engine comment: lines up to one reading below -9998, blank ones dropped.
std::string ReadEngineComment(TextReader& reader) {
  std::string text;
  std::string line;
  while (!reader.AtEnd() && reader.ReadLine(line)) {
    // The end is judged by value: "-9999" ends the comment, "-9998" would be kept as text. The end
    // line is consumed, so the next reader starts on the line after it.
    if (LeadingNumber(line) < -9998) break;
    if (!TrimBlanks(line).empty()) text += line + kCrLf;
  }
  return text;
}

// The standard edition's comments go to this program's components: intake
// with fuel delivery, exhaust with the cam's second note, and so on.
void RegroupComments(EngineData& e) {
  auto& c = e.ComponentComments;
  // Comment 4 must be joined to 3, and 6 to 5, before 6 is overwritten with 7. The line break is
  // added even when one side is empty.
  c[3] = c[3] + kCrLf + c[4];
  c[5] = c[5] + kCrLf + c[6];
  c[6] = c[7];
  c[8] = c[11];
}

// False when a thirteenth line follows: there is no component for it.
bool ReadComponentComments(TextReader& reader, bool preview, EngineData& e) {
  std::string line;
  // The loop goes one past the twelve lines so that an end marker standing right after the twelfth
  // is still read as the marker.
  for (int j = 1; j <= kComponentCommentLines + 1 && !reader.AtEnd(); ++j) {
    reader.ReadLine(line);
    if (line == kEndMarker) break;
    // A preview reads past the lines and stores none; because this test comes first, a thirteenth
    // line does not refuse a preview.
    if (preview) continue;
    if (j > kComponentCommentLines) return false;
    std::string& comment = e.ComponentComments[static_cast<std::size_t>(j)];
    // A note already taken from the items stays on top, and the line read here goes below it.
    comment = TrimBlanks(comment).empty() ? line : comment + kCrLf + line;
  }
  return true;
}

void ReadShortBlock(const OldImportWork& w, EngineData& e) {
  Slot(e, slot::Bore) = w.X(1);
  Slot(e, slot::Stroke) = w.X(2);
  Slot(e, slot::CylinderCount) = w.X(3);
  Slot(e, slot::RodLength) = w.X(4);
  // Crank designs above 3 are stored as 3: a 5 becomes "3", while a 2 is copied as it is.
  Slot(e, slot::CrankDesign) = w.V(6) > 3 ? "3" : w.X(6);
  Slot(e, slot::PistonTop) = "0";
  Slot(e, slot::RotatingInertia) = "Eng Only, Std Flywhl";

  // Fan and water pump codes, with the cooling code as the row: code 2 gives fan "1" and pump "1",
  // code 5 gives fan "3" and pump "4".
  static constexpr std::array<std::pair<const char*, const char*>, 7> kCooling = {
      {{"0", "0"}, {"0", "1"}, {"1", "1"}, {"0", "3"}, {"0", "4"}, {"3", "4"}, {"2", "4"}}};
  const double cooling = w.V(5);
  std::pair<const char*, const char*> fanPump = {"4", "4"};
  for (std::size_t k = 0; k < kCooling.size(); ++k) {
    // Comparing numbers instead of indexing with the code keeps a fraction, a negative or a huge
    // value out of the table; such a code keeps the "4", "4" pair.
    if (cooling == static_cast<double>(k)) fanPump = kCooling[k];
  }
  Slot(e, slot::CoolingFan) = fanPump.first;
  Slot(e, slot::WaterPumpDrive) = fanPump.second;

  struct Bottom {
    const char* rings;
    const char* skirt;
    const char* bearings;
    const char* leakage;
  };
  static constexpr std::array<Bottom, 4> kBottom = {{{"0", "0", ".65", "1"},
                                                     {"1", "1", ".55", "2"},
                                                     {"5", "2", ".45", "3"},
                                                     {"6", "3", ".9", "1"}}};
  const double code = w.V(7);
  // One code sets four specs. Code 1 gives rings "1", skirt "1", bearings ".55" and leakage "2";
  // any code other than 0, 1 or 2 takes the last row.
  const Bottom& b = code == 0   ? kBottom[0]
                    : code == 1 ? kBottom[1]
                    : code == 2 ? kBottom[2]
                                : kBottom[3];
  Slot(e, slot::PistonRings) = b.rings;
  Slot(e, slot::PistonSkirt) = b.skirt;
  Slot(e, slot::BearingSize) = b.bearings;
  Slot(e, slot::CylinderLeakage) = b.leakage;
}

void ReadHead(const OldImportWork& w, EngineData& e, bool millimetres) {
  static constexpr std::array<std::pair<int, int>, 14> kHeadItems = {
      {{18, slot::IntakeValvesPorts},
       {19, slot::IntakeValveDiameter},
       {20, slot::IntakePortDiameter},
       {22, slot::IntakePortLength},
       {23, slot::IntakeFlowCoef},
       {17, slot::CompressionRatio},
       {16, slot::ChamberDesign},
       {24, slot::ExhaustValvesPorts},
       {25, slot::ExhaustValveDiameter},
       {26, slot::ExhaustFlowCoef},
       {27, slot::IntakeUseSingleFlowCoef},
       {28, slot::ExhaustUseSingleFlowCoef},
       {29, slot::IntakeFlowTestPressure},
       {30, slot::ExhaustFlowTestPressure}}};
  for (const auto& [item, s] : kHeadItems) Slot(e, s) = w.X(item);
  Slot(e, slot::IntakeAntiReversion) = "0";
  StdConversion how;
  how.millimetres = millimetres;
  // The conversion is handed the engine and not the file's items, so the head slots must be filled
  // before this call.
  ConvertToProSpecs(kHead, e, how);
}

// The standard edition rates runner flow 0..100 around 50; this program
// as a coefficient change of -3..3.
std::string RunnerCoefficient(const std::string& text) {
  // 50 gives 0, 75 gives (75 − 50) / 50 × 3 = 1.5, and the ends 0 and 100 give −3 and 3.
  return FormatMask((LeadingNumber(text) - 50) / 50 * 3, "#.###");
}

void ReadIntake(OldImportWork& w, EngineData& e) {
  const int s = kIntake;
  // The values are first laid out as an earlier intake section; Convert then moves them to the
  // current slots. Direct writes to the slots therefore come after Convert.
  w.Old(s, 0) = w.X(37);
  w.Old(s, 1) = w.X(38);
  w.Old(s, 2) = w.X(39);
  w.Old(s, 3) = "0";
  w.Old(s, 4) = w.X(36);
  w.Old(s, 5) = w.X(40);
  w.Old(s, 6) = w.X(42);
  // Code 1 becomes "0" and every other value "4".
  w.Old(s, 7) = w.V(43) == 1 ? "0" : "4";
  w.Old(s, 8) = w.X(42);
  w.Old(s, 12) = "1";
  w.Old(s, 13) = "1";
  w.Convert(s);
  // Reads back the slot filled by the conversion and rescales it in place. Running this line twice
  // would scale the value twice.
  Slot(e, slot::IntakeRunnerFlowCoef) = RunnerCoefficient(Slot(e, slot::IntakeRunnerFlowCoef));
  // These three are emptied after the conversion, so no value from it or from the engine held
  // before stays beside the estimate setting below.
  Slot(e, slot::PlenumVolume).clear();
  Slot(e, slot::CarbLength).clear();
  Slot(e, slot::CarbArea).clear();
  Slot(e, slot::FuelCalcOff) = "1";
  Slot(e, slot::EstimatePlenumSpecs) = "1";
}

void ReadExhaust(OldImportWork& w, EngineData& e) {
  const int s = kExhaust;
  w.Old(s, 0) = "0";
  w.Old(s, 1) = w.X(52);
  w.Old(s, 2) = w.X(53);
  w.Old(s, 3) = w.X(54);
  w.Old(s, 4) = w.X(52);
  w.Old(s, 5) = w.X(57);
  w.Old(s, 6) = w.X(55);
  w.Old(s, 8) = "0";
  // The flag is turned round: 1 becomes "0", anything else "1".
  w.Old(s, 9) = w.V(56) == 1 ? "0" : "1";
  w.Old(s, 10) = "1";
  w.Convert(s);
  // The same read-back and rescaling as for the intake, so it too must follow Convert.
  Slot(e, slot::ExhaustRunnerFlowCoef) = RunnerCoefficient(Slot(e, slot::ExhaustRunnerFlowCoef));
}

void ReadCam(OldImportWork& w, EngineData& e) {
  const int s = kCamValveTrain;
  static constexpr std::array<std::pair<int, int>, 13> kCamItems = {{{71, 0},
                                                                     {72, 1},
                                                                     {75, 2},
                                                                     {76, 3},
                                                                     {77, 4},
                                                                     {78, 6},
                                                                     {79, 7},
                                                                     {82, 8},
                                                                     {83, 9},
                                                                     {84, 10},
                                                                     {68, 12},
                                                                     {76, 13},
                                                                     {69, 14}}};
  // File item 76 is used twice, for earlier items 3 and 13. Earlier items 5 and 11 are not set by
  // this function.
  for (const auto& [item, n] : kCamItems) w.Old(s, n) = w.X(item);
  w.Old(s, 15) = "0";
  w.Old(s, 16) = "0";
  w.Old(s, 17) = "0";
  w.Convert(s);
  // Set after Convert, so the conversion cannot replace it.
  Slot(e, slot::CamTimingReference) = w.X(67);
}

void ReadConditions(OldImportWork& w) {
  const int s = kCalcConditions;
  // File items 121 to 126 go to earlier items 0 to 5 in the same order.
  for (int n = 0; n <= 5; ++n) w.Old(s, n) = w.X(121 + n);
  w.Old(s, 6) = "0";
  w.Old(s, 7) = w.X(134);
  w.Old(s, 8) = w.X(135);
  w.Old(s, 9) = w.X(136);
  w.Old(s, 10) = w.V(132) == 1 ? "1" : "0";
  w.Old(s, 11) = w.X(133);
  // Item 127 above zero gives "0" here. The same item, raised by one, is used again in
  // ReadNitrous.
  w.Old(s, 12) = w.X(137);
  w.Old(s, 13) = w.V(127) > 0 ? "0" : "1";
  w.Old(s, 14) = "1";
  w.Old(s, 15) = "1";
  w.Convert(s);
}

void ReadNitrous(OldImportWork& w) {
  const int s = kNitrousOxide;
  w.Old(s, 4) = w.X(128);
  w.Old(s, 5) = w.X(129);
  // Items 130 and 131 are each stored twice, in 6 and 8 and in 7 and 9.
  w.Old(s, 6) = w.X(130);
  w.Old(s, 8) = w.X(130);
  w.Old(s, 7) = w.X(131);
  w.Old(s, 9) = w.X(131);
  // The code moves up by one: a 0 in the file becomes 1.
  w.Old(s, 10) = PlainText(w.V(127) + 1);
  w.Convert(s);
}

// The stored choice counts from zero: one unit is "0", two units are "1".
std::string Count(int units) { return FormatMask(units - 1, "###0"); }
// Halves are rounded up before formatting, so 72.5 becomes 73.
std::string Intercooler(double value) { return FormatMask(std::floor(value + 0.5), "###0"); }
const char* ThrottleAfter(char throttle) { return throttle == 'D' ? "0" : "1"; }

const char* RootsThermalCode(double efficiency) {
  // The two exact values have codes of their own and must be tested before the ranges; otherwise
  // 0.55 would fall through to "4" and 0.75 to "6". Between them, 0.5 gives "3" and 0.6 gives "4".
  if (efficiency == 0.55) return "0";
  if (efficiency == 0.75) return "1";
  if (efficiency < 0.45) return "2";
  if (efficiency < 0.55) return "3";
  if (efficiency < 0.65) return "4";
  if (efficiency < 0.75) return "5";
  return "6";
}

void WriteSupercharger(const StdSupercharger& sc, EngineData& e) {
  // The limit holds for all three kinds: a file's 500 is stored as 200.
  const double boost = std::min(sc.boostLimit, kMaxBoost);
  switch (sc.kind) {
    case 'R':
      Slot(e, slot::SuperchargerType) = "1";
      Slot(e, slot::RootsCount) = Count(sc.count);
      Slot(e, slot::RootsIntercoolerEff) = Intercooler(sc.intercooler);
      Slot(e, slot::RootsIntercoolerCfm) = kUnlimitedIntercoolerCfm;
      // The estimate gives the displacement of all units together, while the slot holds that of
      // one: 142 for two units is stored as 71.
      Slot(e, slot::RootsDisplacement) = FormatMask(sc.displacement / sc.count, "####.#");
      Slot(e, slot::RootsBeltRatio) = FormatMask(sc.driveRatio, "####.##");
      Slot(e, slot::RootsMaxBoost) = FormatMask(boost, "#####.##");
      Slot(e, slot::RootsThrottleLocation) = ThrottleAfter(sc.throttle);
      Slot(e, slot::RootsThermalEff) = RootsThermalCode(sc.efficiency);
      // One leakage code sets two specs: −1 gives leakage "0" and friction "3", 1 gives "4" and
      // "2", and any other code gives "2" and "4".
      Slot(e, slot::RootsLeakage) = sc.leakageCode == -1 ? "0" : sc.leakageCode == 1 ? "4" : "2";
      Slot(e, slot::RootsFriction) = sc.leakageCode == -1 ? "3" : sc.leakageCode == 1 ? "2" : "4";
      break;
    case 'C':
      Slot(e, slot::SuperchargerType) = "2";
      Slot(e, slot::CentIslandCfm) = FormatMask(sc.islandCfm, "####0");
      Slot(e, slot::CentIslandPressureRatio) = FormatMask(sc.pressureRatio, "#####.00");
      // Efficiency is held as a fraction and stored in percent: 0.72 becomes 72.
      Slot(e, slot::CentIslandEfficiency) = FormatMask(sc.efficiency * 100, "#####0");
      Slot(e, slot::CentIslandRpm) = FormatMask(sc.islandRpm, "#####0");
      Slot(e, slot::CentGearRatio) = "3.45";
      // The gear and belt ratios multiply to the whole drive ratio, so the fixed gear ratio is
      // divided out: a drive ratio of 6.9 gives a belt ratio of 2.00. The two 3.45 values must
      // change together.
      Slot(e, slot::CentBeltRatio) = FormatMask(sc.driveRatio / 3.45, "#####.00");
      Slot(e, slot::CentMechEfficiency) = "0";
      Slot(e, slot::MaxSafeImpellerRpm) = FormatMask(sc.maxSafeRpm, "#####0");
      Slot(e, slot::CentThrottleLocation) = ThrottleAfter(sc.throttle);
      Slot(e, slot::CentMaxBoost) = FormatMask(boost, "#####.##");
      Slot(e, slot::CentCount) = Count(sc.count);
      Slot(e, slot::CentIntercoolerEff) = Intercooler(sc.intercooler);
      // The standard edition knows no compressor maps, and its intercooler
      // has no flow limit, as for the other two kinds.
      Slot(e, slot::CompressorMapPath).clear();
      Slot(e, slot::CentIntercoolerCfm) = kUnlimitedIntercoolerCfm;
      break;
    case 'T':
      Slot(e, slot::SuperchargerType) = "3";
      Slot(e, slot::TurboStages) = Count(sc.count);
      Slot(e, slot::TurboIslandCfm) = FormatMask(sc.turboIslandCfm, "####0");
      Slot(e, slot::TurboIslandPressureRatio) = FormatMask(sc.turboPressureRatio, "#####.00");
      Slot(e, slot::TurboIslandEfficiency) = FormatMask(sc.turboEfficiency * 100, "#####0");
      // The surge flow is taken as half the island flow: 600 gives 300.
      Slot(e, slot::TurboSurgeCfm) = FormatMask(sc.turboIslandCfm * 0.5, "####0");
      // Both limits belong to the middle choice: exactly 0.6 and exactly 0.75 give "0".
      Slot(e, slot::TurboTurbineEff) = sc.turbineEfficiency < 0.6    ? "2"
                                       : sc.turbineEfficiency > 0.75 ? "1"
                                                                     : "0";
      // The standard edition sized its nozzles with 3.14; so do its files.
      Slot(e, slot::TurboNozzleDiameter) =
          FormatMask(std::sqrt(sc.nozzleArea * 4 / 3.14), "#####.00");
      Slot(e, slot::TurboThrottleLocation) = ThrottleAfter(sc.throttle);
      Slot(e, slot::WastegateLimit) = FormatMask(boost, "#####.##");
      Slot(e, slot::TurboIntercoolerEff) = Intercooler(sc.intercooler);
      Slot(e, slot::TurboIntercoolerCfm) = kUnlimitedIntercoolerCfm;
      break;
    default:
      // Just the type is set; the slots of the three kinds keep what they held.
      Slot(e, slot::SuperchargerType) = "0";
      break;
  }
}

void ShowClosingNote() {
  ShowMessage(
      "NOTE:  Any 'Pro' specs not used in the Std Velmora are either:\r\r  1) Estimated\r  2) Left "
      "at the settings of the current engine file\r  3) Blanked out.\r\rCheck all specs to be "
      "sure the have transferred correctly.");
}

}  // namespace

int StdEditionKind(const std::string& lineOne) {
  // A first line without this beginning counts as the 3.0 format, so the caller must already know
  // that it is a standard edition file. A plus sign anywhere in the line then picks the Plus kind.
  if (!lineOne.starts_with("VM-QRV*3.20")) return kStdEdition30;
  return lineOne.find('+') != std::string::npos ? kStdEdition32Plus : kStdEdition32;
}

int ImportStdEngineFile(const std::string& lineOne, int mode, TextReader& reader,
                        EngineData& scratch, ShellState& shell) {
  const int kind = StdEditionKind(lineOne);
  const bool newer = kind != kStdEdition30;
  const bool preview = mode == kPreviewMode;
  // Larger than the run of items read below; the places after them stay empty and go to LineBuffer
  // that way.
  std::array<std::string, 361> items{};
  for (std::size_t k = 0; k < kStdEditionItems; ++k) {
    // Ending inside the items refuses the file, while missing lines further on count as damage.
    if (reader.AtEnd()) return kFileRefused;
    // Taken before the read, which moves the reader on, so the message names the line where the
    // item stood.
    const int line = reader.LineNumber();
    if (!reader.ReadItem(items[k]) && reader.Damaged()) return kFileDamaged;
    // Copied into the specs, "nan" or "inf" would stand there as a word: it
    // is read as 0, as the format's readers read it, and told once the file
    // has opened.
    if (!IsNumberWord(items[k])) continue;
    // The first such word is the one reported; later ones are still replaced by 0.
    if (shell.ImportSuspectLine == 0) {
      shell.ImportSuspectLine = line;
      shell.ImportSuspectValue = items[k];
      shell.ImportSuspectReason = "no setting holds a word like this, and it is taken as 0";
    }
    items[k] = "0";
  }
  // The 3.0 format is taken as inches whatever its first line says.
  const int metric = newer && lineOne.find("Millimeters") != std::string::npos ? 1 : 0;

  EngineData& e = scratch;
  if (!preview) {
    // ReadComponentComments adds to what it finds, so comments of the engine held before would run
    // into the new ones.
    for (auto& comment : e.ComponentComments) comment.clear();
    if (newer) {
      for (const auto& [comment, item] : kNoteItems) {
        // The flag stands right after its text: comment 1 is item 10 and is taken when item 11
        // reads 1.
        if (LeadingNumber(items[static_cast<std::size_t>(item) + 1]) == 1) {
          e.ComponentComments[static_cast<std::size_t>(comment)] =
              items[static_cast<std::size_t>(item)];
        }
      }
    }
  }
  if (kind == kStdEdition32Plus) {
    std::string line;
    for (int n = 0; n < kSkippedLines; ++n) {
      // The Plus kind has a block of lines before its comments; it must be read past in full, or
      // its lines would be taken for the engine comment.
      if (!reader.ReadLine(line)) return kFileDamaged;
    }
  }
  const std::string engineComment = ReadEngineComment(reader);
  if (newer) {
    if (!ReadComponentComments(reader, preview, e)) return kFileDamaged;
    RegroupComments(e);
  }
  e.ComponentComments[kTotalEngine] = engineComment;
  // The shell gets the items and the unit flag after the last damage check, so a file refused
  // above leaves LineBuffer and MetricFileFlag as they were.
  shell.LineBuffer = items;
  shell.MetricFileFlag = metric;
  if (preview) return kind;

  OldImportWork work(std::span<const std::string>(items.data(), kStdEditionItems), e);
  ReadShortBlock(work, e);
  ReadHead(work, e, metric == 1);
  ReadIntake(work, e);
  ReadExhaust(work, e);
  ReadCam(work, e);
  ReadConditions(work);
  ReadNitrous(work);
  for (int c = kShortBlock; c <= kTurbocharger; ++c) {
    e.ComponentFileNames[static_cast<std::size_t>(c)] = "Untitled";
  }

  const double bore = e.Number(slot::Bore);
  // Stroke × bore² × π / 4, still in the file's units. A 100 mm bore and 80 mm stroke give about
  // 628319 mm³, which the next line turns into about 38.3 cubic inches.
  double cylinderVolume = e.Number(slot::Stroke) * bore * bore * std::numbers::pi / 4;
  if (metric == 1) cylinderVolume /= units::kMmPerInch * units::kMmPerInch * units::kMmPerInch;
  // Checked before it becomes a whole number: a damaged count (1e30) sizes
  // nothing, and the input check stops a run on the count itself.
  const double count = e.Number(slot::CylinderCount);
  // A count that is not a number fails both comparisons and gives 0; a fraction is cut, so 8.9
  // gives 8.
  const int cylinders = count >= 0 && count <= kMostStdCylinders ? static_cast<int>(count) : 0;
  WriteSupercharger(EstimateStdSupercharger(items, cylinders, cylinderVolume), e);

  ShowClosingNote();
  return kind;
}

}  // namespace vm
