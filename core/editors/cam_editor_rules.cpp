/*
 * Holds the decisions behind the cam editor: which fields are shown, when a stored text counts as
 * a change, and which cam files may be picked. Picking runs as a loop in which the chosen file's
 * kind is detected, a refusal is shown and the dialog opens again, until a file is accepted or the
 * user gives up. An accepted path is shortened for the box if it lies in the program's own cam
 * folder.
 */
#include "editors/cam_editor_rules.h"

#include <filesystem>
#include <system_error>

#include "filelib/cam_file_kind.h"
#include "filelib/cam_file_path.h"
#include "filelib/file_names.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"

namespace vm {

namespace fs = std::filesystem;

// Both editors must be registered under these names, because the result of the lookup is
// dereferenced directly.
const EditorSpec& CamEditorSpec() { return *FindSpecEditor("frmCamx"); }
const EditorSpec& DynamicsEditorSpec() { return *FindSpecEditor("frmDynamics"); }

CamFieldsShown CamFieldsFor(const std::array<bool, 2>& useCamFile,
                            const std::array<int, 2>& profileType) {
  CamFieldsShown shown;
  for (std::size_t k = 0; k < 2; ++k) {
    shown.numbers[k] = !useCamFile[k];
    shown.actualLash[k] = profileType[k] >= 4;
    // Design lash needs both a lash type and typed numbers, whereas actual lash stays shown even
    // when the side uses a cam file.
    shown.designLash[k] = shown.numbers[k] && shown.actualLash[k];
    shown.camFile[k] = useCamFile[k];
    // The captions are shared by both sides, so each stays as long as one side still shows its
    // field.
    shown.numberCaptions = shown.numberCaptions || shown.numbers[k];
    shown.camFileCaption = shown.camFileCaption || shown.camFile[k];
    shown.actualLashCaption = shown.actualLashCaption || shown.actualLash[k];
    shown.designLashCaption = shown.designLashCaption || shown.designLash[k];
  }
  return shown;
}

int AlignedProfileType(int picked, int other) {
  // The other side follows only when the pick crosses the boundary at 4: picking 5 against 2 gives
  // 5, but picking 5 against 6 leaves 6.
  return (picked < 4) != (other < 4) ? picked : other;
}

bool StoreCamSpec(EngineData& engine, int slot, const std::string& text, bool isAdvance) {
  std::string& stored = engine.SpecStore[slot];
  if (stored == text) return false;
  // For an advance, any difference in the text counts as a change, even if the number is the same.
  const bool changed = isAdvance || LeadingNumber(stored) != LeadingNumber(text);
  stored = text;
  if (changed) {
    engine.ChangedFlags[6] = 1;
    engine.ChangedFlags[0] = 1;
  }
  return changed;
}

bool CamFileNameUsable(const std::string& name, const fs::path& folder) {
  return CamFileNamePlaceExists(name, folder);
}

std::string CamFileBoxText(const std::string& chosen, const fs::path& programFolder) {
  std::string folder, name;
  SplitPath(folder, chosen, name);
  std::error_code ec;
  // Both folders are brought to canonical form, so different spellings of the same place compare
  // equal.
  const fs::path camFiles = fs::weakly_canonical(ResolvePath("CAMFILES", programFolder), ec);
  if (!ec && !folder.empty()) {
    const fs::path where = fs::weakly_canonical(ResolvePath(folder, "/"), ec);
    if (!ec && where == camFiles) return name;
  }
  // Reached for a file in another folder, for a bare name, and when a path could not be resolved;
  // the text is then kept as chosen.
  return chosen;
}

namespace {

std::optional<std::string> RefusalOf(const std::string& kind, const std::string& path) {
  const std::string prefix = "The file you chose:\r\r" + path + "\r\r";
  const std::string andrews = "Could be an Andrews cam file, however ";
  if (kind == "LW") {
    return prefix +
           "Is a Lobewise file and can not be used directly.  You must convert this file to a "
           "different format in the Lobewise program, like Tappetron., Comp Cams, etc.";
  }
  if (kind.empty()) return prefix + "Is not a recognized cam file type and can not be used.";
  if (kind == "+A") {
    return prefix + andrews +
           "the Max tappet lift of the OPN file is not within .001'' of the Max tappet lift of "
           "the CLS file.  This file combination can not be used.";
  }
  if (kind == "-A") {
    return prefix + andrews +
           "the Velmora Pro requires the 2 files to have an OPN and CLS extension for the file "
           "describing the opening and closing ramps.  This file either:\r  -  Does not have the "
           "right extension.\r  -  Does not have a matching file for the other ramp\r     with "
           "the correct extension in this directory.";
  }
  // Every other non-empty kind is accepted, so a new kind that must be refused needs a branch
  // above.
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PickCamFile(bool exhaust, const std::string& boxText,
                                       const fs::path& programFolder) {
  std::string folder, name;
  SplitPath(folder, boxText, name);
  FileRequest request;
  request.title = std::string("Pick ") + (exhaust ? "Exhaust" : "Intake") + " Cam File";
  // The dialog opens in the folder of the file now in the box, or in CAMFILES when the box names
  // no folder.
  request.folder = folder.empty() ? ResolvePath("CAMFILES", programFolder).string() : folder;
  request.filter =
      "Typical Tappetron (*.c*)|*.c*;*.C*|Typical CompCam (*.DAT)|*.DAT;*.dat|All Files "
      "(*.*)|*.*";
  for (;;) {
    const std::optional<std::string> chosen = CurrentPrompter().AskOpenFile(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    // The check of its own, so a failed pick leaves the results of the
    // last run as they are.
    int16_t status = 0;
    std::string kind;
    std::error_code ec;
    const fs::path path(*chosen);
    // A pipe or a device would never end the count of its lines.
    if (!fs::exists(path, ec) || fs::is_regular_file(path, ec)) {
      kind = DetectCamFileKind(kCamDetectPicker, path, status).Kind;
      // This status ends the picking with no choice, and no refusal is shown from here.
      if (status == kCamFileStatus) return std::nullopt;
    }
    const std::optional<std::string> refusal = RefusalOf(kind, *chosen);
    if (!refusal) return CamFileBoxText(*chosen, programFolder);
    ShowMessage(*refusal, "");
  }
}

}  // namespace vm
