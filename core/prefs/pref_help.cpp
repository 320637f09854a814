// The Preferences window's help: the viewer gets a copy, so what it may
// save leaves the shipped text as it was.
#include "prefs/pref_help.h"

#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {

void ShowPrefHelp(const ViewerContext& ctx) {
  const std::filesystem::path original = ResolvePath("HELP/PrefHelp.txt", ctx.folder);
  const std::filesystem::path copy = ResolvePath("HELP/PrefHelp1.txt", ctx.folder);
  const auto bytes = ReadFileBytes(original);
  const bool copied = bytes && SaveFileAtomic(copy, *bytes);
  ShowTextDocument(ctx, (copied ? copy : original).string(), "PrefHelp.txt");
}

}  // namespace vm
