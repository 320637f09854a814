#pragma once
// The section readers of earlier engine and component files. Each takes the
// file's input items, builds its section in the earlier "2.10" layout
// (recoding and computing some values on the way) and converts that into
// the current slots. A total engine file holds the sections at fixed items
// (the base item k); a single component file holds its own at item 0.
#include <span>
#include <string>
#include <vector>

#include "engine/engine_data.h"

namespace vm {

// The work of one import: the items as read, the "2.10" buffer, and the
// engine the sections go into.
class OldImportWork {
 public:
  OldImportWork(std::span<const std::string> items, EngineData& engine);

  // Item n as read (empty past the end) and its leading number.
  const std::string& X(int n) const;
  double V(int n) const;
  // Item n of "2.10" section s.
  std::string& Old(int section, int n);
  double OldNumber(int section, int n);
  // Converts "2.10" section s into the engine's section s.
  void Convert(int section);
  EngineData& engine() { return engine_; }
  std::span<const std::string> items() const { return items_; }

 private:
  std::span<const std::string> items_;
  std::vector<std::string> old_;
  EngineData& engine_;
};

struct CamLobe {
  double duration = 0;    // crank degrees
  double centreline = 0;  // crank degrees after top centre
};
// The lobe of side i (0 intake, 1 exhaust) from its opening and closing
// events: items b + s·i and b + s·i + 1.
CamLobe CamEventsToLobe(std::span<const std::string> items, int base, int stride, int side);

void ReadOldShortBlock(OldImportWork& work, int k);
void ReadOldHead(OldImportWork& work, int k);
// The first lift or flow of the head's flow table among `items` from item
// `k` (as ReadOldHead takes it) that is neither blank nor one number; -1
// when there is none. The cells are copied as they stand, and a word among
// them would stand in the flow table of every file saved from them.
int OldFlowCellNotANumber(std::span<const std::string> items, int k);
void ReadOldIntake(OldImportWork& work, int k);
void ReadOldExhaust(OldImportWork& work, int k);
void ReadOldCam(OldImportWork& work, int k);
void ReadOldRoots(OldImportWork& work, int k);
void ReadOldCentrifugal(OldImportWork& work, int k);
void ReadOldTurbo(OldImportWork& work, int k);
// The four values the superchargers share, written from slot `first` on.
void ReadOldSuperchargerCommon(OldImportWork& work, int k, int first);

// The rest of an earlier total engine file, at its fixed items: the
// calculation conditions, the nitrous oxide and the spark curve.
void ReadOldConditions(OldImportWork& work);
void ReadOldNitrous(OldImportWork& work);
void ReadOldSpark(OldImportWork& work);
// The earlier files knew no chain calculations: they start switched off.
void SetOldChainDefaults(EngineData& engine);

}  // namespace vm
