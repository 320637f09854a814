/*
 * Combines the intake ratings into one flow limit, and sizes plenum and carburettor from engine
 * dimensions. The two functions share no state; each fills a struct owned by the caller. Sizing
 * works in place: mode 0 overwrites the CarbCfm it reads, so a second such call on the same struct
 * corrects an already corrected rating.
 */
#include "sim/models/induction/intake_restriction.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/guarded.h"
#include "platform/number_forms.h"
#include "sim/models/checked_int.h"

namespace vm {

void SetupIntakeRestriction(const EngineData& engine, int ManifoldCode, int16_t FuelInjected,
                            IntakeRestriction& out) {
  int manifoldType = CheckedInt16(engine.Number(slot::ManifoldType));
  bool allowMeter = manifoldType == 3 || manifoldType == 4 || manifoldType == 7;
  auto ticked = [&](int s) { return SwitchOn(engine, s); };

  out.RestrictionCfm = 100000;
  if (ticked(slot::HasAirCleaner)) {
    GuardedAssign(out.RestrictionCfm, [&] { return engine.Number(slot::AirCleanerCfm) * 2.61; });
  }
  // Ratings in series add like resistances; an unusable one is passed over.
  if (ticked(slot::HasAirMeter) && allowMeter) {
    double meter = engine.Number(slot::AirMeterCfm) * 2.61;
    // The 100000 still counts when there is no air cleaner: a meter worth 1000 gives 1 / (0.00001
    // + 0.001), about 990.
    GuardedAssign(out.RestrictionCfm, [&] { return 1 / (1 / out.RestrictionCfm + 1 / meter); });
  }
  if (ticked(slot::HasRestrictor) && allowMeter) {
    double restrictor = engine.Number(slot::RestrictorCfm);
    GuardedAssign(out.RestrictionCfm,
                  [&] { return 1 / (1 / out.RestrictionCfm + 1 / restrictor); });
  }

  bool none = (FuelInjected == 1 && ManifoldCode == 3) || ManifoldCode > 5 ||
              !ticked(slot::HasSecondaryThrottles);
  out.SecondaryOpenRpm = none ? 0 : 1000 * (2 + engine.Number(slot::SecondaryThrottles));
}

void SetupCarbFlowArea(int ManifoldCode, double CylinderCount, int EstimatePlenum,
                       double CylinderDisplacement, double MeanRunnerDiameter, int Mode,
                       CarbSizing& io) {
  if (ManifoldCode > 5) return;
  int plenums = ManifoldCode == 1 || ManifoldCode == 5 ? 2 : 1;
  io.CylindersPerPlenum = ToInt16Checked(CylinderCount / plenums);
  if (EstimatePlenum == 1) {
    io.CarbLength = ManifoldCode > 3 ? 15 : 3.5;
    double x = io.CarbCfm / plenums;
    // The throttle bore that passes this rating, in.
    double bore = 0.272 * std::pow(x, 0.25) + 0.0509 * std::sqrt(x) - 0.000286 * x + 0.2;
    io.PlenumVolume =
        12 * MeanRunnerDiameter * std::sqrt(static_cast<double>(io.CylindersPerPlenum));
    // Codes 4 and 5 drop the runner-based volume for half the engine's displacement, and the wider
    // bore makes the area 1.56 times as large.
    if (ManifoldCode > 3) {
      io.PlenumVolume = CylinderCount * CylinderDisplacement * 0.5;
      bore *= 1.25;
    } else if (ManifoldCode == 3) {
      io.PlenumVolume *= 2.5;
    } else if (ManifoldCode == 2) {
      io.PlenumVolume *= 1.3;
    } else if (ManifoldCode == 1) {
      io.PlenumVolume *= 1.5;
    }
    io.CarbFlowArea = plenums * 3.1416 * (bore / 2) * (bore / 2);
  }
  if (Mode == 1) return;
  double engineVolume = CylinderDisplacement * CylinderCount;
  double volumeRatio = 2 * io.PlenumVolume / engineVolume;
  // A rating below the engine volume would make `share` negative.
  if (io.CarbCfm < engineVolume) return;
  // Only this share of the rating follows the plenum size. With 750 CFM, 350 in3 and an 87.5 in3
  // plenum, volumeRatio is 0.5 and share 0.107, so 750 becomes 40 + 670 = 710.
  double share = std::min(0.2 * (io.CarbCfm - engineVolume) / io.CarbCfm, 0.15);
  io.CarbCfm = io.CarbCfm * volumeRatio * share + io.CarbCfm * (1 - share);
}

}  // namespace vm
