/*
 * Turns engine data, preferences and shell state into the finished strings of the main window's
 * summary panels, component frame and caption. The functions only read their arguments and return
 * new values, so they share no state and can be called in any order. Whatever does not apply to
 * the current engine stays an empty string, or an unset optional for the window caption.
 */
#include "app/main_summary.h"

#include "engine/engine_volumes.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"

namespace vm {

std::string EngineVolumesText(const EngineData& engine, const Preferences& prefs) {
  const EngineVolumes volumes = ComputeEngineVolumes(
      engine.Number(slot::Bore), engine.Number(slot::Stroke), engine.Number(slot::CylinderCount),
      engine.Number(slot::CompressionRatio), prefs.MetricUnits());
  // The volumes come back in cubic inches whichever unit the user works in, so the metric branches
  // below convert them.
  const double displacement = volumes.engine;

  std::string first;
  if (!prefs.MetricUnits()) {
    first = "Eng CID :  " + FormatMask(displacement, "#####.#");
  } else if (displacement < 1600 / units::kCm3PerIn3) {
    // The limit is 1600 cc expressed in cubic inches, about 97.6. Below it the size reads in whole
    // and tenth ccs, from it on in litres: 350 cubic inches is about 5735 cc and reads 5.74.
    first = "Eng CCs:  " + FormatMask(units::kCm3PerIn3 * displacement, "#####.#");
  } else {
    first = "Eng Liters:  " + FormatMask(0.001 * units::kCm3PerIn3 * displacement, "#####.00");
  }

  std::string second = "Chmbr ccs:  ";
  if (volumes.chamber) second += FormatMask(units::kCm3PerIn3 * *volumes.chamber, "#####.#");
  return first + "\r" + second;
}

std::string TitleCommentsText(const Preferences& prefs) {
  return prefs.TitleComments[0] + "\r" + prefs.TitleComments[1];
}

ComponentLabels UpdateComponentLabels(const EngineData& engine) {
  ComponentLabels labels;
  // Fuel delivery is saved with the intake and has no label of its own.
  constexpr std::array<int, 5> kShown = {kShortBlock, kHead, kIntake, kExhaust, kCamValveTrain};
  // The row in the frame is the position in kShown, not the component number, so reordering the
  // list moves the texts to other labels.
  for (std::size_t i = 0; i < kShown.size(); ++i) {
    const auto c = static_cast<std::size_t>(kShown[i]);
    labels.Label1[i] = engine.ComponentFileNames[c];
    labels.Label2[i] = engine.ComponentComments[c];
  }
  // The supercharger type is held in the last slot before section 9 begins.
  const double type = engine.Number(SectionStart[9] - 1);
  if (type == 0) {
    // Label1[6] and Label2[5] stay empty here, which clears what an earlier supercharger showed.
    labels.Label1[5] = "None";
  } else if (type == 2) {
    labels.Label1[5] = "Centrifugal S/C:";
    labels.Label1[6] = engine.ComponentFileNames[kCentrifugalSupercharger];
    labels.Label2[5] = engine.ComponentComments[kCentrifugalSupercharger];
  } else if (type == 3) {
    labels.Label1[5] = "Turbocharger: ";
    labels.Label1[6] = engine.ComponentFileNames[kTurbocharger];
    labels.Label2[5] = engine.ComponentComments[kTurbocharger];
  } else if (type == 4) {
    labels.Label1[5] = "Centrifugal into";
    // With both blowers in use the second line names the Roots instead of a file, so neither file
    // name appears and the comment is the centrifugal's.
    labels.Label1[6] = "Roots S/C";
    labels.Label2[5] = engine.ComponentComments[kCentrifugalSupercharger];
  } else {
    // Type 1, and any value the chooser never writes, reads as a roots blower.
    labels.Label1[5] = "Roots S/C:";
    labels.Label1[6] = engine.ComponentFileNames[kRootsSupercharger];
    labels.Label2[5] = engine.ComponentComments[kRootsSupercharger];
  }
  return labels;
}

MainCaption UpdateMainCaption(const EngineData& engine, const ShellState& shell) {
  MainCaption caption;
  const int component = shell.CurrentComponent;
  const bool engineShown = component == kTotalEngine || component == kSavedTestShown;
  // The range test comes before the cast: a negative number or one past the components would index
  // outside the name array.
  if (component >= 0 && component < kCalcConditions) {
    const std::string& name = engine.ComponentFileNames[static_cast<std::size_t>(component)];
    // A long file name leaves no room for the maker's name.
    caption.text = name.size() <= 30 ? " Velmora Pro v3.3   Quorvane" : " Velmora Pro";
    caption.text += "     ";
    if (engineShown) caption.text += "Engine ";
    caption.text += "[ " + name + " ]";
  }
  if (component == kTotalEngine) {
    // For other components windowCaption stays unset, which tells the caller to keep the present
    // caption.
    caption.windowCaption = caption.text;
  } else if (component == kSavedTestShown) {
    caption.windowCaption =
        "Velmora Pro     Engine [" + engine.ComponentFileNames[0] + "]      " + shell.TestTitle;
  }
  return caption;
}

}  // namespace vm
