/*
 * Checks the two steps that turn standard edition values into full specs, without reading a file.
 * ConvertToProSpecs rewrites one component of an engine in place, here the head or the cam, and
 * refuses a component it does not handle. EstimateStdSupercharger takes the file's numbered items,
 * the cylinder count and the volume of one cylinder, and returns estimated supercharger figures.
 * Because conversion overwrites its own input, the tests build a new engine before each
 * conversion.
 */
#include "filelib/std_spec_conversion.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"

namespace vm {
namespace {

// A head as the standard edition leaves it, with flow coefficients as whole percentages. The valve
// angle slots and two flow table cells are filled with leftovers, so a test can see that
// conversion blanks them.
EngineData StdHead() {
  EngineData e;
  e.SpecStore[slot::IntakeFlowCoef] = "45";
  e.SpecStore[slot::ExhaustFlowCoef] = "30";
  e.SpecStore[slot::ExhaustValvesPorts] = "0";
  e.SpecStore[slot::ExhaustValveDiameter] = "1.6";
  e.SpecStore[slot::IntakeUseSingleFlowCoef] = "0";
  e.SpecStore[slot::ExhaustUseSingleFlowCoef] = "0";
  e.SpecStore[slot::IntakeFlowTestPressure] = "28";
  e.SpecStore[slot::ExhaustFlowTestPressure] = "28";
  for (int k = slot::ValveAnglesMarker; k <= slot::ExhaustValveDeckDistance; ++k) {
    e.SpecStore[static_cast<std::size_t>(k)] = "7";
  }
  e.FlowTable[0][0][3] = ".5";
  e.FlowTable[1][2][7] = "x";
  return e;
}

TEST(ConvertToProSpecsHead, ExhaustPortFollowsTheFlowCoefficient) {
  const struct {
    const char* coef;
    const char* ports;
    const char* coefText;
    const char* portDiameter;
  } cases[] = {
      {"30", "0", ".3", "1.28"},   // 0.8 of the valve
      {"50", "0", ".5", "1.38"},   // 0.86
      {"70", "0", ".7", "1.52"},   // 0.98 capped at 0.95
      {"30", "1", ".3", "1.80"},   // two valves into one port: x 1.41
      {"pipe", "0", ".", "1.28"},  // no number reads 0
  };
  for (const auto& c : cases) {
    EngineData e = StdHead();
    e.SpecStore[slot::ExhaustFlowCoef] = c.coef;
    e.SpecStore[slot::ExhaustValvesPorts] = c.ports;
    // An empty StdConversion means inches, with no example text and no cam file name.
    ASSERT_TRUE(ConvertToProSpecs(kHead, e, {}));
    EXPECT_EQ(e.SpecStore[slot::ExhaustFlowCoef], c.coefText) << c.coef;
    EXPECT_EQ(e.SpecStore[slot::ExhaustPortDiameter], c.portDiameter) << c.coef << " " << c.ports;
    EXPECT_EQ(e.SpecStore[slot::IntakeFlowCoef], ".45");
  }
}

TEST(ConvertToProSpecsHead, FixedValuesAndPortLengthUnits) {
  EngineData e = StdHead();
  ASSERT_TRUE(ConvertToProSpecs(kHead, e, {}));
  EXPECT_EQ(e.SpecStore[slot::ExhaustPortLength], "3");
  EXPECT_EQ(e.SpecStore[slot::IntakeAntiReversion], "0");
  EXPECT_EQ(e.SpecStore[slot::ExhaustAntiReversion], "0");
  EXPECT_EQ(e.SpecStore[slot::SwirlRating], "0");
  // The flag changes its sense on the way: 0 comes out as 1 here, and in the flow list test below
  // 1 comes out as 0. Converted specs are therefore not valid input for another conversion.
  EXPECT_EQ(e.SpecStore[slot::IntakeUseSingleFlowCoef], "1");
  EXPECT_EQ(e.SpecStore[slot::ExhaustUseSingleFlowCoef], "1");
  EXPECT_EQ(e.SpecStore[slot::IntakeFlowTestPressure], "28");
  for (int k = slot::ValveAnglesMarker; k <= slot::ExhaustValveDeckDistance; ++k) {
    EXPECT_EQ(e.SpecStore[static_cast<std::size_t>(k)], "") << k;
  }
  // With no flow list in the input, old table cells have to go, or the head would keep flow data
  // from another engine.
  EXPECT_EQ(e.FlowTable[0][0][3], "");
  EXPECT_EQ(e.FlowTable[1][2][7], "");

  StdConversion metric;
  metric.millimetres = true;
  // Rebuilt because the first conversion has already overwritten its input values.
  e = StdHead();
  ASSERT_TRUE(ConvertToProSpecs(kHead, e, metric));
  EXPECT_EQ(e.SpecStore[slot::ExhaustPortLength], "76.2");
}

// The material is guessed from letters in the head comment. Upper, lower and capitalised forms of
// "alu" count, as does "Alm", but the mixed "ALm" does not, so this is not a plain match that
// ignores case. No match, or no comment, gives 0.
TEST(ConvertToProSpecsHead, MaterialFromTheComment) {
  const struct {
    const char* comment;
    const char* material;
  } cases[] = {
      {"aluminum heads, ported", "2"},
      {"ALUMINIUM", "2"},
      {"Alu 23 deg", "2"},
      {"Alm castings", "2"},
      {"cast iron", "0"},
      {"", "0"},
      {"ALm only in upper case test", "0"},
  };
  for (const auto& c : cases) {
    EngineData e = StdHead();
    e.ComponentComments[kHead] = c.comment;
    ConvertToProSpecs(kHead, e, {});
    EXPECT_EQ(e.SpecStore[slot::HeadMaterial], c.material) << c.comment;
  }
}

// The list is packed into the test pressure slot: the pressure, eight values for column 0, then
// eight flows, separated by " ~ ". Rows are sorted by the first value and each flow moves with its
// partner, so .5/240, .2/130 and .3/185 become .2/130, .3/185 and .5/240.
TEST(ConvertToProSpecsHead, FlowListsMoveIntoTheTable) {
  EngineData e = StdHead();
  e.SpecStore[slot::IntakeUseSingleFlowCoef] = "1";
  e.SpecStore[slot::IntakeFlowTestPressure] =
      "28 ~ .5 ~ .2 ~ .3 ~  ~  ~  ~  ~  ~ 240 ~ 130 ~ 185 ~  ~  ~  ~  ~  ~ ";
  e.SpecStore[slot::ExhaustUseSingleFlowCoef] = "1";
  // A list that breaks off early: the fields that are not there read as blanks, and the two values
  // present are still put in ascending order.
  e.SpecStore[slot::ExhaustFlowTestPressure] = "25 ~ .4 ~ .1 ~ ";
  ASSERT_TRUE(ConvertToProSpecs(kHead, e, {}));
  EXPECT_EQ(e.SpecStore[slot::IntakeUseSingleFlowCoef], "0");
  EXPECT_EQ(e.SpecStore[slot::IntakeFlowTestPressure], "28");
  EXPECT_EQ(e.FlowTable[0][0][0], ".2");
  EXPECT_EQ(e.FlowTable[0][1][0], "130");
  EXPECT_EQ(e.FlowTable[0][0][2], ".5");
  EXPECT_EQ(e.FlowTable[0][1][2], "240");
  // No row with a flow: rows 0..4 are copied as they came.
  EXPECT_EQ(e.SpecStore[slot::ExhaustFlowTestPressure], "25");
  EXPECT_EQ(e.FlowTable[1][0][0], ".1");
  EXPECT_EQ(e.FlowTable[1][0][1], ".4");
  EXPECT_EQ(e.FlowTable[1][1][1], "");
}

// The centrelines are parameters because the advance is worked out from them. The switches in the
// loop start at 1 so that turning them off shows, and the two profile types differ so that copying
// the intake's to the exhaust shows.
EngineData StdCam(const char* intakeCl, const char* exhaustCl) {
  EngineData e;
  e.SpecStore[slot::IntakeCenterline] = intakeCl;
  e.SpecStore[slot::ExhaustCenterline] = exhaustCl;
  e.SpecStore[slot::IntakeProfileType] = "5";
  e.SpecStore[slot::ExhaustProfileType] = "2";
  e.SpecStore[slot::IntakeActualLash] = ".022";
  e.SpecStore[slot::IntakeDesignLash] = ".010";
  e.SpecStore[slot::ExhaustActualLash] = ".024";
  e.SpecStore[slot::ExhaustDesignLash] = ".012";
  for (int k : {slot::IntakeUseCamFile, slot::ExhaustUseCamFile, slot::CalcValveTrainDynamics,
                slot::IntakeDwellOverNose, slot::ExhaustDwellOverNose}) {
    e.SpecStore[static_cast<std::size_t>(k)] = "1";
  }
  return e;
}

// The advance is half the difference between the centrelines, exhaust minus intake: (114 - 106) /
// 2 = 4.0 Advance, and (108 - 112) / 2 = -2, written without its sign as 2.0 Retard. Equal
// centrelines give .0 Straight Up.
TEST(ConvertToProSpecsCam, TimingLashesAndComment) {
  const struct {
    const char* intake;
    const char* exhaust;
    const char* advance;
  } cases[] = {{"106", "114", "4.0 Advance"},
               {"110", "110", ".0 Straight Up"},
               {"112", "108", "2.0 Retard"},
               {"107", "112", "2.5 Advance"}};
  for (const auto& c : cases) {
    EngineData e = StdCam(c.intake, c.exhaust);
    StdConversion how;
    how.example = "CC 123\r\nHydraulic street grind";
    how.camFileName = "CC123.CAM";
    ASSERT_TRUE(ConvertToProSpecs(kCamValveTrain, e, how));
    EXPECT_EQ(e.SpecStore[slot::CamAdvance], c.advance);
    EXPECT_EQ(e.SpecStore[slot::IntakeDesignLash], ".022");
    EXPECT_EQ(e.SpecStore[slot::ExhaustDesignLash], ".012");
    EXPECT_EQ(e.SpecStore[slot::ExhaustProfileType], "5");
    EXPECT_EQ(e.SpecStore[slot::CalcValveTrainDynamics], "0");
    EXPECT_EQ(e.SpecStore[slot::IntakeUseCamFile], "0");
    EXPECT_EQ(e.SpecStore[slot::ExhaustDwellOverNose], "0");
    EXPECT_EQ(e.ComponentFileNames[kCamValveTrain], "CC123.CAM");
    // The comment is put together from a fixed prefix, the example with its maker spelled out, and
    // a notice about the valve train dynamics. The line break inside the example is kept.
    EXPECT_EQ(e.ComponentComments[kCamValveTrain],
              "Standard Velmora Example: Competition Cams  123\r\nHydraulic street grind  (Valve "
              "Train Dynamics were turned Off because this example does not include info on these "
              "specs.)");
  }
}

// An abbreviation is replaced only in its exact case, so "cc" stays as it is, and so does a maker
// already written out. The space after the abbreviation remains, which is why two spaces follow
// the full name.
TEST(ConvertToProSpecsCam, MakerAbbreviations) {
  const struct {
    const char* example;
    const char* spelled;
  } cases[] = {{"BlR 280", "Blue Racer  280"},
               {"Ms E303", "Ford Motorsports  E303"},
               {"Lun Voodoo", "Lunati  Voodoo"},
               {"cc 123", "cc 123"},
               {"Crane 2030", "Crane 2030"}};
  for (const auto& c : cases) {
    EngineData e = StdCam("108", "116");
    StdConversion how;
    how.example = c.example;
    ConvertToProSpecs(kCamValveTrain, e, how);
    // Comparing as far as "(Valve" also proves that nothing comes between the example and the
    // notice.
    EXPECT_TRUE(e.ComponentComments[kCamValveTrain].starts_with(
        std::string("Standard Velmora Example: ") + c.spelled + "  (Valve"))
        << c.example;
  }
}

// The name comes out of a file, so only what follows the last slash, backslash or colon is kept; a
// path there would point outside the library folder. A name of ".." has nothing usable left and
// becomes empty.
TEST(ConvertToProSpecsCam, TheFileNameStaysInTheLibraryFolder) {
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {{"CC123.CAM", "CC123.CAM"},
               {"..\\..\\WINDOWS\\WIN.INI", "WIN.INI"},
               {"../../etc/passwd", "passwd"},
               {"C:CAM1", "CAM1"},
               {"..", ""}};
  for (const auto& c : cases) {
    EngineData e = StdCam("108", "116");
    StdConversion how;
    how.camFileName = c.given;
    ConvertToProSpecs(kCamValveTrain, e, how);
    EXPECT_EQ(e.ComponentFileNames[kCamValveTrain], c.kept) << c.given;
  }
}

TEST(ConvertToProSpecs, OtherComponentsChangeNothing) {
  ScriptedPrompter prompter;
  // Sends prompts to the local prompter until the end of the test. The prompter is declared first
  // so that it outlives this scope.
  ScopedPrompter scope(prompter);
  EngineData e = StdHead();
  const auto before = e.SpecStore;
  // A component without a conversion returns false and warns, and must not be left half changed.
  EXPECT_FALSE(ConvertToProSpecs(kIntake, e, {}));
  EXPECT_EQ(e.SpecStore, before);
  EXPECT_EQ(e.FlowTable[0][0][3], ".5");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Should not happen:  Sub ConvertToProSpecs ");
}

// Places each text at its item number in the file; items not listed stay empty, as in a file that
// left them blank. The index is not checked, so numbers must lie between 0 and 360.
std::array<std::string, 361> Items(std::initializer_list<std::pair<int, const char*>> values) {
  std::array<std::string, 361> items;
  for (const auto& [n, text] : values) items[static_cast<std::size_t>(n)] = text;
  return items;
}

// An empty code counts as no supercharger, the same as 0. Codes 1 and 4 are both turbos, and what
// tells them apart is not part of the kind. The throttle letter is B without a supercharger and D
// with one.
TEST(EstimateStdSupercharger, KindsAndLetters) {
  const struct {
    const char* code;
    char kind;
    char throttle;
  } cases[] = {{"0", 'N', 'B'}, {"", 'N', 'B'},  {"2", 'R', 'D'},
               {"3", 'C', 'D'}, {"1", 'T', 'D'}, {"4", 'T', 'D'}};
  for (const auto& c : cases) {
    const StdSupercharger sc = EstimateStdSupercharger(Items({{90, c.code}}), 8, 43.75);
    EXPECT_EQ(sc.kind, c.kind) << c.code;
    EXPECT_EQ(sc.throttle, c.throttle) << c.code;
    EXPECT_EQ(sc.count, 1);
  }
}

// Sizes run in groups of three. The group sets the efficiency (0 to 2 give 0.55, 3 to 5 give 0.6),
// and the place within the group, less one, is the leakage code. Size 7 is second in the third
// group: 7 - 6 - 1 = 0, with 0.75.
TEST(EstimateStdSupercharger, RootsGroups) {
  const struct {
    const char* size;
    double efficiency;
    int leakage;
  } cases[] = {{"0", 0.55, -1}, {"2", 0.55, 1}, {"3", 0.6, -1},
               {"4", 0.6, 0},   {"5", 0.6, 1},  {"7", 0.75, 0}};
  for (const auto& c : cases) {
    const StdSupercharger sc = EstimateStdSupercharger(
        Items({{90, "2"}, {99, c.size}, {100, "411"}, {101, "1.1"}}), 8, 57.25);
    EXPECT_DOUBLE_EQ(sc.efficiency, c.efficiency) << c.size;
    EXPECT_EQ(sc.leakageCode, c.leakage) << c.size;
    // These items give no boost limit, so a figure too high to be reached stands in for none.
    EXPECT_EQ(sc.boostLimit, 10000);
    EXPECT_EQ(sc.displacement, 411);
    EXPECT_DOUBLE_EQ(sc.driveRatio, 1.1);
    EXPECT_EQ(sc.intercooler, 0);
  }
}

// Item 103 multiplies the speeds: 10000 x 4 = 40000 for the island and 12500 x 4 = 50000 for the
// safe limit. With item 108 it gives the whole drive ratio, 4 x .8 = 3.2.
TEST(EstimateStdSupercharger, CentrifugalScales) {
  const StdSupercharger sc = EstimateStdSupercharger(Items({{90, "3"},
                                                            {103, "4"},
                                                            {104, "650"},
                                                            {105, "2.1"},
                                                            {106, "10000"},
                                                            {107, "12500"},
                                                            {108, ".8"},
                                                            {109, "12"}}),
                                                     8, 43.75);
  EXPECT_DOUBLE_EQ(sc.efficiency, 0.75);
  EXPECT_DOUBLE_EQ(sc.driveRatio, 3.2);
  EXPECT_EQ(sc.islandCfm, 650);
  EXPECT_DOUBLE_EQ(sc.pressureRatio, 2.1);
  EXPECT_EQ(sc.islandRpm, 40000);
  EXPECT_EQ(sc.maxSafeRpm, 50000);
  EXPECT_DOUBLE_EQ(sc.intercooler, 0.6);
  EXPECT_EQ(sc.boostLimit, 10000);
}

// Size code 2 works from the engine: 2.8 x 8 x 43.75 / 250 = 3.92 in² of nozzle, and 3.92 x 0.85 /
// 0.004 = 833 for the island flow. Codes 4 and 5 take the flow from item 93 instead and derive the
// nozzle from it.
TEST(EstimateStdSupercharger, TurboSizedByTheProgramOrTheUser) {
  StdSupercharger sc =
      EstimateStdSupercharger(Items({{90, "1"}, {91, "2"}, {96, "14"}, {97, "15"}}), 8, 43.75);
  EXPECT_NEAR(sc.nozzleArea, 3.92, 1e-12);
  EXPECT_NEAR(sc.turboIslandCfm, 833, 1e-9);
  EXPECT_DOUBLE_EQ(sc.turboEfficiency, 0.68);
  EXPECT_DOUBLE_EQ(sc.turboPressureRatio, 1.7);
  EXPECT_DOUBLE_EQ(sc.turbineEfficiency, 0.6);
  EXPECT_EQ(sc.boostLimit, 14);
  EXPECT_DOUBLE_EQ(sc.intercooler, 0.75);

  sc = EstimateStdSupercharger(
      Items({{90, "1"}, {91, "5"}, {92, "2"}, {93, "600"}, {94, "2.4"}, {95, "1"}}), 4, 30.5);
  EXPECT_DOUBLE_EQ(sc.turboEfficiency, 0.73);
  EXPECT_EQ(sc.turboIslandCfm, 600);
  EXPECT_DOUBLE_EQ(sc.turboPressureRatio, 2.4);
  // Item 95 picks the nozzle factor: 1 gives 1.2, so 600 x 0.004 x 1.2 = 2.88, and 2 gives 1.5 in
  // the last case, 500 x 0.004 x 1.5 = 3.
  EXPECT_NEAR(sc.nozzleArea, 600 * 0.004 * 1.2, 1e-12);
  sc = EstimateStdSupercharger(Items({{90, "1"}, {91, "4"}, {92, "9"}, {93, "500"}, {95, "2"}}), 4,
                               30.5);
  EXPECT_DOUBLE_EQ(sc.turboEfficiency, 0.85);
  EXPECT_NEAR(sc.nozzleArea, 500 * 0.004 * 1.5, 1e-12);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

TEST(EstimateStdSupercharger, RootsSizeBeyondAnyCodeStaysAWholeSizeAndLeakage) {
  std::array<std::string, 361> items;
  items[90] = "2";
  // The last of these is one more than a 32-bit int can hold, the nearest size that no longer
  // fits; the others are far beyond it on both sides of zero.
  for (const char* size : {"1e22", "-1e22", "9999999999999999999999", "2147483648"}) {
    items[99] = size;
    const StdSupercharger sc = EstimateStdSupercharger(items, 8, 56.75);
    EXPECT_EQ(sc.kind, 'R');
    // Only the range is pinned, not which code a meaningless size gets. The leakage code is a
    // place in a group of three less one, so it has to stay within -1 to 1 for negative sizes too.
    EXPECT_GE(sc.leakageCode, -1) << size;
    EXPECT_LE(sc.leakageCode, 1) << size;
  }
  // The codes of the edition keep their meaning: size 4 is the middle
  // size's lowest leakage.
  items[99] = "4";
  EXPECT_EQ(EstimateStdSupercharger(items, 8, 56.75).leakageCode, 0);
  EXPECT_DOUBLE_EQ(EstimateStdSupercharger(items, 8, 56.75).efficiency, 0.6);
}

}  // namespace
}  // namespace vm
