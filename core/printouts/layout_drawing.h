#pragma once
// The layout drawing: a plan view to scale of one cylinder's breathing path
// drawn from the spec store alone, the intake side (bore, valves, ports and
// runners) in one picture and the exhaust side (the same with the header
// sections and the collector) in another, with the captions that state each
// part's dimensions and the leader lines that join them. Lengths are drawn in
// the units the specs are held in; nothing is converted.
//
// Each picture has its own user scale of 20 s across by 6 s down (y down,
// origin at the top left), s the side's scale factor. The two scales differ
// by the picture's shape, so circles keep their radius in across units and
// the painter draws them round.
#include <array>
#include <string>

#include "engine/engine_data.h"
#include "seeengine/draw_list.h"

namespace vm {

enum LayoutSide : int { kLayoutIntake = 0, kLayoutExhaust = 1 };

// The captions by their place in the window (Label1(0)..Label1(10)).
enum LayoutCaption : int {
  kIntakeValvesCaption = 0,
  kIntakePortsCaption = 1,
  kIntakeRunnersCaption = 2,
  kIntakeTaperCaption = 3,
  kExhaustValvesCaption = 4,
  kExhaustPortsCaption = 5,
  kExhaustTaperOrSectionCaption = 6,  // a tapered first section, else the second section
  kExhaustRunnersCaption = 7,
  kCollectorCaption = 8,
  kCollectorTaperCaption = 9,
  kThirdSectionCaption = 10,
};
inline constexpr int kLayoutCaptionCount = 11;

// Design tops (twips) of the two exhaust captions that make room for each other.
inline constexpr int kSectionCaptionTop = 4680;
inline constexpr int kRaisedSectionCaptionTop = 4560;
inline constexpr int kCollectorTaperCaptionTop = 4440;
inline constexpr int kRaisedCollectorTaperCaptionTop = 4320;

struct LayoutDrawing {
  // By LayoutSide, each in its own user scale.
  std::array<DrawList, 2> pictures;
  std::array<double, 2> scaleFactor{1, 1};  // s of each side
  // Empty where the part is not drawn.
  std::array<std::string, kLayoutCaptionCount> captions;
  int sectionCaptionTop = kSectionCaptionTop;                // of Label1(6), twips
  int collectorTaperCaptionTop = kCollectorTaperCaptionTop;  // of Label1(9), twips
};

// The whole drawing, made afresh from `engine`'s specs: a part the specs no
// longer have leaves no line and no caption behind.
LayoutDrawing DrawLayout(const EngineData& engine);

}  // namespace vm
