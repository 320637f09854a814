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
