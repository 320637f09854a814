#include "engine/spec_menus.h"

#include <array>

#include "engine/slot_section.h"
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

std::string SettingPlaceOpened(const EngineData& engine, int slot) {
  const int menu = SectionOfSlot(slot);
  const std::string window = SpecWindowOpened(menu);
  // Both sides of the valve train show the same captions, each in its frame.
  if (menu == kValveTrainDynamics)
    return (slot < slot::ExhaustValveTrainType ? "Intake" : "Exhaust") +
           std::string(" Valve Train Specs in ") + window;
  // A centrifugal into a Roots supercharger shows each in its own window.
  if (engine.Number(slot::SuperchargerType) == 4) {
    if (menu == kRootsSupercharger) return "Roots Supercharger, from View Roots in " + window;
    if (menu == kCentrifugalSupercharger)
      return "Centrifugal Supercharger, from View Cent. in " + window;
  }
  return window;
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
