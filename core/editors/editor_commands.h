#pragma once
// The command buttons every spec editor shares, apart from their windows:
// retrieving the component from its library, the question before saving
// it and the save itself, and the footer printed below the window.
#include <ctime>
#include <functional>
#include <string>

#include "filelib/file_library_hooks.h"
#include "platform/prompter.h"

namespace vm {

// How the save question words itself: most editors say "File Name", the
// short block names its component in the title and tells what No does.
enum class SaveWording { SameFileName, NamedComponent };

// The Yes/No/Cancel question before a save; the "No changes" wording when
// the component's changed flag is 0.
Message SaveQuestion(SaveWording wording, bool changed, const std::string& componentTitle,
                     const std::string& fileName);

// Acts on the answer to the save question for the component in front:
// Yes overwrites its library file, No asks a new name first, Cancel does
// nothing. A failed save has been reported and leaves the changed flags.
void SaveComponent(const FileLibraryContext& context, Answer answer);

// Shows the library browser over the component's library: the example
// one (`example`) or the user's own.
void RetrieveComponent(const FileLibraryContext& context, bool example);

// The printed footer's two lines: the engine and component files with the
// date and time, then the comment.
std::string PrintFooter(const std::string& engineFile, const std::string& componentTitle,
                        const std::string& componentFile, const std::tm& when,
                        const std::string& comment);

// The clock the footer reads; tests give a fixed one.
using EditorClock = std::function<std::tm()>;
std::tm LocalTimeNow();

}  // namespace vm
