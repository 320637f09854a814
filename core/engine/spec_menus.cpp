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

namespace {

// The window between the main window and the supercharger editors.
constexpr int kSuperchargerChooser = -1;
constexpr int kMainWindow = 0;

// Which button of which window opens each spec window, as the windows
// themselves have it: the main window's buttons, and the buttons of the
// windows opened from them.
struct WindowOpener {
  int window;
  const char* title;   // the window as the user sees it: its caption before " for: ", spelt
                       // as the caption spells it
  const char* button;  // the button that opens it
  int from;            // the window that button is in
};

constexpr WindowOpener kOpeners[] = {
    {kShortBlock, "Short Block Specs", "Short Block Specs", kMainWindow},
    {kHead, "Cylinder Head Specs", "Head Specs", kMainWindow},
    {kIntake, "Intake System Specs", "Intake System Specs", kMainWindow},
    {kFuelDelivery, "Fuel Delivery Specs", "See Specs", kIntake},
    {kExhaust, "Exhaust System Specs", "Exhaust System Specs", kMainWindow},
    {kCamValveTrain, "Cam/Valve Train Specs", "Cam/Valve Train Specs", kMainWindow},
    {kValveTrainDynamics, "Valve Train Dynamics Specs", "See Specs for Dynamics", kCamValveTrain},
    {kSuperchargerChooser, "Type of Supercharger", "Turbo/Supercharger Specs", kMainWindow},
    {kRootsSupercharger, "Roots Supercharger Specs", "View Specs", kSuperchargerChooser},
    {kCentrifugalSupercharger, "Centrifugal Supercharger Specs", "View Specs",
     kSuperchargerChooser},
    {kTurbocharger, "Turbocharger Specs", "View Specs", kSuperchargerChooser},
    {kCalcConditions, "Calculate Performance Conditions", "Calculate Performance", kMainWindow},
    {kNitrousOxide, "Nitros Oxide Specs", "See Nitrous Specs", kCalcConditions},
    {kSparkCurve, "Spedified Spark Curve", "See Specs", kCalcConditions},
};

const WindowOpener* OpenerOf(int window) {
  for (const WindowOpener& o : kOpeners)
    if (o.window == window) return &o;
  return nullptr;
}

// The road to `window` from the main window; `button` where a supercharger
// fitted with another is opened by a button named for it.
std::string Road(int window, const char* button = nullptr) {
  const WindowOpener* o = OpenerOf(window);
  if (!o) return "";
  const std::string pressed = button ? button : o->button;
  std::string road = o->title;
  if (o->from != kMainWindow) return road + ", from " + pressed + " in " + Road(o->from);
  return pressed == road ? road : road + ", from " + pressed;
}

}  // namespace

std::string SpecWindowOpened(int menu) { return Road(menu); }

std::string SettingPlaceOpened(const EngineData& engine, int slot) {
  const int menu = SectionOfSlot(slot);
  // A centrifugal into a Roots supercharger shows each in its own window,
  // opened by a button named for it.
  std::string window = SpecWindowOpened(menu);
  if (engine.Number(slot::SuperchargerType) == 4) {
    if (menu == kRootsSupercharger) window = Road(menu, "View Roots");
    if (menu == kCentrifugalSupercharger) window = Road(menu, "View Cent.");
  }
  // Both sides of the valve train show the same captions, each in its frame.
  if (menu == kValveTrainDynamics)
    return (slot < slot::ExhaustValveTrainType ? "Intake" : "Exhaust") +
           std::string(" Valve Train Specs in ") + window;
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
