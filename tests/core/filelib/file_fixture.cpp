/*
 * Gives the file tests a filled engine, a field-by-field comparison, and a temporary program
 * folder with a shell set to one component. The sample's values differ by slot, side and row, so
 * an item read back into the wrong place shows as a mismatch. Tests save the sample, load it into
 * another engine and compare the two.
 */
#include "file_fixture.h"

#include <filesystem>

#include "engine/spec_unused_slots.h"
#include "filelib/engine_file.h"
#include "platform/program_folder.h"
#include "saving/program_folder_seed.h"

namespace vm::testing {

EngineData SampleEngine() {
  EngineData e;
  // Every slot a setting uses holds a value of its own; the unused ones
  // stay blank, as in every file the program writes.
  for (int s = 0; s < kSpecSlotCount; ++s)
    if (!UnusedSpecSlot(s)) e.SpecStore[static_cast<std::size_t>(s)] = std::to_string(s) + ".5";
  // Set after the loop, whose number texts would otherwise overwrite these.
  e.SpecStore[slot::SuperchargerType] = "2";
  e.SpecStore[slot::CamAdvance] = "4 Advance";
  e.SpecStore[slot::BearingSize] = "";  // an empty slot stays empty
  // Loads of marked heads leave the valve angles as they are.
  e.SpecStore[slot::ValveAnglesMarker] = "Angles set";
  for (int side = 0; side < 2; ++side) {
    for (int row = 0; row < 8; ++row) {
      // Side 1, row 7 gives lift .175 here and flow 100 + 50 + 21 = 171 below; the flows of the
      // sides, 100 to 121 and 150 to 171, do not overlap.
      e.FlowTable[side][0][row] = "." + std::to_string(side * 100 + row * 10 + 5);
      e.FlowTable[side][1][row] = std::to_string(100 + side * 50 + row * 3);
    }
    e.FlowTableHeader1[static_cast<std::size_t>(side)] = "H1 side " + std::to_string(side);
    e.FlowTableHeader2[static_cast<std::size_t>(side)] = "H2 side " + std::to_string(side);
    e.FlowTableHeader3[static_cast<std::size_t>(side)] = "H3 side " + std::to_string(side);
  }
  for (int c : kFileComponents) {
    e.ComponentFileNames[static_cast<std::size_t>(c)] = "NAME" + std::to_string(c);
    e.ComponentComments[static_cast<std::size_t>(c)] =
        "Comment of " + std::to_string(c) + "\r\nsecond line, with comma\r\n";
  }
  return e;
}

bool SameModel(const EngineData& a, const EngineData& b) {
  if (a.SpecStore != b.SpecStore || a.ChangedFlags != b.ChangedFlags ||
      a.SavedChangedFlags != b.SavedChangedFlags || a.ComponentFileNames != b.ComponentFileNames ||
      a.ComponentComments != b.ComponentComments || a.FlowTableHeader1 != b.FlowTableHeader1 ||
      a.FlowTableHeader2 != b.FlowTableHeader2 || a.FlowTableHeader3 != b.FlowTableHeader3) {
    return false;
  }
  // The bounds go past the 2 by 2 by 8 cells the sample fills, so a stray value outside them
  // counts as a difference too.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 9; ++k)
        if (a.FlowTable[i][j][k] != b.FlowTable[i][j][k]) return false;
  return true;
}

FileTest::FileTest() {
  CreateWorkFolders(folder.path());
  std::filesystem::create_directories(folder.path() / "ENGDAT");
}

// ChosenPath and SaveMode are left alone, so the caller sets them.
void FileTest::Front(int component, const std::string& libraryFolder) {
  shell.CurrentComponent = component;
  shell.ComponentTitle = ComponentKindTitle(component);
  shell.LibraryFolder = libraryFolder;
}

}  // namespace vm::testing
