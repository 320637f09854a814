#pragma once
// The cam editor's preview of each lobe's duration at .200 in of tappet
// lift: the simulation's lift-profile set-up run on the editor's values as
// they stand, before anything is stored.
#include <array>
#include <filesystem>
#include <string>

#include "editors/cam_timing.h"
#include "settings/preferences.h"

namespace vm {

// What the set-up reads of the editor besides the timing boxes.
struct CamPreviewChoices {
  std::array<int, 2> profileType{};  // list positions, intake then exhaust
  std::array<int, 2> dwellIndex{};   // list positions
  int timingReference = 0;           // list position
  std::array<bool, 2> useCamFile{};  // "Use a Cam File"
};

// The two duration labels, intake then exhaust: "###.0", empty for a lobe
// given by a cam file, both empty when a cam file can not be used.
struct CamPreviewLabels {
  std::string intake;
  std::string exhaust;
  bool failed = false;
};

// Lengths in the boxes are millimetres when `prefs` says so. The check of
// a cam file keeps a status of its own; nothing of the last run is touched.
// A cam file is looked for under the program folder `folder`.
CamPreviewLabels CamDurationPreview(const CamBoxes& boxes, const CamPreviewChoices& choices,
                                    const Preferences& prefs, const std::filesystem::path& folder);

}  // namespace vm
