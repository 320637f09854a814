#pragma once
// The user's own example categories of one kind. Their list file
// "user<kind>s" in the example folder holds pairs of lines, a name and a
// code; the first pair is the free slot ("blank", "000"). A category's
// examples are in "user<kind>.<code>", made from the template
// "user<kind>.new" when the category is added. Every rewrite replaces its
// file in one step, so a failed write leaves the old file whole.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "examples/example_state.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {

// One category as the picker lists it. `position` is its pair's place in
// the list file (the free slot is 0), which rename and delete act on.
struct UserCategory {
  std::string name;
  std::string code;
  int position = 0;
};

inline constexpr const char* kAddNameMessage =
    "Type in a name in the New Catagory Name box and then click on this button.";
// When the codes 001 to 999 of the data files are all taken.
inline constexpr const char* kNoFreeCodeMessage =
    "No more example categories can be added: the codes 001 to 999 of their files are all "
    "taken.";

// The list file, its backup and a category's data file, for the kind and
// folder of `state`. The functions below find that folder from the program
// folder `folder` when it is relative.
std::string UserCategoryListFile(const ExampleState& state);
std::string UserCategoryDataFile(const std::string& kindCode, const std::string& code);

// The categories to list, in file order. A missing list is restored from
// its backup, or made anew (with its backup) holding the free slot alone.
std::vector<UserCategory> ListUserCategories(const ExampleState& state,
                                             const std::filesystem::path& folder);

// Appends `name` (as typed; its trimmed form goes into the list) with the
// code after the highest one (a damaged code naming no file is passed
// over), and creates its data file from the template. A blank name,
// or "blank", is refused with kAddNameMessage; past code 999 with
// kNoFreeCodeMessage. False, with a message shown, when nothing was added:
// no new data file is left behind either.
bool AddUserCategory(const ExampleState& state, const std::filesystem::path& folder,
                     const std::string& name, ByteSink* sink = nullptr);

// The data file ("userhed.003") of the first category named `name`
// (compared trimmed); nothing when none is.
std::optional<std::string> ResolveUserCategory(const ExampleState& state,
                                               const std::filesystem::path& folder,
                                               const std::string& name);

// The question asked before a rename, for the category now called `name`.
std::string RenamePrompt(const std::string& name);
inline constexpr const char* kRenameTitle = "Renaming Example Catagory";

// Gives the category at `position` the name `newName` in the list and in
// line 2 of its data file ("User Ex " + name). False, with a message shown,
// when a file could not be written.
bool RenameUserCategory(const ExampleState& state, const std::filesystem::path& folder,
                        int position, const std::string& newName, ByteSink* sink = nullptr);

// Removes the category at `position` from the list and deletes its data
// file. False, with a message shown, when the list could not be written.
// `sink` (tests) takes the bytes of every rewrite.
bool DeleteUserCategory(const ExampleState& state, const std::filesystem::path& folder,
                        int position, ByteSink* sink = nullptr);

}  // namespace vm
