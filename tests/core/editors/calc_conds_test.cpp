// The calculation conditions window's fill, rules, store, RPM preview and
// notes box, and what its rules need of the shipped lists.
#include "editors/calc_conds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Number of choices per item of the window. The nonzero ones, at 0, 5, 7, 12 and 14, are the items
// with a list; 16 is the number of fuels.
constexpr std::array<int, kCalcCondsItems> kCounts = {3, 0, 0, 0, 0,  2, 0, 6,
                                                      0, 0, 0, 0, 16, 0, 2, 0};
constexpr std::array<bool, kCalcCondsItems> kAllReadable = {
    true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};

// Section 12 as a saved engine holds it: every list has a choice and
// both options are written.
EngineData SavedConditions() {
  // The choices are written with a leading blank, the form the store writes itself, so filling and
  // storing them again changes nothing and sets no flag.
  EngineData engine;
  for (int slot : {slot::WeatherMode, slot::CoolingSystem, SectionStart[12] + 7, slot::FuelType,
                   slot::SparkMode})
    engine.SpecStore[slot] = " 0";
  engine.SpecStore[slot::NitrousOff] = "1";
  engine.SpecStore[slot::ChainOff] = "1";
  return engine;
}

TEST(CalcConds, FillShowsAChoiceByItsNumberWithOrWithoutItsBlank) {
  struct Case {
    std::string stored;
    int index;
  };
  // Blank and "-1" both show no choice.
  for (const Case& c : {Case{"", -1}, Case{"3", 3}, Case{" 3", 3}, Case{"-1", -1}}) {
    EngineData engine;
    engine.SpecStore[slot::FuelType] = c.stored;
    engine.ChangedFlags[12] = 0;
    CalcCondsControls controls = FillCalcConds(engine, kCounts);
    EXPECT_EQ(controls.items[kFuelItem].listIndex, c.index) << '"' << c.stored << '"';
    EXPECT_EQ(engine.ChangedFlags[12], 0);
  }
}

// The options show a switch as the run and the check before it read it: a
// text the check refuses shows neither option, is named, and is stored back
// as it was until the user chooses.
TEST(CalcConds, TheSwitchesAreShownAsTheRunReadsThem) {
  // An option has three states: set, not set, or empty when neither button can be shown.
  const std::optional<bool> none;
  struct Case {
    const char* stored;
    std::optional<bool> noNitrous;
    std::optional<bool> noChain;  // only "0" itself is a chain run
  };
  // The same text can be read differently by the two switches. A blank means nitrous in use but a
  // single run, and " 0" is refused for nitrous yet is no chain run, as only the exact "0" starts
  // one. "1.0", "2.5" and "abc" leave both without a choice.
  for (const Case& c : {Case{"1", true, true}, Case{"0", false, false}, Case{"", false, true},
                        Case{" 1", none, true}, Case{" 0", none, true}, Case{"1.0", none, none},
                        Case{"2.5", none, none}, Case{"abc", none, none}}) {
    SCOPED_TRACE(c.stored);
    EngineData engine = SavedConditions();
    engine.SpecStore[slot::NitrousOff] = c.stored;
    engine.SpecStore[slot::ChainOff] = c.stored;
    CalcCondsControls controls = FillCalcConds(engine, kCounts);
    EXPECT_EQ(controls.noNitrous, c.noNitrous);
    EXPECT_EQ(controls.noChain, c.noChain);

    std::vector<std::string> named;
    // Only switches without a choice are listed, nitrous before chain, each with its stored text
    // unchanged.
    for (const HeldText& held : CalcCondsSwitchesWithoutChoice(engine)) {
      EXPECT_EQ(held.text, c.stored);
      named.push_back(held.caption);
    }
    std::vector<std::string> expected;
    if (!c.noNitrous) expected.push_back("Nitrous Oxide");
    if (!c.noChain) expected.push_back("Chain Calculations");
    EXPECT_EQ(named, expected);

    StoreCalcConds(controls, kAllReadable, engine);
    // A shown choice is written as "1" or "0", so a blank becomes "0" here; a refused text such as
    // " 1" must come back as it was.
    EXPECT_EQ(engine.SpecStore[slot::NitrousOff],
              c.noNitrous ? (*c.noNitrous ? "1" : "0") : c.stored);
    EXPECT_EQ(engine.SpecStore[slot::ChainOff], c.noChain ? (*c.noChain ? "1" : "0") : c.stored);
  }
}

TEST(CalcConds, RulesFollowWeatherFuelCoolingAndSpark) {
  // The caption and help the rules must hand back unchanged for liquid cooling.
  const CoolantTexts liquid{"Coolant Temp, deg F", "Temperature of the coolant."};
  for (int weather : {-1, 0, 1, 2, 3})
    EXPECT_EQ(ApplyCalcCondsRules(weather, 0, 0, "Gasoline", 0, liquid).ownWeather, weather >= 2);

  // The fuel's position decides the octane: 8 is the last to show it, 9 hides it, and no choice
  // (-1) leaves it visible.
  EXPECT_TRUE(ApplyCalcCondsRules(0, 0, 8, "Drag Race Gas, Very Rich", 0, liquid).octaneVisible);
  EXPECT_TRUE(ApplyCalcCondsRules(0, 0, -1, "", 0, liquid).octaneVisible);
  EXPECT_FALSE(ApplyCalcCondsRules(0, 0, 9, "Propane", 0, liquid).octaneVisible);

  // Diesel is found by the fuel's text, in any case and anywhere in it. Spark choice 1 is passed
  // because it would otherwise offer the spark specs, so only the fuel can hide them here.
  for (const char* fuel : {"DIESEL", "diesel, light", "Biodiesel"}) {
    CalcCondsRules rules = ApplyCalcCondsRules(0, 0, 12, fuel, 1, liquid);
    EXPECT_FALSE(rules.sparkFrame) << fuel;
    EXPECT_FALSE(rules.seeSparkSpecs) << fuel;
  }
  EXPECT_TRUE(ApplyCalcCondsRules(0, 0, 0, "Gasoline", 1, liquid).seeSparkSpecs);
  EXPECT_FALSE(ApplyCalcCondsRules(0, 0, 0, "Gasoline", 0, liquid).seeSparkSpecs);
  EXPECT_FALSE(ApplyCalcCondsRules(0, 0, 0, "Gasoline", -1, liquid).seeSparkSpecs);

  // No cooling choice (-1) is treated like air cooling, so the coolant field asks for a head
  // temperature.
  for (int cooling : {-1, 1}) {
    CalcCondsRules air = ApplyCalcCondsRules(0, cooling, 0, "Gasoline", 0, liquid);
    EXPECT_EQ(air.coolant.caption, "Head Temp at 3000 RPM, Deg F");
    EXPECT_NE(air.coolant.help.find("250 deg F"), std::string::npos);
  }
  CalcCondsRules water = ApplyCalcCondsRules(0, 0, 0, "Gasoline", 0, liquid);
  EXPECT_EQ(water.coolant.caption, liquid.caption);
  EXPECT_EQ(water.coolant.help, liquid.help);
}

TEST(CalcConds, StoreMarksOnlyChangedNumbers) {
  EngineData engine = SavedConditions();
  // Stored without its blank on purpose: the store rewrites it as " 3", but the number is the
  // same, so neither flag may be set.
  engine.SpecStore[slot::FuelType] = "3";
  CalcCondsControls controls = FillCalcConds(engine, kCounts);
  StoreCalcConds(controls, kAllReadable, engine);
  EXPECT_EQ(engine.SpecStore[slot::FuelType], " 3");
  EXPECT_EQ(engine.ChangedFlags[12], 0);
  EXPECT_EQ(engine.ChangedFlags[0], 0);

  // A different number marks both the section (12) and the engine as a whole (0).
  controls.items[kFuelItem].listIndex = 4;
  StoreCalcConds(controls, kAllReadable, engine);
  EXPECT_EQ(engine.SpecStore[slot::FuelType], " 4");
  EXPECT_EQ(engine.ChangedFlags[12], 1);
  EXPECT_EQ(engine.ChangedFlags[0], 1);
}

TEST(CalcConds, StoreWritesOptionsAndHiddenItems) {
  EngineData engine;
  CalcCondsControls controls = FillCalcConds(engine, kCounts);
  // An item the user cannot see must still be stored, or its value would be lost.
  controls.items[kChassisDynoItem].text = "12";  // hidden by the preferences
  StoreCalcConds(controls, kAllReadable, engine);
  // A blank nitrous switch is nitrous in use, a blank chain switch a
  // single run (files from before the chain calculations).
  EXPECT_EQ(engine.SpecStore[slot::NitrousOff], "0");
  EXPECT_EQ(engine.SpecStore[slot::ChainOff], "1");
  EXPECT_EQ(engine.SpecStore[SectionStart[12] + kChassisDynoItem], "12");
}

TEST(CalcConds, AnUnreadableListKeepsItsSlot) {
  EngineData engine = SavedConditions();
  engine.SpecStore[slot::SparkMode] = " 1";
  std::array<int, kCalcCondsItems> counts = kCounts;
  // The list has no choices and is marked unreadable, so the window cannot show the stored 1. The
  // store must then leave the slot alone instead of taking the missing choice for the user's, and
  // must not mark the section as changed.
  counts[kSparkItem] = 0;
  std::array<bool, kCalcCondsItems> readable = kAllReadable;
  readable[kSparkItem] = false;
  StoreCalcConds(FillCalcConds(engine, counts), readable, engine);
  EXPECT_EQ(engine.SpecStore[slot::SparkMode], " 1");
  EXPECT_EQ(engine.ChangedFlags[12], 0);
}

TEST(CalcConds, RpmPreview) {
  // The last point is 2000 + (10 - 1) x 500 = 6500.
  EXPECT_EQ(UpdateRpmPreview("2000", "10", "500"), "RPM Preview: 2000, 2500, 3000, .... 6500");
  // A blank count works as 0, which puts the last point one step below the start: 3000 + (0 - 1) x
  // 500 = 2500. A count far too large for an integer, as in the next check, gives the same text.
  EXPECT_EQ(UpdateRpmPreview("3000", "", "500"), "RPM Preview: 2500");
  EXPECT_EQ(UpdateRpmPreview("3000", "1e30", "500"), "RPM Preview: 2500");
}

TEST(CalcConds, BaroNotesShowWhatTheFileHas) {
  testing::TempFolder folder;
  // The folder is still empty, so this must run before the notes are written below.
  Message missing = BaroNotesMessage(folder.path());
  EXPECT_EQ(missing.text,
            "Notes on barometric pressure and elevation (calc\\baroelev) are not readable.  You "
            "may need to reinstall this program.");
  EXPECT_EQ(missing.title, "Notes on Baro Pres and Elevation Specs");
  EXPECT_EQ(missing.icon, Icon::None);

  folder.Write("calc/baroelev", "one\r\ntwo\r\n");
  // Each line ends with a CR alone in the message, the last one too.
  EXPECT_EQ(BaroNotesMessage(folder.path()).text, "one\rtwo\r");
  std::string lines;
  // Of these twenty lines the message holds only the first 17, line0 to line16.
  for (int i = 0; i < 20; ++i) lines += "line" + std::to_string(i) + "\r\n";
  folder.Write("calc/baroelev", lines);
  Message full = BaroNotesMessage(folder.path());
  EXPECT_NE(full.text.find("line16\r"), std::string::npos);
  EXPECT_EQ(full.text.find("line17"), std::string::npos);
}

class ShippedCalcCondsData : public ::testing::Test {
 protected:
  // Reads up to the "-9999" line or the end of the file. A file that does not open gives no lines,
  // so the callers' checks on the size fail instead of an index running out of range.
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    auto reader = TextReader::Open(ResolvePath(path, testing::ShippedDataDir()));
    std::string line;
    while (reader && reader->ReadLine(line) && line != "-9999") lines.push_back(line);
    return lines;
  }
};

TEST_F(ShippedCalcCondsData, NotesTellHowToPairPressureAndElevation) {
  // 17 lines are as many as the notes message shows.
  EXPECT_GE(Lines("calc\\baroelev").size(), 17u);
  const std::string notes = BaroNotesMessage(testing::ShippedDataDir()).text;
  EXPECT_NE(notes.find("29.92"), std::string::npos);
  EXPECT_NE(notes.find("elevation of 0"), std::string::npos);
}

// The rules read positions of these lists: the third weather line is the
// user's own values, the first nine fuels take an octane, diesel has no spark.
TEST_F(ShippedCalcCondsData, ListsHoldWhatTheRulesExpect) {
  std::vector<std::string> weather = Lines("COMBO\\CMB12-0");
  ASSERT_EQ(weather.size(), 3u);
  EXPECT_EQ(weather[2], "Use Specs Below");
  std::vector<std::string> fuels = Lines("COMBO\\CMB12-12");
  ASSERT_GT(fuels.size(), 9u);
  for (size_t i = 0; i < fuels.size(); ++i) {
    const bool diesel = fuels[i].find("Diesel") != std::string::npos;
    // Each shipped fuel goes through the rules with its own position and text, so a diesel renamed
    // in the list without that word would bring the spark frame back.
    EXPECT_EQ(ApplyCalcCondsRules(0, 0, static_cast<int>(i), fuels[i], 1, {}).sparkFrame, !diesel)
        << fuels[i];
  }
  EXPECT_EQ(fuels[8], "Drag Race Gas, Very Rich");  // the last with an octane
  EXPECT_EQ(fuels[9].rfind("Propane", 0), 0u);
  EXPECT_NE(fuels.back().find("Diesel"), std::string::npos);
}

}  // namespace
}  // namespace vm
