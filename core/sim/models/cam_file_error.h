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
};

// Shows the message for `fault` naming `path`; `intake` says which lobe
// was wanted (for NoLobe).
void ReportCamFileFault(CamFileFault fault, const std::filesystem::path& path, bool intake);

// The message for a cam file name that names no place a file can be read
// from, showing the name as `shown`.
void ShowCamFileNameProblem(const std::string& shown);

}  // namespace vm
