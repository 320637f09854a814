/*
 * Checks a typed name and then does one of two jobs in the test library, adding a folder or
 * renaming a test. Renaming() picks the job for the window's words and for Accept alike, so the
 * two can not disagree. Accept shows a refusal itself before it returns false.
 */
#include "results/new_name_flow.h"

#include "platform/prompter.h"
#include "platform/text_case.h"
#include "results/test_library_edits.h"
#include "results/test_names.h"

namespace vm {

NewNameFlow::NewNameFlow(const TestChoice& choice, ConfigData& config)
    : choice_(choice), config_(config) {}

std::string NewNameFlow::Caption() const {
  return Renaming() ? "Rename Test to This Name" : "Add New Directory";
}

std::string NewNameFlow::Instruction() const {
  return std::string("Enter a name for ") +
         (Renaming() ? "renaming the test '" + choice_.ChosenTestName + "' to"
                     : std::string("the new Directory")) +
         " of up to 8 characters with no periods (.) .";
}

std::string NewNameFlow::NameLabel() const {
  return std::string("New ") + (Renaming() ? "Test" : "Directory") + " Name";
}

bool NewNameFlow::Accept(const std::string& typed, FileMover* mover) {
  // Checks, comparisons and the library calls below get the upper case form: "dyno1" goes on as
  // "DYNO1".
  const std::string name = UpperCase(typed);
  if (auto refusal = NameRefusal(Renaming() ? kTestKindWord : kFolderKindWord, name)) {
    ShowMessage(*refusal);
    return false;
  }
  if (!Renaming()) {
    if (auto refusal = AddLibraryFolder(choice_.Home, name)) {
      ShowMessage(*refusal);
      return false;
    }
    // Reached once the folder was added, so a refused name leaves the last used folder as it was.
    config_.LastTestDirectory = name;
    return true;
  }
  // The name it has already, in any case: nothing to do.
  if (SameIgnoringCase(name, choice_.ChosenTestName)) return true;
  // Nothing has been renamed yet, so any answer but Yes leaves both tests alone.
  if (TestNamed(choice_.Home, choice_.ChosenTestFolder, name, choice_.ChosenTestFile) &&
      Ask("This name already exists.  Do you want to replace the Saved Test with these new test "
          "results?",
          " Test Name Already Exists", Buttons::YesNo, Icon::Question) != Answer::Yes) {
    return false;
  }
  if (auto refusal =
          RenameTest(choice_.Home, choice_.ChosenTestFolder, choice_.ChosenTestFile, name, mover)) {
    ShowMessage(*refusal, "Rename Test", Icon::Exclamation);
    return false;
  }
  return true;
}

}  // namespace vm
