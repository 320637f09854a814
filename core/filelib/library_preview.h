#pragma once
// The preview of a library file: a short digest of the file under the
// browser's cursor, read without touching the current engine.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "filelib/file_library_hooks.h"

namespace vm {

struct PreviewDigest {
  std::vector<std::string> left;   // header and the left panel's lines
  std::vector<std::string> right;  // the right panel's lines
  std::string comments;            // the file's comments
};

// "Preview:" and the like: the header naming the layout generation.
std::string PreviewHeader(int fileGeneration);

// The digest of what the last preview read (shell.LineBuffer, the file's
// generation, its millimetre flag and PreviewComments) for a file of
// `component`. Files of this program's layouts (current and "2.10") show
// their key specs; for other generations the panels hold the header and
// the unit line only. The choice lists are read from the program folder
// `folder`.
PreviewDigest BuildPreviewDigest(int component, const ShellState& shell, const Preferences& prefs,
                                 const std::filesystem::path& folder);

// Reads the library file shell.ChosenPath of the component in front in
// preview mode and builds its digest. A file the opener refuses (it says
// why) gives nothing and empties ChosenPath. The engine is untouched.
std::optional<PreviewDigest> PreviewLibraryFile(const FileLibraryContext& context);

}  // namespace vm
