#pragma once
// The one message a run gets when a measured cam file cannot be used after
// all: a file that ends early or is damaged stops the run instead of
// feeding it repeated or made-up lifts.
#include <filesystem>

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

}  // namespace vm
