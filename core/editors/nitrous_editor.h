#pragma once
// The nitrous oxide editor's own logic beside the shared frame: the type
// of system its options choose, the horsepower schedule it draws from the
// figures of that type, and which of its two groups of fields the type
// uses.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/editor_help.h"
#include "editors/editor_table.h"
#include "editors/schedule_plot.h"
#include "engine/engine_data.h"
#include "platform/prompter.h"

namespace vm {

// The nitrous editor's entry in the editor table.
const EditorSpec& NitrousEditorSpec();

inline constexpr int kNitrousFields = 10;
inline constexpr int kNitrousProgressive = 0;  // options 1..3 are the stages

// The option an activation switches on for the stored type. A type
// outside 0..3 is no type at all: the slot is rewritten "0" (progressive)
// and `rewritten` says the engine has changed. An empty slot shows
// progressive and stays empty. A type between two (1.5) shows none
// (option -1) and stays as it is.
struct NitrousTypeFill {
  int option = kNitrousProgressive;
  bool rewritten = false;
};
NitrousTypeFill FillNitrousType(EngineData& engine);
// The option that is on (-1 none) back into the slot as " 1"; with none
// on the slot keeps its text.
void StoreNitrousType(int option, EngineData& engine);

struct NitrousSchedule {
  std::vector<PlotPoint> points;
  std::array<bool, kNitrousFields> fieldEnabled{};
  bool progressiveFrameEnabled = false;
  bool stagedFrameEnabled = false;
};

// The schedule of horsepower against RPM for option `type` (-1 none, read
// as one stage) from the ten fields' values. A progressive system jumps
// to its starting share at its start RPM and climbs straight to its full
// rating; each stage adds a step at its RPM. The graph runs on to 1.8
// times the full-on RPM (at least 6000), or twice the last stage's RPM
// (at least 8000).
NitrousSchedule NitrousSchedulePoints(int type, const std::array<double, kNitrousFields>& fields);

// The message a help file that is missing or short gives once when the
// window loads: none when it gave every field its record.
std::optional<Message> NitrousHelpFailure(const EditorHelp& help);

}  // namespace vm
