/*
 * Lays the watched cycle out as a fixed-width text table and saves it. SaveWatchTable builds the
 * whole text with WatchTableText before handing it to SaveFileAtomic; the caller supplies the
 * path, which WatchTablePath can give.
 */
#include "seeengine/watch_table_file.h"

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {

namespace {

// A value in its column: blanks on the left up to the width, or one blank
// before a value as wide as the column or wider.
void Field(std::string& line, double value, const char* mask, size_t width) {
  const std::string text = FormatMask(value, mask);
  // A text exactly as wide as the column also takes this branch: six characters in a width of 6
  // become seven, and the rest of the row moves one place right.
  if (text.size() >= width) {
    line += ' ';
  } else {
    line.append(width - text.size(), ' ');
  }
  line += text;
}

}  // namespace

std::filesystem::path WatchTablePath(const std::filesystem::path& folder) {
  return ResolvePath("WatchDat.TMP", folder);
}

std::string WatchTableText(int rpm, const WatchCycle& c, const WatchGeometry& geometry) {
  TextWriter out;
  out.Line("RPM = " + SignedText(rpm) + "    (data in inches)");
  out.Line("Crank  Piston  Int   Exh   Int   Exh   Cyl   Cyl   Int   Exh");
  out.Line("Deg    Depth   Lift  Lift  PSI   PSI   Temp  PSI   Clear Clear");
  out.Line(std::string(62, ' '));
  // The bound leaves out the spare element 180 of each series.
  for (int s = 0; s < kWatchSteps; ++s) {
    const ValveClearances clear = ValveClearanceAt(c, geometry, s);
    std::string line;
    Field(line, c.CrankAngle[s], "###0", 7);
    Field(line, c.PistonDepth[s], "##.000", 8);
    // Both lift columns show the cam profile, not the lifts with valve-train dynamics.
    Field(line, c.IntakeLift[s], "#.000", 6);
    Field(line, c.ExhaustLift[s], "#.000", 6);
    Field(line, c.IntakePortPressure[s], "###0.0", 6);
    Field(line, c.ExhaustPortPressure[s], "###0.0", 6);
    Field(line, c.CylTemp[s], "###0", 6);
    Field(line, c.CylPressure[s], "###0.0", 6);
    Field(line, clear.intake, "###0.000", 6);
    Field(line, clear.exhaust, "###0.000", 6);
    out.Line(line);
  }
  return out.Bytes();
}

bool SaveWatchTable(const std::filesystem::path& path, int rpm, const WatchCycle& cycle,
                    const WatchGeometry& geometry, std::string& error) {
  return SaveFileAtomic(path, WatchTableText(rpm, cycle, geometry), &error);
}

}  // namespace vm
