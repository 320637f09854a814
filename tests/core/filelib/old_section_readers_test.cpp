// The section rules for earlier files: each reader recodes its items into
// the current slots the way the earlier program meant them.
#include "filelib/old_section_readers.h"

#include <gtest/gtest.h>

#include <map>

namespace vm::testing {
namespace {

// Items of an earlier file given by number; the rest read "0".
class Reader {
 public:
  // The 361 items make numbers 0 to 360 usable directly as indexes, and a given number must stay
  // in that range. Bore, stroke and cylinder count are set in the engine because some readers take
  // them from there and not from the file.
  explicit Reader(std::map<int, std::string> given) : items_(361, "0") {
    for (auto& [n, text] : given) items_[static_cast<std::size_t>(n)] = text;
    engine.SpecStore[slot::Bore] = "4.000";
    engine.SpecStore[slot::Stroke] = "3.480";
    engine.SpecStore[slot::CylinderCount] = "8";
  }
  // Readers write their results into this engine, so a test calls Slot after the reader has run.
  OldImportWork Work() { return OldImportWork(items_, engine); }
  const std::string& Slot(int s) const { return engine.SpecStore[static_cast<std::size_t>(s)]; }
  EngineData engine;

 private:
  std::vector<std::string> items_;
};

struct Case {
  std::string item;
  std::string expected;
};

TEST(OldShortBlock, RingsAndLeakageAreRecodedAtTheirEdges) {
  // Both edges belong to the middle group: 2.2 to 2.7 gives 1, anything above gives 0 and anything
  // below gives 2.
  for (const Case& c :
       std::vector<Case>{{"2.7", "1"}, {"2.2", "1"}, {"2.71", "0"}, {"2.19", "2"}}) {
    Reader r({{3, c.item}});
    auto w = r.Work();
    ReadOldShortBlock(w, 0);
    EXPECT_EQ(r.Slot(slot::PistonRings), c.expected) << c.item;
  }
  // Exactly 0 is a case of its own and gives 3. Otherwise .035 is the last value that gives 2, and
  // -1 falls on that side too.
  for (const Case& c : std::vector<Case>{{"0", "3"}, {".035", "2"}, {".036", "1"}, {"-1", "2"}}) {
    Reader r({{8, c.item}});
    auto w = r.Work();
    ReadOldShortBlock(w, 0);
    EXPECT_EQ(r.Slot(slot::CylinderLeakage), c.expected) << c.item;
  }
  // The second argument is the number of the section's first item. With 13 the bore is item 13 and
  // the rings are item 16, that is 13 + 3, where 2.5 lies between 2.2 and 2.7 and gives 1.
  Reader total({{13, "4.030"}, {16, "2.5"}, {22, "1"}});
  auto w = total.Work();
  ReadOldShortBlock(w, 13);
  EXPECT_EQ(total.Slot(slot::Bore), "4.030");
  EXPECT_EQ(total.Slot(slot::PistonRings), "1");
  EXPECT_EQ(total.Slot(slot::CoolingFan), " 2");
  EXPECT_EQ(total.Slot(slot::CrankDesign), "1");
}

TEST(OldHead, TheWordTableChoosesTheFlowTable) {
  // Item 60 holds the word TABLE, so the intake uses the flow table and its single coefficient
  // stays at .4. Item 74 holds a number, so the exhaust takes that coefficient and switches the
  // table off. The exhaust switch sits in the slot after the intake one.
  Reader r({{60, "TABLE"}, {74, "0.45"}, {0, "28"}, {5, "68"}, {3, ".100"}, {78, "A"}});
  auto w = r.Work();
  ReadOldHead(w, 0);
  EXPECT_EQ(r.Slot(slot::IntakeFlowCoef), ".4");
  EXPECT_EQ(r.Slot(slot::IntakeUseSingleFlowCoef), "0");
  EXPECT_EQ(r.Slot(slot::ExhaustFlowCoef), "0.45");
  EXPECT_EQ(r.Slot(slot::IntakeUseSingleFlowCoef + 1), "1");
  EXPECT_EQ(r.Slot(slot::HeadMaterial), " 2");
  EXPECT_EQ(r.engine.FlowTable[0][0][0], ".100");
  EXPECT_EQ(r.engine.FlowTable[0][1][0], "68");
}

TEST(OldIntake, SecondaryThrottlesAndTheFuelItemRound) {
  // Thousandths rounded half up: 1500 makes two throttles, which the layout
  // conversion stores as secondaries present.
  for (const Case& c : std::vector<Case>{{"1500", "1"}, {"1499", "0"}}) {
    // 1499 is 1.499 throttles and rounds to one, so no secondaries are stored.
    Reader r({{10, "Y"}, {11, c.item}});
    auto w = r.Work();
    ReadOldIntake(w, 0);
    EXPECT_EQ(r.Slot(slot::HasSecondaryThrottles), c.expected) << c.item;
  }
  // The results fit a division by 20 with halves rounded up: 10 is 0.5 and gives 1, 30 is 1.5 and
  // gives 2, 50 is 2.5 and gives 3. Rounding halves to even would give 0 and 2 for the first and
  // last.
  for (const Case& c : std::vector<Case>{{"10", " 1"}, {"30", " 2"}, {"50", " 3"}, {"0", " 0"}}) {
    Reader r({{32, c.item}});
    auto w = r.Work();
    ReadOldIntake(w, 0);
    EXPECT_EQ(r.Slot(SectionStart[kFuelDelivery] + 12), c.expected) << c.item;
  }
  // The plenum follows the engine's own displacement, not the file.
  Reader r({});
  // A bore of 4.000 and a stroke of 3.480 over eight cylinders make about 349.8, and 105 is about
  // three tenths of that.
  auto w = r.Work();
  ReadOldIntake(w, 0);
  EXPECT_EQ(r.Slot(slot::PlenumVolume), "105");
}

TEST(OldExhaust, CollectorAndMufflerFollowTheEarlierRules) {
  struct Exhaust {
    std::string cylinders, primary, length, muffler;
    std::string collectorLength, collectorDiameter, cfm, open;
  };
  // The diameters fit 1.5 times the square root of the pipes meeting in one collector: four pipes
  // give 3., and the six-cylinder's three give 2.6. A muffler item of 20000 means open headers and
  // is stored as 3000, while 10000 is still kept as a flow.
  for (const auto& c :
       std::vector<Exhaust>{{"8", "1.5", "12", "400", "10.", "3.", "400", "0"},
                            {"6", "1.5", "20", "20000", "13.", "2.6", "3000", "1"},
                            {"4", "1.5", "20", "10000", "13.", "3.", "10000", "0"}}) {
    Reader r({{0, c.primary}, {1, c.length}, {3, c.muffler}});
    // The reader takes the cylinder count from the engine, so it has to be set before the reader
    // runs.
    r.engine.SpecStore[slot::CylinderCount] = c.cylinders;
    auto w = r.Work();
    ReadOldExhaust(w, 0);
    EXPECT_EQ(r.Slot(slot::CollectorLength), c.collectorLength) << c.length;
    EXPECT_EQ(r.Slot(slot::CollectorDiameter), c.collectorDiameter) << c.cylinders;
    EXPECT_EQ(r.Slot(slot::ExhaustSystemCfm), c.cfm) << c.muffler;
    EXPECT_EQ(r.Slot(slot::OpenHeaders), c.open) << c.muffler;
  }
}

TEST(OldCam, EventsGiveTheLobeAndTheAdvance) {
  struct Cam {
    std::string intakeOpen, intakeClose, advance;
  };
  // Opening 34 and closing 66 give a duration of 34 + 66 + 180 = 280 and a centerline of 140 - 34
  // = 106. The exhaust events 70 and 30 give 110. Halfway between the two is 108, so the intake is
  // 2.0 advanced. With 29 and 71 the intake is at 111 and the middle at 110.5, which is .5 retard.
  for (const auto& c : std::vector<Cam>{
           {"34", "66", "2.0 Advance"}, {"29", "71", ".5 Retard"}, {"30", "70", "0 Straight Up"}}) {
    Reader r({{76, c.intakeOpen}, {77, c.intakeClose}, {89, "70"}, {90, "30"}});
    auto w = r.Work();
    ReadOldCam(w, 76);
    EXPECT_EQ(r.Slot(slot::CamAdvance), c.advance) << c.intakeOpen;
    EXPECT_EQ(r.Slot(slot::IntakeDuration), "280.0");
    EXPECT_EQ(r.Slot(slot::ExhaustCenterline), "110.0");
  }
  // A cam file's own centreline wins; a lower-case y is no.
  Reader r({{76, "34"}, {77, "66"}, {80, "Y"}, {162, "108"}, {89, "70"}, {90, "30"}, {93, "y"}});
  // The Y in item 80 makes item 162 the intake centerline in place of the 106 from the events. The
  // exhaust stays at 110, so the middle is 109 and the advance 1.0.
  auto w = r.Work();
  ReadOldCam(w, 76);
  EXPECT_EQ(r.Slot(slot::IntakeCenterline), "108");
  EXPECT_EQ(r.Slot(slot::ExhaustCenterline), "110.0");
  EXPECT_EQ(r.Slot(slot::CamAdvance), "1.0 Advance");
}

TEST(OldCam, LashAndRockerRatio) {
  // Both lashes are replaced by .028, and the original value survives only in the choice of
  // profile type.
  for (const Case& c : std::vector<Case>{{"0", "2"}, {".003", "6"}}) {
    Reader r({{3, c.item}, {20, c.item}, {7, "1"}});
    auto w = r.Work();
    ReadOldCam(w, 0);
    EXPECT_EQ(r.Slot(slot::IntakeActualLash), ".028") << c.item;
    EXPECT_EQ(r.Slot(slot::IntakeProfileType), c.expected) << c.item;
    EXPECT_EQ(r.Slot(slot::ExhaustProfileType), c.expected) << c.item;
    EXPECT_EQ(r.Slot(slot::IntakeValveTrainType), "1");
  }
  Reader r({{3, ".016"}});
  auto w = r.Work();
  ReadOldCam(w, 0);
  // A lash of .016 is large enough to be kept as written.
  EXPECT_EQ(r.Slot(slot::IntakeActualLash), ".016");
}

TEST(OldSupercharger, BoostAndIntercoolerPositions) {
  for (const Case& c : std::vector<Case>{{"10", "4.9"}, {"0", ".0"}}) {
    Reader r({{2, c.item}});
    auto w = r.Work();
    // The slot passed in tells the shared reader where to write, here the Roots settings.
    ReadOldSuperchargerCommon(w, 0, slot::RootsThrottleLocation);
    EXPECT_EQ(r.Slot(slot::RootsMaxBoost), c.expected) << c.item;
  }
  // The step from 2 to 3 lies between 60 and 62.5. Anything too large stops at 5, even 1e9.
  for (const Case& c :
       std::vector<Case>{{"0", "0"}, {"60", "2"}, {"62.5", "3"}, {"200", "5"}, {"1e9", "5"}}) {
    Reader r({{6, c.item}});
    auto w = r.Work();
    ReadOldSuperchargerCommon(w, 0, slot::RootsThrottleLocation);
    EXPECT_EQ(r.Slot(slot::RootsIntercoolerEff), c.expected) << c.item;
  }
}

TEST(OldSupercharger, IslandRpmGivesTheSafeImpellerRpm) {
  // The first two results are 10000 above the item, 100000 is held at 80000, and 0 leaves the
  // setting blank rather than 0.
  for (const Case& c :
       std::vector<Case>{{"20000", "30000"}, {"40000", "50000"}, {"100000", "80000"}, {"0", ""}}) {
    Reader r({{20, c.item}});
    auto w = r.Work();
    ReadOldCentrifugal(w, 0);
    EXPECT_EQ(r.Slot(slot::MaxSafeImpellerRpm), c.expected) << c.item;
  }
}

TEST(OldTotalEngine, NitrousAccelerationAndSpark) {
  Reader r({{141, "0"}, {142, "3000"}, {143, "4000"}, {136, "300"}, {146, "C"}});
  auto w = r.Work();
  // These readers take no first item number, so the items above are numbered from the start of the
  // file.
  ReadOldConditions(w);
  ReadOldNitrous(w);
  ReadOldSpark(w);
  EXPECT_EQ(r.Slot(slot::NitrousOff), "1");
  EXPECT_EQ(r.Slot(slot::NitrousFullHp), "100");
  EXPECT_EQ(r.Slot(slot::NitrousStage1Hp), "50");
  EXPECT_EQ(r.Slot(slot::NitrousSystemType), "2");
  EXPECT_EQ(r.Slot(slot::AccelRate), " 4");
  EXPECT_EQ(r.Slot(slot::SparkSetsBurnRate), "0");
  EXPECT_EQ(r.Slot(slot::SparkMode), "1");

  // Here item 141 is above 0, so nitrous is on and its 150 goes to stage 1. Items 142 and 143 are
  // equal and the system type is 1, where the unequal pair above goes with type 2.
  Reader slow({{136, "40"}, {141, "150"}, {142, "3000"}, {143, "3000"}});
  auto w2 = slow.Work();
  ReadOldConditions(w2);
  ReadOldNitrous(w2);
  EXPECT_EQ(slow.Slot(slot::AccelRate), "0");
  EXPECT_EQ(slow.Slot(slot::NitrousOff), "0");
  EXPECT_EQ(slow.Slot(slot::NitrousStage1Hp), "150");
  EXPECT_EQ(slow.Slot(slot::NitrousSystemType), "1");
}

}  // namespace
}  // namespace vm::testing
