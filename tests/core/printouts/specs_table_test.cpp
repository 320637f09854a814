// The specs tables' use of the help files and choice lists: names of a
// short help file, renamed cam timing names, choice indexes out of range,
// texts that are not numbers, and a choice list that can not be read.
#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "specs_fixture.h"

namespace vm {
namespace {

using testing::OwnDataFolder;
using testing::SpecsFixture;

TEST(SpecsTable, AShortHelpFilePrintsEmptyNamesNotThoseOfThePreviousSection) {
  SpecsFixture f;
  OwnDataFolder own;
  f.sources.Folder = own.folder.path();
  own.folder.Write("HELP/help3.txt",
                   "Runner Dia\r\nhelp\r\n3, 1\r\nRunner Design\r\nhelp\r\n5, 0\r\n");
  f.Print();
  EXPECT_TRUE(f.Has("Runner Dia"));
  const std::string length = f.LineWith("Runner Design:");
  ASSERT_FALSE(length.empty());
  const std::vector<std::string> lines = f.Lines();
  const auto design = std::find(lines.begin(), lines.end(), length);
  // Intake item 2 prints its value with no name (the short block's item 2
  // name, "# of Cylinders", stays out).
  EXPECT_EQ((design + 1)->substr(0, 40), std::string(40, ' '));
  EXPECT_EQ(f.Count("# of Cylinders"), 1);
}

TEST(SpecsTable, CamTimingReferenceRenamesThe050Names) {
  struct Case {
    const char* reference;
    const char* name;
  };
  for (const Case& c : {Case{"0", "Duration @ .050 Lift"}, Case{"1", "Duration @ .040 "},
                        Case{"2", "Duration @ Seat Timing"}}) {
    SpecsFixture f;
    OwnDataFolder own;
    f.sources.Folder = own.folder.path();
    std::string help =
        "Centerline\r\nhelp\r\n130, 90\r\nDuration @ .050 Lift\r\nhelp\r\n400, 100\r\n";
    own.folder.Write("HELP/help6.txt", help);
    f.engine.SpecStore[slot::CamTimingReference] = c.reference;
    f.Print();
    const std::string line = f.LineWith("Duration @ ");
    EXPECT_EQ(line.substr(11, std::string(c.name).size()), c.name) << line;
    EXPECT_EQ(line.find("Lift"), std::string(c.reference) == "0" ? 27u : std::string::npos);
  }
}

TEST(SpecsTable, ChoiceIndexesOutsideTheListPrintEmptyAndNonNumbersCountAsZero) {
  SpecsFixture f;
  f.engine.SpecStore[slot::PistonRings] = "42";
  f.engine.SpecStore[slot::PistonTop] = "top";
  f.engine.SpecStore[slot::CoolingFan] = "-1";
  f.Print();
  EXPECT_EQ(f.LineWith("Rings:").substr(11, 36), "Rings: " + std::string(29, ' '));
  EXPECT_EQ(f.LineWith("Pstn Top:").substr(11), "Pstn Top: Std Uncoated");
  EXPECT_EQ(f.LineWith("Fan Type:").substr(47), "    Fan Type:");
  EXPECT_TRUE(f.prompter.shown.empty());
}

TEST(SpecsTable, AnUnreadableChoiceListIsReportedAndItsRowPrintsEmpty) {
  SpecsFixture f;
  OwnDataFolder own;
  f.sources.Folder = own.folder.path();
  std::filesystem::remove(own.folder.path() / "COMBO" / "CMB1-3");
  f.Print();
  ASSERT_FALSE(f.prompter.shown.empty());
  EXPECT_EQ(f.prompter.shown[0].text,
            "Combo Data for Menu # 1, Spec # 3 is not readable.  You may need to reinstall this "
            "program.");
  EXPECT_EQ(f.LineWith("Rings:").substr(11, 36), "Rings: " + std::string(29, ' '));
  EXPECT_EQ(f.prompter.shown.size(), 1u);
  EXPECT_TRUE(f.Has("Pstn Skrt: Std Weight, Full Skirt"));
}

}  // namespace
}  // namespace vm
