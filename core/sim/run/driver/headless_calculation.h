#pragma once
// A whole calculation without windows: an engine file run over its RPM
// range with the real engine models and a silent host, its results kept in
// the calculation's own tables. The benchmark, the results-table tool and
// the tests of whole runs use it, each giving it the program folder whose
// text files it reads and where its cycle-data file goes.
#include <filesystem>
#include <memory>
#include <string>

#include "filelib/engine_file_damage.h"
#include "sim/run/driver/calc_data.h"
#include "sim/run/cycle/real_cycle_models.h"

namespace vm {

class HeadlessCalculation : public CalcData {
 public:
  explicit HeadlessCalculation(const std::filesystem::path& folder);

  // Loads a total engine file into `engine`; a millimetre file switches the
  // preferences to millimetres, so the engine runs as its file gives it.
  // False, with `problem` in words, when the file is not a total engine.
  // A total engine file always loads; `damage` tells where it showed signs
  // of damage, as the opener would have told the user.
  bool LoadEngine(const std::filesystem::path& file, std::string& problem);

  // Runs the calculation through `models` (the real models by default,
  // or a wrapper around them). False when another calculation was running.
  bool Run();
  bool Run(CycleModels& models);

  // The results table as text: one line per quantity row that holds a
  // result, its title from the program's output labels (or its number),
  // then each RPM point's cell.
  std::string ResultsText() const;

  EngineFileDamage damage;
  SilentRunHost host;
  std::unique_ptr<RealCycleModels> real;
};

}  // namespace vm
