/*
 * Rewrites a head or cam in place in the engine's spec store, and works out supercharger values
 * from the raw file items. ConvertToProSpecs picks the head or cam routine by component; each
 * reads the old meaning of a slot before overwriting it, so the order of steps matters. A
 * component may be converted only once after loading: a second pass would divide the flow
 * coefficients by 100 again and flip the flow table switches back. EstimateStdSupercharger stands
 * apart, touching no engine and returning its result as a struct.
 */
#include "filelib/std_spec_conversion.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/spec_slots.h"
#include "filelib/flow_list.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_case.h"

namespace vm {
namespace {

// Ratios of the exhaust port to its valve: a better flowing exhaust valve
// is taken to sit in a bigger port.
constexpr double kPortRatio = 0.8;
// Reached at a flow coefficient of 0.65, since 0.8 + 0.6 * 0.25 = 0.95.
constexpr double kPortRatioCap = 0.95;
// Two exhaust valves into one port (choice position 1).
constexpr double kSiamesedPortFactor = 1.41;

struct MakerAbbreviation {
  std::string_view shortName;
  std::string_view fullName;
};
// Full names end in a space because the rest of the text is joined on directly.
constexpr MakerAbbreviation kCamMakers[] = {
    {"BlR", "Blue Racer "},
    {"Ms", "Ford Motorsports "},
    {"CC", "Competition Cams "},
    {"Lun", "Lunati "},
};

std::string Percent(const std::string& text) {
  return FormatMask(LeadingNumber(text) * 0.01, "#.###");
}

// One side's flow list moves from its test-pressure slot into the table.
void MoveFlowList(EngineData& e, int side, int pressureSlot) {
  // The slot holds the whole flow list as text here, so it must be parsed before the test pressure
  // replaces it below.
  const FlowList list = ConvertFlowTable(e.SpecStore[static_cast<std::size_t>(pressureSlot)]);
  for (int r = 0; r <= list.lastRow; ++r) {
    e.FlowTable[side][0][r] = list.Lift(r);
    e.FlowTable[side][1][r] = list.Flow(r);
  }
  e.SpecStore[static_cast<std::size_t>(pressureSlot)] = list.TestPressure();
}

void ConvertHead(EngineData& e, bool millimetres) {
  auto& s = e.SpecStore;
  s[slot::ExhaustFlowCoef] = Percent(s[slot::ExhaustFlowCoef]);
  s[slot::IntakeFlowCoef] = Percent(s[slot::IntakeFlowCoef]);
  s[slot::IntakeAntiReversion] = "0";

  // Already a fraction, thanks to Percent above. At 0.5 the ratio is 0.8 + 0.06 = 0.86, so a 1.6
  // valve gets a port of about 1.38.
  const double c = e.Number(slot::ExhaustFlowCoef);
  double ratio = c < 0.4 ? kPortRatio : kPortRatio + 0.6 * (c - 0.4);
  ratio = std::min(ratio, kPortRatioCap);
  // Applied after the cap, so a shared port may be larger than its valve. 1.41 squared is about 2,
  // the area of two ports.
  if (e.Number(slot::ExhaustValvesPorts) == 1) ratio *= kSiamesedPortFactor;
  s[slot::ExhaustPortDiameter] = FormatMask(ratio * e.Number(slot::ExhaustValveDiameter), "##.00");
  s[slot::ExhaustPortLength] = millimetres ? "76.2" : "3";
  s[slot::ExhaustAntiReversion] = "0";

  // The standard edition's 1 means "use the flow table".
  for (int useSlot : {slot::IntakeUseSingleFlowCoef, slot::ExhaustUseSingleFlowCoef}) {
    s[static_cast<std::size_t>(useSlot)] = e.Number(useSlot) == 1 ? "0" : "1";
  }
  const std::string& comment = e.ComponentComments[kHead];
  // "Alum" counts in any letter case, the two shorter forms only as spelled. Text without a match
  // gives code 0.
  const bool aluminium = UpperCase(comment).find("ALUM") != std::string::npos ||
                         comment.find("Alu") != std::string::npos ||
                         comment.find("Alm") != std::string::npos;
  s[slot::HeadMaterial] = aluminium ? "2" : "0";
  s[slot::SwirlRating] = "0";

  // Must come before the lists are moved in: they fill only the first two columns and their own
  // rows, and older values would remain elsewhere.
  for (int side = 0; side < 2; ++side) {
    for (int column = 0; column < 3; ++column) {
      for (int row = 0; row < kFlowListRows; ++row) e.FlowTable[side][column][row].clear();
    }
  }
  if (s[slot::IntakeUseSingleFlowCoef] == "0") MoveFlowList(e, 0, slot::IntakeFlowTestPressure);
  if (s[slot::ExhaustUseSingleFlowCoef] == "0") MoveFlowList(e, 1, slot::ExhaustFlowTestPressure);
  // Clears by slot number, so a slot added between these two would be emptied as well.
  for (int k = slot::ValveAnglesMarker; k <= slot::ExhaustValveDeckDistance; ++k) {
    s[static_cast<std::size_t>(k)].clear();
  }
}

// The match is case-sensitive and only at the start: "CC 270" has its "CC" replaced, while text
// with no known maker comes back unchanged.
std::string SpelledOutMaker(const std::string& example) {
  for (const auto& maker : kCamMakers) {
    if (example.starts_with(maker.shortName)) {
      return std::string(maker.fullName) + example.substr(maker.shortName.size());
    }
  }
  return example;
}

void ConvertCam(EngineData& e, const StdConversion& how) {
  auto& s = e.SpecStore;
  e.ComponentComments[kCamValveTrain] =
      "Standard Velmora Example: " + SpelledOutMaker(how.example) +
      "  (Valve Train Dynamics were turned Off because this example does not include info on "
      "these specs.)";
  // Both lash tests need each side's own profile type, so they must run before the exhaust type is
  // overwritten with the intake's below.
  if (e.Number(slot::IntakeProfileType) > 3) s[slot::IntakeDesignLash] = s[slot::IntakeActualLash];
  if (e.Number(slot::ExhaustProfileType) > 3) {
    s[slot::ExhaustDesignLash] = s[slot::ExhaustActualLash];
  }
  for (int k : {slot::IntakeUseCamFile, slot::ExhaustUseCamFile, slot::CalcValveTrainDynamics,
                slot::IntakeDwellOverNose, slot::ExhaustDwellOverNose}) {
    s[static_cast<std::size_t>(k)] = "0";
  }
  const double intake = e.Number(slot::IntakeCenterline);
  // Intake 106 and exhaust 114 give a lobe centre of 110, hence 4 degrees of advance; a negative
  // difference is written as a positive number with "Retard".
  const double lobeCentre = (e.Number(slot::ExhaustCenterline) + intake) / 2;
  const double advance = lobeCentre - intake;
  const char* word = advance == 0 ? " Straight Up" : advance > 0 ? " Advance" : " Retard";
  s[slot::CamAdvance] = FormatMask(std::abs(advance), "##.0") + word;
  s[slot::ExhaustProfileType] = s[slot::IntakeProfileType];
  // The name comes from an example's text: it names a file in the cam
  // library folder and never a path outside it.
  const auto folderEnd = how.camFileName.find_last_of("\\/:");
  std::string name =
      folderEnd == std::string::npos ? how.camFileName : how.camFileName.substr(folderEnd + 1);
  // These two contain no separator, so they pass the cut above, yet they name folders.
  if (name == "." || name == "..") name.clear();
  e.ComponentFileNames[kCamValveTrain] = name;
}

double Item(const std::array<std::string, 361>& items, int n) {
  return LeadingNumber(items[static_cast<std::size_t>(n)]);
}

// Converting a double outside int's range is undefined behaviour; this bound keeps both casts well
// inside it.
constexpr double kMostRootsSizeCode = 1e6;

double RootsEfficiency(int group) { return group == 0 ? 0.55 : group == 1 ? 0.6 : 0.75; }

// Only the exact codes 0 to 4 match; anything else, fractions included, gets 0.85.
double UserTurboEfficiency(double code) {
  constexpr double kByCode[] = {0.65, 0.7, 0.73, 0.75, 0.8};
  for (int k = 0; k < 5; ++k) {
    if (code == k) return kByCode[k];
  }
  return 0.85;
}

}  // namespace

bool ConvertToProSpecs(int component, EngineData& engine, const StdConversion& how) {
  if (component == kHead) {
    ConvertHead(engine, how.millimetres);
  } else if (component == kCamValveTrain) {
    ConvertCam(engine, how);
  } else {
    ShowMessage("Should not happen:  Sub ConvertToProSpecs ");
    return false;
  }
  return true;
}

StdSupercharger EstimateStdSupercharger(const std::array<std::string, 361>& items, int cylinders,
                                        double cubicInchesPerCylinder) {
  StdSupercharger sc;
  const double code = Item(items, 90);
  // Code 1 and any unlisted code become a turbo, while an item that is not a number reads 0 and
  // means none.
  sc.kind = code == 0 ? 'N' : code == 3 ? 'C' : code == 2 ? 'R' : 'T';
  sc.throttle = sc.kind == 'N' ? 'B' : 'D';
  switch (sc.kind) {
    case 'C':
      sc.boostLimit = 10000;
      sc.intercooler = Item(items, 109) * 0.05;
      sc.efficiency = Item(items, 103) * 0.05 + 0.55;
      sc.driveRatio = Item(items, 108) * 4;
      sc.islandCfm = Item(items, 104);
      sc.pressureRatio = Item(items, 105);
      sc.islandRpm = Item(items, 106) * 4;
      sc.maxSafeRpm = Item(items, 107) * 4;
      break;
    case 'R': {
      // Three leakages of each size; a code beyond any size (a damaged
      // file) is held where the whole numbers below can still be formed.
      const double size = std::clamp(Item(items, 99), -kMostRootsSizeCode, kMostRootsSizeCode);
      // The 0.01 keeps a quotient just under a whole number from dropping a group. Size 5 gives
      // group 1 and leakage 5 - 3 - 1 = 1; size 3 gives group 1 and leakage -1.
      const int group = static_cast<int>(std::floor(size / 3 + 0.01));
      sc.boostLimit = 10000;
      sc.efficiency = RootsEfficiency(group);
      sc.driveRatio = Item(items, 101);
      sc.leakageCode = static_cast<int>(size - 3 * group - 1);
      sc.displacement = Item(items, 100);
      break;
    }
    case 'T': {
      sc.boostLimit = Item(items, 96);
      sc.intercooler = Item(items, 97) * 0.05;
      sc.turbineEfficiency = 0.6;
      const double size = std::round(Item(items, 91));
      if (size < 4) {
        // Sized by the program: a nozzle area for a 250 cubic-inch engine,
        // scaled to this one.
        const double base = size == 0 ? 0.8 : size == 1 ? 1.4 : size == 2 ? 2.8 : 5;
        sc.turboEfficiency = 0.68;
        sc.turboPressureRatio = 1.7;
        // With size 1 and 350 cubic inches in all, the area is 1.4 * 350 / 250 = 1.96, and the
        // flow below is 0.85 * 1.96 / 0.004 = 416.5.
        sc.nozzleArea = base * cylinders * cubicInchesPerCylinder / 250;
        sc.turboIslandCfm = 0.85 * sc.nozzleArea / 0.004;
      } else {
        const double housing = Item(items, 95);
        sc.turboEfficiency = UserTurboEfficiency(Item(items, 92));
        sc.turboPressureRatio = Item(items, 94);
        sc.turboIslandCfm = Item(items, 93);
        // Runs the other way from the branch above: the flow is given and the area follows. 500
        // with housing 1 gives 500 * 0.004 * 1.2 = 2.4.
        sc.nozzleArea = sc.turboIslandCfm * 0.004 * (housing == 0 ? 0.9 : housing == 1 ? 1.2 : 1.5);
      }
      break;
    }
    default:
      break;
  }
  return sc;
}

}  // namespace vm
