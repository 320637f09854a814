/*
 * Takes one calculation from file to text: LoadEngine fills the inherited engine and preferences,
 * Run clears the results table and has it filled, and ResultsText prints it. They share the base's
 * tables, so the calls go in that order. ResultsText picks its titles by the state of the real
 * models, even after a run through a wrapper.
 */
#include "sim/run/driver/headless_calculation.h"

#include <iomanip>
#include <optional>
#include <sstream>

#include "engine/name_tables.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "sim/table/result_row_titles.h"

namespace vm {

// The base is built before `real`, so its ducts and log exist when the models take them.
HeadlessCalculation::HeadlessCalculation(const std::filesystem::path& programFolder)
    : real(std::make_unique<RealCycleModels>(*ducts, log)) {
  folder = programFolder;
}

bool HeadlessCalculation::LoadEngine(const std::filesystem::path& file, std::string& problem) {
  const auto bytes = ReadFileBytes(file);
  std::optional<TextReader> reader;
  if (bytes) reader.emplace(*bytes);
  std::string lineOne;
  if (!reader || !reader->ReadLine(lineOne)) {
    problem = "cannot be read";
    return false;
  }
  if (ClassifyLineOne(lineOne, ComponentKindTitle(0)) != LineOneClass::Current) {
    problem = "is not a total engine file";
    return false;
  }
  // Bytes that are not text are no engine file; a file of this program's
  // own is loaded as the opener loads it, its signs of damage kept.
  if (bytes->find('\0') != std::string::npos) {
    problem = "is not a total engine file";
    return false;
  }
  // The reader has already taken line one, so the body is read from the second line on.
  EngineFileImage image = ReadEngineFileBody(*reader, 0, false);
  damage = FindEngineFileDamage(*bytes, image, folder);
  LoadImageIntoEngine(image, engine);
  prefs.Prefs[kPrefMetricUnits] = IsMillimetreFile(lineOne) ? 1 : 0;
  return true;
}

bool HeadlessCalculation::Run() { return Run(*real); }

bool HeadlessCalculation::Run(CycleModels& models) {
  // Cleared before the calculation can refuse to start, so earlier results are gone even when this
  // returns false.
  EraseResults(*results);
  return CalcPerformance(Context(models, host));
}

std::string HeadlessCalculation::ResultsText() const {
  NameTables names;
  const bool labelled = ReadOutputLabels(ResolvePath("TEXT\\OUTLABEL.TXT", folder), names);
  std::ostringstream out;
  const int points = results->RpmPointCount;
  // A carburetted engine's fuel-metering rows hold its jets, not injector
  // figures.
  const bool supercharged = real->Model().supercharger.SuperchargerKind != "N";
  const bool fuelInjected = real->Model().induction.FuelInjected == 1;
  for (int r = 0; r < kResultRowCapacity; ++r) {
    bool any = false;
    for (int c = 1; c <= points; ++c) any = any || ResultCellWritten(*results, c, r);
    if (!any) continue;
    std::string title = EngineDependentRowTitle(r, supercharged, fuelInjected);
    // Titles fall back in order: the engine-dependent one, the label file's for rows 0 to 49, then
    // the row number.
    if (title.empty() && labelled && r < 50) title = names.OutputLabels[static_cast<size_t>(r)];
    if (title.empty()) title = "row " + std::to_string(r);
    // Cut to 23 characters in a field of 24, so a blank always parts the title from the cells.
    out << std::left << std::setw(24) << title.substr(0, 23);
    for (int c = 1; c <= points; ++c) {
      const std::string& cell =
          results->ResultsTable[static_cast<size_t>(c)][static_cast<size_t>(r)];
      out << ' ' << (ResultCellWritten(*results, c, r) ? cell : std::string(kResultCellWidth, ' '));
    }
    out << '\n';
  }
  return out.str();
}

}  // namespace vm
