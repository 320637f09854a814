/*
 * Loads a menu's help file and supplies the limits its items are checked against. A missing or
 * short file isn't an error: the result carries a note for the user.
 */
#include "editors/editor_help.h"

namespace vm {

std::optional<SpecLimits> EditorHelp::LimitsOf(int item) const {
  const SpecHelp* help = For(item);
  // No help entry means no limits, rather than limits of zero.
  if (!help) return std::nullopt;
  return SpecLimits{help->max, help->min, help->wholeNumbers};
}

EditorHelp ReadEditorHelp(const EditorSpec& editor, bool millimetres,
                          const std::filesystem::path& folder) {
  EditorHelp help;
  // Metric help needs both the millimetre setting and an editor that has such a file.
  const bool metric = millimetres && editor.metricHelp;
  help.fileName = SpecHelpFileName(editor.menu, metric);
  auto specs = ReadSpecHelpFile(editor.menu, metric, folder, editor.specCount);
  if (!specs) {
    help.missingNote = "The help file " + help.fileName +
                       " could not be read: the specs show their own captions, no help and no "
                       "limits.  You may need to reinstall this program.";
    return help;
  }
  help.specs = std::move(*specs);
  const int read = static_cast<int>(help.specs.size());
  // The specs that were read are kept, and the note gives both counts.
  if (read < editor.specCount) {
    help.missingNote = "The help file " + help.fileName + " holds " + std::to_string(read) +
                       " of the " + std::to_string(editor.specCount) +
                       " specs of this menu: the others show their own captions, no help and no "
                       "limits.  You may need to reinstall this program.";
  }
  return help;
}

}  // namespace vm
