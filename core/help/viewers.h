#pragma once
// Showing the program's documents and its maker's web site outside the
// program: a note first on how to come back, then the desktop's viewer.
// Nothing is started by a stored program path; the configuration's browser
// and PDF reader paths are kept as they are and only the reader path's
// "3.0" still chooses the older manual.
#include <filesystem>
#include <string>

#include "help/document_opener.h"
#include "settings/config_data.h"

namespace vm {

// The maker's web site.
inline constexpr const char* kMakerWebAddress = "https://www.quorvane.example/";

// What the viewers remember within one run.
struct ViewerRun {
  int ManualHintShown = 0;  // 1 once the note on leaving the manual was shown
};

struct ViewerContext {
  DocumentOpener& opener;
  const ConfigData& config;
  ViewerRun& run;
  // The program folder: the documents' names are found in it.
  const std::filesystem::path& folder;
};

// Opens `address` in the web browser after a note naming `siteName`; an
// address that cannot be opened is given to the user to visit by hand.
void ShowWebPage(const ViewerContext& ctx, const std::string& address, const std::string& siteName);

// Opens the document at `path` (its text twin "<name>.txt" first when the
// path holds "STUDENT") after a note naming `title`. False when it could
// not be shown; the user was told why.
bool ShowTextDocument(const ViewerContext& ctx, const std::string& path, const std::string& title);

// Opens the manual "VMPMan" or the supplement "Supp" of the TEXT folder.
// The note on coming back is shown once a run; a missing file is reported
// by name before any viewer is tried.
void ShowManual(const ViewerContext& ctx, const std::string& baseName);

// The Help menu's read-me documents: the current one through its copy
// readme1.doc, which replaces the last copy in one step, and the old one.
void ShowReadme(const ViewerContext& ctx);
void ShowOldReadme(const ViewerContext& ctx);

// The file ShowManual opens for `baseName`.
std::string ManualFileName(const ConfigData& config, const std::string& baseName);

}  // namespace vm
