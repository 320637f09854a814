// The Send dialog's logic.
#include "prefs/send_form.h"

#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"
#include "prefs/vehicle_programs.h"

namespace vm {
namespace {
// Keeps the choice and the user's three texts behind the Send dialog. The constructor copies the
// texts of entry 3 out of the config, edits through Text change only that copy, and Store writes
// it back. A valid choice, in contrast, reaches the config as soon as Select gets it. Send stores
// first and then decides whether the link may go ahead.
constexpr std::size_t kUser = kUserVehicleProgram;
}  // namespace

SendForm::SendForm(ConfigData& config) : config_(config) {
  texts_ = {config.VehicleProgramFiles[kUser], config.VehicleProgramFolders[kUser],
            config.VehicleProgramTitles[kUser]};
  const int index = config.VehicleProgramIndex;
  if (index >= 0 && index < kVehicleProgramCount) selected_ = index;
}

void SendForm::Select(int option) {
  if (option < 0 || option >= kVehicleProgramCount) return;
  selected_ = option;
  config_.VehicleProgramIndex = option;
}

bool SendForm::UserBoxesEnabled() const { return selected_ == kUserVehicleProgram; }
// Without the kNoOption test, option -1 would match an empty selection; LookFor relies on this to
// keep -1 from becoming an array index.
bool SendForm::LookForEnabled(int option) const {
  return selected_ != kNoOption && option == selected_;
}
bool SendForm::SendEnabled() const { return selected_ != kNoOption; }

void SendForm::Store() {
  if (selected_ != kNoOption) config_.VehicleProgramIndex = selected_;
  config_.VehicleProgramFiles[kUser] = texts_[kExeName];
  config_.VehicleProgramFolders[kUser] = texts_[kLocation];
  config_.VehicleProgramTitles[kUser] = texts_[kIconName];
}

bool SendForm::Send() {
  if (selected_ == kNoOption) return false;
  Store();
  // Store has already run, so a refused Send still keeps what was typed.
  if (selected_ == kUserVehicleProgram && (texts_[kExeName].empty() || texts_[kIconName].empty())) {
    ShowMessage(
        "You must enter both the Program EXE Name and Program Icon Name for a valid Custom "
        "Configuration.");
    return false;
  }
  return true;
}

void SendForm::LookFor(int option, const SendSeek& seek) {
  if (!LookForEnabled(option)) return;
  std::string wanted = BuiltInVehicleProgramFile(option);
  if (option == kUserVehicleProgram) {
    wanted = TrimBlanks(texts_[kExeName]);
    // Case is ignored for this check only; the search gets the name as typed.
    if (UpperCase(wanted).find(".EXE") == std::string::npos) {
      ShowMessage(
          "Program EXE Name must include the .EXE extension.\r\rEnter a valid Program EXE Name "
          "and try again.");
      return;
    }
  }
  const std::string found = seek(wanted);
  if (found.empty()) {
    ShowMessage("Unable to locate this Vehicle Program on your system.");
    return;
  }
  const std::string folder = FoundProgramFolder(found, wanted);
  // The user's folder waits in its box until Store, while a built-in program's goes straight into
  // the config.
  if (option == kUserVehicleProgram)
    texts_[kLocation] = folder;
  else
    config_.VehicleProgramFolders[static_cast<std::size_t>(option)] = folder;
}

}  // namespace vm
