/*
 * Builds the small example library that the tests read: header bytes for three kinds of category
 * file, and a fixture whose state points into a temporary folder. `UseCategory` writes a file and
 * selects it, `ShipChoiceLists` brings in the real lists, and `Load` then reads the selected
 * category into the fixture's members, so the first two have to come before it.
 */
#include "example_fixture.h"

#include <filesystem>

#include "examples/example_pick.h"
#include "platform/program_folder.h"

namespace vm::testing {

// The last line gets its CR LF too, so the results can be joined without running two lines
// together.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

namespace {

std::string Header(const std::string& title,
                   const std::vector<std::tuple<int, std::string, int, int>>& columns) {
  // The column count is taken from the list and so can not disagree with it. Four lines for each
  // column follow, which makes 63 lines for a head.
  std::vector<std::string> lines = {"VM-QRV*3.20", title, " " + std::to_string(columns.size())};
  for (const auto& [pos, name, section, item] : columns) {
    lines.push_back(std::to_string(pos));
    lines.push_back(name);
    lines.push_back(std::to_string(section));
    lines.push_back(std::to_string(item));
  }
  return Lines(lines);
}

}  // namespace

// Positions 44, 51 and 75 come twice, first for the intake and then for the exhaust, which goes in
// the row below. Value 11 therefore stands under value 8.
std::string HeadHeader() {
  return Header("Cylinder Head", {{26, "Chamber", 2, 1},
                                  {38, "CR", 2, 2},
                                  {44, "Vlvs/Ports", 2, 3},
                                  {51, "Dia", 2, 4},
                                  {57, "Dia", 2, 5},
                                  {63, "Vol cc", 2, 6},
                                  {69, "Length", 2, 7},
                                  {75, "Coef %", 2, 8},
                                  {44, "Vlvs/Ports", 2, 9},
                                  {51, "Dia", 2, 10},
                                  {75, "Coef %", 2, 11},
                                  {81, "Int Table", 2, 12},
                                  {81, "Exh Table", 2, 13},
                                  {81, "Int Flow", 2, 14},
                                  {81, "Exh Flow", 2, 15}});
}

// Two columns, so an example is four lines: name, rating, secondaries and notes.
std::string CarbHeader() {
  return Header("Carburetor", {{34, "Rating", 3, 7}, {44, "Secondaries", 3, 8}});
}

// The last five columns repeat the positions of columns 4 to 8 for the exhaust, with item numbers
// 7 higher: 5 becomes 12 and 11 becomes 18.
std::string CamHeader() {
  return Header("Cam Grind", {{30, "Lift", 6, 1},
                              {38, "Type", 6, 3},
                              {48, "Spring", 6, 4},
                              {57, "Line", 6, 5},
                              {61, "Duration", 6, 6},
                              {69, "Lift", 6, 9},
                              {75, "Lash", 6, 10},
                              {81, "Ratio", 6, 11},
                              {57, "Line", 6, 12},
                              {61, "Duration", 6, 13},
                              {69, "Lift", 6, 16},
                              {75, "Lash", 6, 17},
                              {81, "Ratio", 6, 18}});
}

ExampleLibraryTest::ExampleLibraryTest() {
  std::filesystem::create_directories(folder.path() / "vmexmp" / "combo");
  const std::string root = folder.path().string() + "/";
  state.ExampleFolder = root + "vmexmp/";
  state.ExampleComboFolder = root + "vmexmp/combo/";
  state.ExampleTextFolder = root + "vmexmp/text/";
}

void ExampleLibraryTest::UseCategory(const std::string& kind, const std::string& name,
                                     const std::string& bytes) {
  folder.Write("vmexmp/" + name, bytes);
  state.ExampleKindCode = kind;
  state.ExampleCategory = name;
  // The number is the component the kind belongs to. Codes other than "hed" and "cfm" are taken as
  // a cam.
  PrepareExampleKind(state, kind == "hed" ? 2 : kind == "cfm" ? 3 : 6);
}

void ExampleLibraryTest::ShipChoiceLists() {
  const std::filesystem::path shipped = ShippedDataDir() / "vmexmp";
  // Files of the same name are replaced, so it may be called twice, but a test's own version of a
  // list must be written afterwards.
  std::filesystem::copy(
      shipped / "combo", folder.path() / "vmexmp" / "combo",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy(
      shipped / "text", folder.path() / "vmexmp" / "text",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

bool ExampleLibraryTest::Load(int exampleNumber) {
  // Examples count from 1.
  return LoadExampleCatalogue(state, folder.path(), grid, measures, metric, exampleNumber,
                              intakeSummary, exhaustSummary);
}

}  // namespace vm::testing
