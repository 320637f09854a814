#pragma once
// The constants of the Wiebe burn law that diesels burn by: the combustion
// model sets them once per cycle and the cylinder sub-step reads them.
namespace vm {

// Fuel kinds from this one up are diesels: they burn by the Wiebe law, the
// others by the sin-squared law.
inline constexpr int kFirstDieselFuelKind = 7;

struct WiebeLaw {
  double WiebeScale = 0;
  double WiebeEfficiency = 0;
  double WiebeExponent = 0;
};

}  // namespace vm
