// The Preferences window's help: the viewer gets a copy, so what it may
// save leaves the shipped text as it was.
#include "prefs/pref_help.h"

#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {

void ShowPrefHelp(const ViewerContext& ctx) {
  const std::filesystem::path original = ProgramPath("HELP/PrefHelp.txt");
  const std::filesystem::path copy = ProgramPath("HELP/PrefHelp1.txt");
  const auto bytes = ReadFileBytes(original);
  const bool copied = bytes && SaveFileAtomic(copy, *bytes);
  ShowTextDocument(ctx, (copied ? copy : original).string(), "PrefHelp.txt");
}

}  // namespace vm
