#pragma once
// The messages about measured cam files that cannot be used. A file that
// ends early or is damaged gets one message and stops the run instead of
// feeding it repeated or made-up lifts.
#include <filesystem>
#include <string>

namespace vm {

enum class CamFileFault {
  None,
  Short,       // ends before all its lifts, or its counts run past its end
  Unreadable,  // cannot be opened
  NoLobe,      // a binary file without a lobe of the side asked for
  Long,        // the program's own layout running on past its 402 lines
  BadLift,     // a lift that is no number, not finite, or outside 0..2 in (0..50 mm)
};

// Where in the file a fault lies, when known: the 1-based line and the cam
// degree 1..360 of the lift (0 when not known).
struct CamFileFaultPlace {
  int line = 0;
  int degree = 0;
};

// Shows the message for `fault` naming `path` and, when known, the line
// and the cam degree; `intake` says which lobe was wanted (for NoLobe).
void ReportCamFileFault(CamFileFault fault, const std::filesystem::path& path, bool intake,
                        CamFileFaultPlace place = {});

// The message for a cam file name that names no place a file can be read
// from, showing the name as `shown`. `side` ("Intake" or "Exhaust"), where
// known, says whose box it is: a blank name shows nothing to tell the two
// lobes apart by.
void ShowCamFileNameProblem(const std::string& shown, const std::string& side = {});

}  // namespace vm
