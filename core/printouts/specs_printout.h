#pragma once
// The engine input specs part of a printed report, and the blank
// worksheet: one two-column table per component of the current engine, in
// the fixed font, after an "Engine Input Specs" page header. The worksheet
// prints the same tables with blanks to fill in by hand, and asks for its
// comment and for the kind of supercharger to include.
#include <filesystem>

#include "engine/engine_data.h"
#include "platform/prompter.h"
#include "printouts/report_frame.h"

namespace vm {

struct SpecsPrintout {
  const EngineData* engine = nullptr;
  bool worksheet = false;
  bool dotMatrix = false;
  bool includeComments = false;  // never in the worksheet
  int fixedFontChoice = 0;
  int estimateStartingPoints = 0;
  bool allowChassisDynoLoss = false;
  std::filesystem::path folder;  // the program folder, whose lists name the choices
};

// The kind of supercharger section the worksheet offers first: "N" none,
// "R" roots, "C" centrifugal, "T" turbo, from the engine's supercharger type.
char DefaultSuperchargerLetter(const EngineData& engine);

// Prints the specs pages from a new page header on; the caller closes the
// last page. False when the user gave no answer at the worksheet's
// supercharger prompt: the page begun is then closed and the document ended.
bool PrintEngineSpecs(ReportFrame& frame, const SpecsPrintout& printout, Prompter& prompter);

}  // namespace vm
