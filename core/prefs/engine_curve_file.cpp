// The engine curve file: its lines and its writing.
#include "prefs/engine_curve_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/text_file.h"
#include "platform/unit_factors.h"
#include "prefs/vehicle_programs.h"
#include "saving/save_file.h"

namespace vm {
namespace {

constexpr int kCurveColumns = 20;

// The number value of a choice, rounded to a whole index.
double ChoiceIndex(const EngineData& engine, int slot) { return std::round(engine.Number(slot)); }

// The fifteen lines only the fuel economy program reads.
void AddEngineDetails(const EngineData& engine, double bore, double stroke,
                      const std::string& displacement, double linkValue,
                      std::vector<std::string>& lines) {
  // One choice of 1 or more, on either side, is enough for the four-valve figure.
  const bool fourValves =
      engine.Number(slot::IntakeValvesPorts) >= 1 || engine.Number(slot::ExhaustValvesPorts) >= 1;
  lines.push_back(fourValves ? "4" : "2");
  const double manifold = engine.Number(slot::ManifoldType);
  lines.push_back(manifold == 3 || manifold == 4 || manifold == 6 ? "0" : "1");
  lines.push_back(FormatMask(bore, "#####.###"));
  lines.push_back(FormatMask(stroke, "#####.###"));
  lines.push_back(engine.SpecStore[slot::CylinderCount]);
  lines.push_back(engine.SpecStore[slot::CompressionRatio]);
  // The figures fall as the choice rises, except for the last choice, which jumps above them all:
  // rings 0 to 5 give 6 to 1 and 6 gives 8; skirt 0 to 2 give 3 to 1 and 3 gives 4.
  const double rings = ChoiceIndex(engine, slot::PistonRings);
  const double skirt = ChoiceIndex(engine, slot::PistonSkirt);
  const double ringFigure = rings == 6 ? 8 : 6 - rings;
  const double skirtFigure = skirt == 3 ? 4 : 3 - skirt;
  // With bearing size 2, rings 1 and skirt 1 this is 6 + 5 + 2 * 2 = 15.
  lines.push_back(
      FormatMask(3 * engine.Number(slot::BearingSize) + ringFigure + 2 * skirtFigure, "###.00"));
  lines.push_back("1");
  lines.push_back(engine.SpecStore[slot::CoolantTemp]);
  lines.push_back("0");
  lines.push_back("2");
  lines.push_back(FormatMask(linkValue, "####.#"));
  // Capped at 3, so fan choices 0 and 1 both give 3, while 2 gives 2.
  lines.push_back(FormatMask(std::min(4 - ChoiceIndex(engine, slot::CoolingFan), 3.0), "##"));

  // Read back from the formatted text, so the charger figure is divided by the same rounded
  // displacement that the file carries.
  const double d = LeadingNumber(displacement);
  const double charger = engine.Number(slot::SuperchargerType);
  std::string figure = "0";
  if (charger == 1 || charger == 2 || charger == 4) {
    // A zero displacement gives an empty line instead of a division by zero; the line is still
    // added, so the lines after it keep their places.
    if (d == 0) {
      figure.clear();
    } else if (charger == 1) {
      // One is added to the count choice, so 0 multiplies by 1. Displacement 400, count 0, belt
      // ratio 2 and friction 1 on 320 cubic inches give 400 * 1 * 2 * 0.15 * 8 / 320 = 3.
      figure = FormatMask(engine.Number(slot::RootsDisplacement) *
                              std::round(engine.Number(slot::RootsCount) + 1) *
                              engine.Number(slot::RootsBeltRatio) * 0.15 *
                              (9 - engine.Number(slot::RootsFriction)) / d,
                          "####.##");
    } else {
      // With 600 cfm, count 0, gear ratio 3, belt ratio 2 and efficiency choice 1 on 360 cubic
      // inches this is 60 * 1 * 3 * 2 * 2 / 360 = 2.
      figure =
          FormatMask(engine.Number(slot::CentIslandCfm) * 0.1 *
                         std::round(engine.Number(slot::CentCount) + 1) *
                         engine.Number(slot::CentGearRatio) * engine.Number(slot::CentBeltRatio) *
                         (3 - engine.Number(slot::CentMechEfficiency)) / d,
                     "####.##");
    }
  }
  lines.push_back(figure);
  const double pump = ChoiceIndex(engine, slot::WaterPumpDrive);
  // Choices 0 and 1 give 3, 2 and 3 give 2, and 4 upwards gives 1.
  lines.push_back(pump >= 4 ? "1" : pump >= 2 ? "2" : "3");
}

}  // namespace

// Builds the lines strictly in file order: "VMP", the displacement, the optional engine details,
// four weather lines and sixty curve lines. A line added or left out would shift everything after
// it.
std::vector<std::string> EngineCurveLines(const EngineCurveSource& source, int programIndex) {
  const EngineData& engine = source.engine;
  std::vector<std::string> lines;
  lines.push_back("VMP");
  double bore = engine.Number(slot::Bore);
  double stroke = engine.Number(slot::Stroke);
  // Bore and stroke are brought to inches before any use, so the displacement and the detail lines
  // agree: 101.6 mm becomes 4.
  if (source.prefs.MetricUnits()) {
    bore /= units::kMmPerInch;
    stroke /= units::kMmPerInch;
  }
  // 0.7854 is a quarter of pi, rounded. Bore 4, stroke 3.5 and 8 cylinders give about 351.86 cubic
  // inches before the mask is applied.
  const std::string displacement =
      FormatMask(0.7854 * bore * bore * stroke * engine.Number(slot::CylinderCount), "####.0");
  lines.push_back(displacement);
  if (programIndex == kFuelEconomyProgram)
    AddEngineDetails(engine, bore, stroke, displacement, source.vehicleLinkValue, lines);

  const double weather = engine.Number(slot::WeatherMode);
  // Each branch adds exactly four lines in the same order: pressure, air temperature, dew point,
  // elevation.
  if (weather == 0) {
    lines.insert(lines.end(), {"29.92", "60", "0", "0"});
  } else if (weather == 1) {
    lines.insert(lines.end(), {"29.6", "77", "49", "0"});
  } else {
    for (int s : {slot::BaroPressure, slot::IntakeAirTemp, slot::DewPoint, slot::Elevation})
      lines.push_back(engine.SpecStore[s]);
  }

  // The three rows of a column stay together, then the next column follows; grid columns count
  // from 1 and rows from 0.
  for (int column = 1; column <= kCurveColumns; ++column)
    for (int row = 0; row < 3; ++row) lines.push_back(source.grid.Text(row, column));
  return lines;
}

bool WriteEngineCurveFile(const std::string& folder, const std::vector<std::string>& lines,
                          std::string* error) {
  std::error_code ec;
  // The error_code form reports a failed lookup as "not a folder" instead of throwing, so it ends
  // in the same message.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    if (error) *error = "The folder " + folder + " does not exist.";
    return false;
  }
  TextWriter writer;
  for (const std::string& line : lines) writer.Line(line);
  return SaveFileAtomic(InVehicleFolder(folder, kEngineCurveFileName), writer.Bytes(), error);
}

}  // namespace vm
