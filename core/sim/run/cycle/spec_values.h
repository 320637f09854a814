#pragma once
// The specs as the set-up reads them: a text's leading number, and for the
// length, area and volume classes that number in inches, square inches or
// cubic inches whatever units the specs are kept in.
#include "engine/engine_data.h"
#include "engine/spec_switches.h"
#include "sim/models/checked_int.h"
#include "sim/run/driver/run_state.h"

namespace vm {

class SpecValues {
 public:
  SpecValues(const EngineData& engine, const UnitFactors& units) : engine_(engine), units_(units) {}

  double Value(int slot) const { return engine_.Number(slot); }
  double Length(int slot) const { return Value(slot) * units_.LengthFactor; }
  double Area(int slot) const { return Value(slot) * units_.AreaFactor; }
  double Volume(int slot) const { return Value(slot) * units_.VolumeFactor; }
  // A choice index or count, rounded halves to even; beyond 16 bits is an
  // overflow.
  int Whole(int slot) const { return CheckedInt16(Value(slot)); }
  // An on/off switch, on at the value 1 alone.
  bool On(int slot) const { return SwitchOn(engine_, slot); }
  const std::string& Text(int slot) const { return engine_.SpecStore[slot]; }
  const EngineData& Specs() const { return engine_; }

 private:
  const EngineData& engine_;
  const UnitFactors& units_;
};

}  // namespace vm
