/*
 * Prepares and finishes the choice of an example category, passing its results through the shared
 * ExampleState. Before the picker opens, the user may be asked to save, the library's three
 * folders are set, and the kind's code and choice flags are filled in. The category list depends
 * on that kind code, and the step after the picker depends on the codes, count and kind the list
 * stored. So the kind must be prepared before the list is made, and the list before the chosen
 * index is turned into a data file name.
 */
#include "examples/example_pick.h"

#include <filesystem>

#include "examples/example_categories.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

// The file by which the standard edition's example folder is known.
constexpr const char* kLibraryMark = "cmb1-5.s";

std::string WithSeparator(std::string folder) {
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
  return folder;
}

}  // namespace

PickStart AskSaveBeforePick(ExampleState& state, const EngineData& engine, int component) {
  // A null pointer means no question applies: an unchanged head, or a component other than head
  // and cam, goes straight on. The cam is asked about without a look at its changed flag.
  int* asked = nullptr;
  std::string part;
  if (component == kHead && engine.ChangedFlags[kHead] != 0) {
    asked = &state.HeadSaveAsked;
    part = "Cylinder Head";
  } else if (component == kCamValveTrain) {
    asked = &state.CamSaveAsked;
    part = "Cam";
  }
  // The flag is raised before asking, so a cancelled question also counts as asked.
  if (asked == nullptr || *asked != 0) return PickStart::Go;
  *asked = 1;
  const Answer answer =
      Ask("If you choose an Example from a Standard Velmora, nearly all the current " + part +
              " specs will be overwritten or changed by this new Example's specs.  Do you want to "
              "save these current " +
              part +
              " specs before you pick an Example?\r\r(This message is shown only once for each "
              "program session.)",
          "Stop from Picking an Example ?", Buttons::YesNoCancel, Icon::Question);
  if (answer == Answer::Cancel) return PickStart::Stop;
  if (answer == Answer::Yes) {
    ShowMessage("When this screen is gone, click on 'Save to Library' to save these " + part +
                " specs before picking an Example.");
    return PickStart::CloseBrowser;
  }
  return PickStart::Go;
}

bool LocateExampleLibrary(ExampleState& state, ShellState& shell, const Preferences& prefs,
                          const std::filesystem::path& folder) {
  if (prefs.Prefs[kPrefExampleSource] == 1) {
    std::string path = TrimBlanks(prefs.StdEditionPath);
    // One trailing slash is dropped so that "std/" gives "std/combo/" and not a doubled slash.
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    const std::string combo = WithSeparator(path + "/combo");
    // With the error code, exists returns false on a failed check and does not throw, so the user
    // gets the message below.
    std::error_code ec;
    if (!std::filesystem::exists(ResolvePath(combo + kLibraryMark, folder), ec)) {
      ShowMessage(
          "Your Velmora Examples were not found at this folder (directory) that you "
          "specified:\r\r    " +
          path +
          "\r\rReturn to the Main Screen and click on Preferences at the top.  Then either type "
          "a different Directory or select to use the Velmora Example Library which is supplied "
          "with version of Velmora Pro.");
      return false;
    }
    state.ExampleComboFolder = combo;
    state.ExampleFolder = WithSeparator(path + "/vmexmp");
    state.ExampleTextFolder = WithSeparator(path + "/text");
  } else {
    const std::string root = WithSeparator(folder.string());
    state.ExampleComboFolder = root + "vmexmp/combo/";
    state.ExampleFolder = root + "vmexmp/";
    state.ExampleTextFolder = root + "vmexmp/text/";
  }
  shell.ExampleComboFolder = state.ExampleComboFolder;
  return true;
}

void PrepareExampleKind(ExampleState& state, int component) {
  // Flags left by an earlier kind would turn plain values of this one into list lookups.
  state.ExampleChoiceSpecs.fill(0);
  const auto mark = [&](std::initializer_list<int> items) {
    for (int i : items) state.ExampleChoiceSpecs[static_cast<std::size_t>(i)] = 1;
  };
  if (component == kHead) mark({1, 3, 9});
  if (component == kIntake) mark({8});
  if (component == kCamValveTrain) mark({1, 3, 4});
  const ExampleKind* kind = ExampleKindOfComponent(component);
  state.ExampleKindCode = kind ? std::string(kind->code) : std::string();
  state.ChosenCategoryIndex = 1;
}

bool TakeChosenCategory(ExampleState& state) {
  const int index = state.ChosenCategoryIndex;
  // The index equal to the count is allowed: with 15 head categories, 0 to 14 build names such as
  // "SBCVhed.NEW", and 15 takes the text stored in slot 15 as the whole file name. A negative
  // index means no choice.
  if (index < 0 || index > state.ExampleCategoryCount) return false;
  const auto at = static_cast<std::size_t>(index);
  state.ExampleCategory = index == state.ExampleCategoryCount
                              ? state.ExampleCategoryCodes[at]
                              : state.ExampleCategoryCodes[at] + state.ExampleKindCode + ".NEW";
  state.ExampleNoteKind = state.ExampleCategoryKinds[0];
  state.ExampleSpecOffset = 20;
  return true;
}

}  // namespace vm

namespace vm {

std::vector<std::string> ListBuiltInCategories(ExampleState& state, std::string& caption) {
  std::vector<std::string> names;
  const ExampleKind* kind = FindExampleKind(state.ExampleKindCode);
  caption.clear();
  if (kind == nullptr) return names;
  caption = std::string(kind->caption) + " for Picking";
  for (std::size_t k = 0; k < kind->categories.size(); ++k) {
    names.emplace_back(kind->categories[k].name);
    // Name and code share index k, so the picker's index finds the right code later.
    state.ExampleCategoryCodes[k] = std::string(kind->categories[k].code);
  }
  state.ExampleCategoryKinds[0] = state.ExampleKindCode;
  state.ExampleCategoryCount = static_cast<int>(names.size());
  return names;
}

}  // namespace vm
