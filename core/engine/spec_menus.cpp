#include "engine/spec_menus.h"

#include <array>

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"

namespace vm {
namespace {

constexpr std::array<const char*, 15> kMenuNames = {"",
                                                    "Short Block",
                                                    "Heads",
                                                    "Intake",
                                                    "Fuel Delivery",
                                                    "Exhaust",
                                                    "Cam/Valve Train",
                                                    "",
                                                    "Valve Train Dynamics",
                                                    "Roots Supercharger",
                                                    "Centrifugal Supercharger",
                                                    "Turbocharger",
                                                    "Calculation Conditions",
                                                    "Nitrous Oxide",
                                                    "Spark Curve"};

}  // namespace

std::string SpecMenuName(int menu) {
  return menu >= 0 && menu < static_cast<int>(kMenuNames.size()) ? kMenuNames[menu] : "";
}

std::string SpecWindowOpened(int menu) {
  switch (menu) {
    case kShortBlock: return "Short Block Specs";
    case kHead: return "Head Specs";
    case kIntake: return "Intake System Specs";
    case kFuelDelivery: return "Fuel Delivery Specs, from See Specs in Intake System Specs";
    case kExhaust: return "Exhaust System Specs";
    case kCamValveTrain: return "Cam/Valve Train Specs";
    case kValveTrainDynamics:
      return "Valve Train Specs, from See Specs for Dynamics in Cam/Valve Train Specs";
    case kRootsSupercharger:
    case kCentrifugalSupercharger:
    case kTurbocharger: return "Turbo/Supercharger Specs";
    case kCalcConditions: return "Calculate Performance";
    case kNitrousOxide: return "Nitrous Oxide Specs, from See Nitrous Specs in Calculate Performance";
    case kSparkCurve: return "Spark Curve, from See Specs in Calculate Performance";
    default: return "";
  }
}

bool MenuUsedByRun(const EngineData& engine, int menu) {
  const double type = engine.Number(slot::SuperchargerType);
  switch (menu) {
    case kFuelDelivery:
      return !SwitchOn(engine, slot::FuelCalcOff);
    case kValveTrainDynamics:
      return SwitchOn(engine, slot::CalcValveTrainDynamics);
    case kRootsSupercharger:
      return type == 1 || type == 4;
    case kCentrifugalSupercharger:
      return type == 2 || type == 4;
    case kTurbocharger:
      return type == 3;
    case kNitrousOxide:
      return !SwitchOn(engine, slot::NitrousOff);
    case kSparkCurve:
      return engine.Number(slot::SparkMode) == 1;
    default:
      return true;
  }
}

}  // namespace vm
