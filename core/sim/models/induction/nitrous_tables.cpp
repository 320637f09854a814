#include "sim/models/induction/nitrous_tables.h"

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "sim/models/checked_int.h"

namespace vm {

void SetupNitrous(const EngineData& engine, NitrousTables& nitrous) {
  if (SwitchOn(engine, slot::NitrousOff)) {
    nitrous.NitrousOption = 0;
    return;
  }
  double systemType = engine.Number(slot::NitrousSystemType);
  if (systemType != 0) {
    nitrous.NitrousOption = CheckedInt16(systemType);
    // Every stage is loaded; the driver uses as many as the system has.
    for (int i = 0; i < 3; ++i) {
      nitrous.NitrousHpTable[i] = engine.Number(slot::NitrousStage1Hp + 2 * i);
      nitrous.NitrousRpmTable[i] = engine.Number(slot::NitrousStage1Rpm + 2 * i);
    }
    // Each stage adds its power to the stages already on.
    nitrous.NitrousHpTable[1] += nitrous.NitrousHpTable[0];
    nitrous.NitrousHpTable[2] += nitrous.NitrousHpTable[1];
  } else {
    nitrous.NitrousOption = -1;
    double fullHp = engine.Number(slot::NitrousFullHp);
    nitrous.NitrousRpmTable[0] = engine.Number(slot::NitrousStartRpm);
    nitrous.NitrousHpTable[1] = fullHp;
    nitrous.NitrousRpmTable[1] = engine.Number(slot::NitrousFullOnRpm);
    nitrous.NitrousHpTable[0] = fullHp * engine.Number(slot::NitrousStartPercent) / 100;
  }
}

}  // namespace vm
