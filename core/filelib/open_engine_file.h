#pragma once
// Opening engine and component files: the library browser, the current
// engine at start-up, a preview, a load into the current engine, or the
// comments only.
#include "filelib/file_library_hooks.h"

namespace vm {

// OpenEngineFile modes.
inline constexpr int kOpenPick = 0;          // show the library browser (or the open dialog)
inline constexpr int kOpenCurrentEngine = 1; // CURENGPR.QRV in the program folder
inline constexpr int kOpenPreview = 2;       // into LineBuffer, the engine untouched
inline constexpr int kOpenLoad = 3;          // LibraryFolder\ChosenPath into the engine
inline constexpr int kOpenCurrentAsLoad = 4; // CURENGPR.QRV, converted like a load
inline constexpr int kOpenComments = 10;     // the file's comments only

inline constexpr const char* kCurrentEngineFile = "CURENGPR.QRV";

// Opens the file of the component in front (shell.CurrentComponent) in
// `mode`; a pick in the open dialog sets `mode` to 3. The whole file is read
// and checked before anything of the engine changes: a file of another
// component, one that is not this program's or not text, and an earlier
// version's file cut short are refused with a message and
// shell.OpenFailedFlag = 1, the engine exactly as it was. A file of this
// program's own always opens: one that ends early or shows signs of moved
// lines is loaded, then told by line and value (engine_file_damage.h).
void OpenEngineFile(int& mode, const FileLibraryContext& context);

// The comments of the total engine file LibraryFolder\ChosenPath, into
// PreviewComments; the engine is untouched.
void ReadEngineComments(const FileLibraryContext& context);

// Shows the library browser (modeless).
void ShowLibraryBrowser(const FileLibraryContext& context);

// Start-up: loads CURENGPR.QRV as the total engine, keeping its stored names
// and the changed flags. False when the file was refused.
bool LoadCurrentEngine(const FileLibraryContext& context);

}  // namespace vm
