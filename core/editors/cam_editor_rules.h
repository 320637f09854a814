#pragma once
// The cam editor's rules beside the frame and the timing arithmetic: which
// boxes a lobe shows when it is given by a cam file or by numbers, the one
// profile family both lobes keep, the dynamics switch, how a changed spec
// is stored, and the pick of a measured cam file.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "editors/editor_table.h"
#include "engine/engine_data.h"

namespace vm {

// The cam editor's and the dynamics editor's entries in the editor table.
const EditorSpec& CamEditorSpec();
const EditorSpec& DynamicsEditorSpec();

// What the two lobes' columns show (index 0 intake, 1 exhaust).
struct CamFieldsShown {
  // Duration, opening, closing, lobe lift, gross valve lift and dwell.
  std::array<bool, 2> numbers{};
  std::array<bool, 2> actualLash{};
  std::array<bool, 2> designLash{};
  // The cam-file name box and its Pick button.
  std::array<bool, 2> camFile{};
  // The row captions.
  bool numberCaptions = false;
  bool actualLashCaption = false;
  bool designLashCaption = false;
  bool camFileCaption = false;
};

// From the "Use a Cam File" boxes and the profile-type list positions: a
// lobe given by a file hides the numbers the file replaces, and the lashes
// show only for a family whose lash is entered (position 4 and above).
CamFieldsShown CamFieldsFor(const std::array<bool, 2>& useCamFile,
                            const std::array<int, 2>& profileType);

// The other lobe's profile type once one lobe's was picked: both lobes stay
// in the same family (below 4, or 4 and above).
int AlignedProfileType(int picked, int other);

// Writes `text` into `slot` only when it differs, and marks the cam and the
// engine changed when the number it stands for differs (for the advance,
// whenever the text differs). True when it marked them.
bool StoreCamSpec(EngineData& engine, int slot, const std::string& text, bool isAdvance = false);

// The messages a cam-file box gives while names may not be typed.
inline const std::string kPickCamFileNote =
    "Click on the 'Pick' button to pick a cam file.\r\rYou can enter a Cam File directly "
    "(recommended for more advanced users only) by clicking on Preferences at the top of the "
    "Main Screen.";
inline const std::string kTypedCamFileNotice =
    "It is generally more reliable to click on one of the 'Pick' buttons to Browse through files "
    "to pick a Cam File Name.\r\rThe original Cam File Name will now be restored.\r\rIf you feel "
    "confident typing in Cam File Names directly, you must allow this option by clicking on the "
    "'Reading Data Files' tab in the Preferences menu (top of main screen).\r\r(This message "
    "shown only once for each program session.)";
inline const std::string kUseCamFileHelp =
    "Check the 'Yes' check box to indicate you want to use a Cam File for that particular lobe.";
inline const std::string kDurationAt200Help =
    "Intake Duration in crank degrees at .200 inches of tappet lift, which is the standard used by "
    "most cam grinders.  This value can not be entered directly but is calculated from the inputs "
    "above.  Click on refresh to update this value.";

// True when a cam-file box holding `name` names a place a file could be
// read from (the file may still be missing); a blank name names none.
// Bare names are looked for under the program folder `folder`.
bool CamFileNameUsable(const std::string& name, const std::filesystem::path& folder);

// The text the cam-file box takes for a file picked at `chosen`: its name
// alone when it lies in the CAMFILES folder of the program folder
// `programFolder` (whatever the case of the names), else the full path.
std::string CamFileBoxText(const std::string& chosen, const std::filesystem::path& programFolder);

// The pick of a cam file for one lobe whose box holds `boxText`: the open
// dialog from the box's folder (or CAMFILES), until a usable file is chosen;
// a file of a kind the program can not read gives its message and the
// dialog again. The box's new text, or nothing when the pick ends without
// a file (Cancel, or a file that is not there). CAMFILES is that of the
// program folder `programFolder`.
std::optional<std::string> PickCamFile(bool exhaust, const std::string& boxText,
                                       const std::filesystem::path& programFolder);

}  // namespace vm
