// The engines and choice lists that ship with the program: every engine and
// component file loads without a message, and every choice list is as long
// as the code that reads it needs. Checks the files that are there.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>

#include "engine/spec_kinds.h"
#include "file_fixture.h"
#include "filelib/combo_list.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "platform/program_folder.h"
#include "saving/program_folder_seed.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

const std::map<std::string, int> kExampleFolders = {
    {"Example Total Engine Files", 0},     {"Example Short Block Files", 1},
    {"Example Head Files", 2},             {"Example Intake Files", 3},
    {"Example Exhaust Files", 5},          {"Example Cam Valve Train Files", 6},
    {"Example Roots SC Files", 9},         {"Example Centrifugal SC Files", 10},
    {"Example Turbocharger Files", 11},
};

class ShippedDataTest : public FileTest {
 protected:
  ShippedDataTest() { SeedProgramFolder(ShippedDataDir(), folder.path()); }

  // Opens a shipped file in the units it was saved in (a unit notice is a
  // message the user expects, not a fault of the file).
  void Load(int component, const std::string& library, const std::string& name, int mode) {
    std::string lineOne =
        ReadFileBytes(folder.Resolve(library.empty() ? name : library + "\\" + name)).value_or("");
    lineOne = lineOne.substr(0, lineOne.find_first_of("\r\n"));
    prefs.Prefs[kPrefMetricUnits] = IsMillimetreFile(lineOne) ? 1 : 0;
    engine = EngineData();
    Front(component, library);
    shell.ChosenPath = name;
    shell.OpenFailedFlag = 0;
    OpenEngineFile(mode, Context());
  }

  // Every choice slot of the loaded section holds a position its list has.
  void ExpectChoicesInTheirLists(const std::string& file) {
    for (int s = 0; s < kSpecKindSlotCount; ++s) {
      if (SpecKinds[static_cast<std::size_t>(s)] != kKindChoiceList) continue;
      const std::string& text = engine.SpecStore[static_cast<std::size_t>(s)];
      if (text.empty()) continue;
      int menu = 1;
      while (menu < 16 && SectionStart[static_cast<std::size_t>(menu) + 1] <= s) ++menu;
      if (menu == 7) menu = 8;
      int spec = s - SectionStart[static_cast<std::size_t>(menu)];
      if (!fs::exists(
              folder.Resolve("COMBO\\CMB" + std::to_string(menu) + "-" + std::to_string(spec))))
        continue;
      std::array<std::string, 42> list;
      int count = -1;
      LoadComboList(list, menu, spec, count, shell, folder.path());
      double position = LeadingNumber(text);
      EXPECT_GE(position, -1) << file << " slot " << s;
      EXPECT_LE(position, count) << file << " slot " << s << " list CMB" << menu << "-" << spec;
    }
  }
};

TEST_F(ShippedDataTest, CurrentEngineLoadsWithoutAMessage) {
  if (!fs::exists(folder.Resolve(kCurrentEngineFile))) return;  // nothing shipped yet
  Load(0, "", kCurrentEngineFile, kOpenCurrentEngine);
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(shell.FileGeneration, kCurrentLayout);
  for (const auto& m : prompter.shown) ADD_FAILURE() << m.title << ": " << m.text;
  ExpectChoicesInTheirLists(kCurrentEngineFile);
}

TEST_F(ShippedDataTest, EveryExampleFileLoadsWithoutAMessage) {
  for (const auto& [library, component] : kExampleFolders) {
    fs::path dir = folder.Resolve(library);
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      std::string name = entry.path().filename().string();
      prompter.shown.clear();
      Load(component, library, name, kOpenLoad);
      EXPECT_EQ(shell.OpenFailedFlag, 0) << library << "/" << name;
      EXPECT_EQ(shell.FileGeneration, kCurrentLayout) << library << "/" << name;
      for (const auto& m : prompter.shown) ADD_FAILURE() << library << "/" << name << ": " << m.text;
      ExpectChoicesInTheirLists(library + "/" + name);
    }
  }
}

TEST_F(ShippedDataTest, ChoiceListsEndWellAndAreLongEnough) {
  struct Need { int menu, spec, least, most; };
  // The positions the models, the importers and the editors write or test.
  const Need needs[] = {
      {1, 3, 7, 41},  {1, 9, 5, 41},  {1, 10, 5, 41}, {1, 12, 4, 41}, {2, 0, 5, 5},
      {2, 8, 5, 5},   {2, 14, 4, 41}, {3, 5, 8, 41},  {5, 0, 4, 41},  {6, 8, 7, 41},
      {6, 21, 7, 41}, {6, 28, 3, 41}, {9, 1, 6, 41},  {9, 2, 5, 41},  {9, 4, 7, 41},
      {9, 8, 6, 41},  {10, 11, 6, 41}, {11, 15, 6, 41}, {10, 6, 3, 41}, {11, 4, 3, 41},
      {11, 10, 3, 41},
  };
  std::map<std::string, Need> byName;
  for (const Need& n : needs) byName["CMB" + std::to_string(n.menu) + "-" + std::to_string(n.spec)] = n;

  fs::path combo = folder.Resolve("COMBO");
  if (!fs::is_directory(combo)) return;  // nothing shipped yet
  for (const auto& entry : fs::directory_iterator(combo)) {
    std::string name = entry.path().filename().string();
    int menu = 0, spec = 0;
    if (std::sscanf(name.c_str(), "CMB%d-%d", &menu, &spec) != 2 &&
        std::sscanf(name.c_str(), "cmb%d-%d", &menu, &spec) != 2) {
      continue;
    }
    std::array<std::string, 42> list;
    int count = -2;
    prompter.shown.clear();
    LoadComboList(list, menu, spec, count, shell, folder.path());
    EXPECT_TRUE(prompter.shown.empty()) << name;
    EXPECT_GE(count, 0) << name << " has no choices";
    // Without its end line a list loses its last choice.
    if (count >= 0 && count < 41) {
      EXPECT_EQ(list[static_cast<std::size_t>(count) + 1], "-9999") << name;
    }
    auto need = byName.find(name);
    if (need == byName.end()) continue;
    EXPECT_GE(count + 1, need->second.least) << name;
    EXPECT_LE(count + 1, need->second.most) << name;
  }
}

}  // namespace
}  // namespace vm::testing
