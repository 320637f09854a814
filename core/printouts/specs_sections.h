#pragma once
// The tables of the engine input specs printout, one per component: what
// each prints, worked out from the current engine when the section is set
// up (which items read "na", which short labels and headings apply), and
// the engine facts that decide whether a later section prints at all.
#include "engine/engine_data.h"
#include "printouts/specs_table.h"

namespace vm {

// What the sections read besides the engine.
struct SpecsSources {
  int estimateStartingPoints = 0;  // 1: the recommendations' RPM is printed
  bool allowChassisDynoLoss = false;
};

// True when the intake's manifold type has a carburettor (not one of the
// throttle-body types).
bool IntakeCarburetted(const EngineData& engine);
bool ValveTrainDynamicsOn(const EngineData& engine);
bool NitrousInUse(const EngineData& engine);
bool UserSparkCurveInUse(const EngineData& engine);

SpecsSection ShortBlockSection(const EngineData& engine);
SpecsSection IntakeSection(const EngineData& engine);
SpecsSection FuelDeliverySection(const EngineData& engine);
SpecsSection ExhaustSection(const EngineData& engine);
SpecsSection CamSection(const EngineData& engine);
SpecsSection ValveTrainDynamicsSection();

// The head's table; `flowTableShown` receives, per side, whether that side
// uses its flow table (its single coefficient printed "na").
SpecsSection HeadSection(const EngineData& engine, bool flowTableShown[2]);
// The roots (9), centrifugal (10) or turbo (11) table.
SpecsSection SuperchargerSection(int kind);
SpecsSection CalcConditionsSection(const EngineData& engine, const SpecsSources& sources);
SpecsSection NitrousSection(const EngineData& engine);
SpecsSection SparkCurveSection(const EngineData& engine);

}  // namespace vm
