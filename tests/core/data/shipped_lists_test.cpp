// The name tables and choice lists that ship with the program: present,
// CR LF, complete, and long enough for every index the program stores.
#include <gtest/gtest.h>

#include "platform/number_forms.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "platform/text_file.h"
#include "shipped_file_reader.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

TEST(ShippedNameTables, CycleNamesHoldTwentySixQuotedItems) {
  auto bytes = ReadFileBytes(ShippedDataDir() / "TEXT" / "CYCNAMES.TXT");
  ASSERT_TRUE(bytes);
  TextReader reader(*bytes);
  std::vector<std::string> names;
  std::string item;
  while (!reader.AtEnd() && reader.ReadItem(item)) names.push_back(item);
  ASSERT_EQ(names.size(), 26u);
  for (const auto& name : names) EXPECT_FALSE(name.empty());
  // Graphs use the text before the first comma; the unit must stay with its name.
  EXPECT_EQ(names[0], "Cyl Pressure, psi");
  EXPECT_EQ(names[25], "Cyl Volume, cu in");
  auto file = ReadShippedFile(ShippedDataDir() / "TEXT" / "CYCNAMES.TXT");
  EXPECT_TRUE(file->crlf_only);
}

TEST(ShippedNameTables, OutputLabelsHoldFiftyRowLabels) {
  auto file = ReadShippedFile(ShippedDataDir() / "TEXT" / "OUTLABEL.TXT");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->crlf_only);
  ASSERT_EQ(file->lines.size(), 50u);
  for (const auto& label : file->lines) EXPECT_FALSE(label.empty());
  EXPECT_EQ(file->lines[0], "RPM");
  EXPECT_EQ(file->lines[1], "Brk Tq, ft lb");
  EXPECT_EQ(file->lines[2], "Brake HP");
}

// Every choice list with the fewest choices its readers and writers need:
// the importers store positions up to min - 1, and the models read the
// positions their formulas give a meaning.
struct ListNeed {
  int menu;
  int spec;
  int min_choices;
};
constexpr ListNeed kLists[] = {
    {1, 3, 7},   {1, 5, 4},   {1, 6, 6},   {1, 7, 3},   {1, 8, 4},   {1, 9, 5},   {1, 10, 5},
    {1, 11, 3},  {1, 12, 4},  {2, 0, 5},   {2, 7, 10},  {2, 8, 5},   {2, 14, 6},  {2, 15, 3},
    {3, 1, 3},   {3, 5, 8},   {3, 6, 2},   {3, 8, 5},   {4, 3, 3},   {4, 5, 2},   {4, 10, 2},
    {4, 12, 4},  {5, 0, 4},   {6, 8, 7},   {6, 10, 2},  {6, 21, 7},  {6, 23, 2},  {6, 26, 2},
    {6, 28, 3},  {8, 0, 5},   {8, 7, 5},   {9, 1, 6},   {9, 2, 5},   {9, 4, 7},   {9, 5, 2},
    {9, 7, 2},   {9, 8, 6},   {10, 6, 3},  {10, 8, 2},  {10, 10, 2}, {10, 11, 6}, {11, 4, 9},
    {11, 10, 9}, {11, 12, 2}, {11, 14, 2}, {11, 15, 6}, {12, 0, 3},  {12, 5, 3},  {12, 7, 5},
    {12, 12, 16}, {12, 14, 2}, {14, 0, 4}, {15, 0, 9},  {15, 2, 5},  {15, 4, 9},  {15, 6, 5},
};

std::string ListName(int menu, int spec) {
  return "CMB" + std::to_string(menu) + "-" + std::to_string(spec);
}

// The choices of a list, without its closing "-9999" line.
std::vector<std::string> Choices(int menu, int spec) {
  auto file = ReadShippedFile(ShippedDataDir() / "COMBO" / ListName(menu, spec));
  if (!file || file->lines.empty()) return {};
  auto lines = file->lines;
  lines.pop_back();
  return lines;
}

TEST(ShippedChoiceLists, EveryListEndsWithItsStopLineAndIsLongEnough) {
  for (const auto& need : kLists) {
    SCOPED_TRACE(ListName(need.menu, need.spec));
    auto file = ReadShippedFile(ShippedDataDir() / "COMBO" / ListName(need.menu, need.spec));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->crlf_only);
    ASSERT_FALSE(file->lines.empty());
    EXPECT_EQ(file->lines.back(), "-9999");
    // The reader stops at the first "-9999" and reads at most 41 lines, so the
    // stop line must be the 41st line at the latest and appear only once.
    EXPECT_EQ(std::count(file->lines.begin(), file->lines.end(), "-9999"), 1);
    EXPECT_LE(file->lines.size(), 41u);
    EXPECT_GE(static_cast<int>(file->lines.size()) - 1, need.min_choices);
    for (const auto& choice : file->lines) EXPECT_FALSE(choice.empty());
  }
}

TEST(ShippedChoiceLists, NoListIsShippedThatTheChecksDoNotKnow) {
  std::set<std::string> known;
  for (const auto& need : kLists) known.insert(ListName(need.menu, need.spec));
  // Not a choice list: the See-Engine's typical heads, checked with the options.
  known.insert("headangl");
  for (const auto& entry : fs::directory_iterator(ShippedDataDir() / "COMBO")) {
    EXPECT_TRUE(known.count(entry.path().filename().string())) << entry.path();
  }
}

TEST(ShippedChoiceLists, TextsAgreeWithThePositionsTheProgramTests) {
  // The intake editor offers the air meter and restrictor for manifold texts
  // holding "EFI": exactly the types the restriction model gives a meter (3, 4, 7).
  auto manifolds = Choices(3, 5);
  ASSERT_EQ(manifolds.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    bool efi = manifolds[i].find("EFI") != std::string::npos;
    EXPECT_EQ(efi, i == 3 || i == 4 || i == 7) << manifolds[i];
  }
  // The conditions editor hides the spark curve for fuel lines naming diesel;
  // the fuel model makes positions 12..15 the diesel fuels.
  auto fuels = Choices(12, 12);
  ASSERT_EQ(fuels.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    bool diesel = Upper(fuels[i]).find("DIESEL") != std::string::npos;
    EXPECT_EQ(diesel, i >= 12) << fuels[i];
  }
  // Profile positions 0..3 are the hydraulic ones (no lash entered).
  for (int spec : {8, 21}) {
    auto profiles = Choices(6, spec);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
      bool hydraulic = profiles[i].rfind("Hyd", 0) == 0;
      EXPECT_EQ(hydraulic, i < 4) << profiles[i];
    }
  }
  // The diesel check writes position 6 "Diesel Rings" and position 3 "Diesel".
  EXPECT_EQ(Choices(1, 3)[6], "Diesel Rings");
  EXPECT_EQ(Choices(1, 5)[3].rfind("Diesel", 0), 0u);
  // Editable lists: bearing texts start with their number, inertia texts with
  // the words the inertia estimate looks for, advance texts with a number.
  for (const auto& bearing : Choices(1, 6)) EXPECT_TRUE(bearing[0] == '.' || std::isdigit(bearing[0]));
  for (const auto& inertia : Choices(1, 11)) {
    EXPECT_TRUE(inertia.rfind("Eng", 0) == 0 || inertia.rfind("Typ", 0) == 0) << inertia;
  }
  for (const auto& advance : Choices(6, 26)) EXPECT_TRUE(std::isdigit(advance[0])) << advance;
  // The power valve's channel diameter, in inches, is read from the first
  // three characters and taken off the jet area: a few hundredths of an inch.
  auto valves = Choices(4, 10);
  for (std::size_t i = 1; i < valves.size(); ++i) {
    const double diameter = LeadingNumber(valves[i].substr(0, 3));
    EXPECT_TRUE(diameter >= 0.03 && diameter <= 0.1) << valves[i];
  }
}

TEST(ShippedChoiceLists, ChainSpecListsAreTheEntriesTheChainRunReads) {
  // The chain run finds a chained spec by the stored position in CALC\chain.spc,
  // so the lists the spec printouts and previews read must hold the same lines.
  auto spc = ReadShippedFile(ShippedDataDir() / "CALC" / "chain.spc");
  ASSERT_TRUE(spc);
  ASSERT_FALSE(spc->lines.empty());
  std::size_t count = static_cast<std::size_t>(std::stoi(spc->lines[0])) + 1;
  ASSERT_GE(spc->lines.size(), count + 1);
  std::vector<std::string> entries(spc->lines.begin() + 1, spc->lines.begin() + 1 + count);
  EXPECT_EQ(Choices(15, 0), entries);
  EXPECT_EQ(Choices(15, 4), entries);
  // Runs lists: "2" .. "6", as the chain editor fills its own lists.
  std::vector<std::string> runs = {"2", "3", "4", "5", "6"};
  EXPECT_EQ(Choices(15, 2), runs);
  EXPECT_EQ(Choices(15, 6), runs);
}

}  // namespace
}  // namespace vm::testing
