// The check before a run asks about the signs that lines of the engine's
// file moved, naming the setting and its value: Yes runs, No stops, a Yes
// holds while the values stay, and once the user has mended the value the
// question is gone. Damaged current engines open, are told, and calculate
// only after the question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/sim/checks/shipped_engine_check.h"
#include "filelib/open_engine_file.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

class MovedLinesCheckTest : public ShippedInputCheckTest {
 protected:
  // Runs the check answering `answer` to every question; the texts shown.
  std::vector<std::string> Check(Answer answer) {
    prompter.shown.clear();
    prompter.answers = {answer, answer, answer, answer};
    CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits()});
    std::vector<std::string> texts;
    for (const Message& m : prompter.shown) texts.push_back(m.text);
    return texts;
  }
};

// The exhaust table's last lift written twice: it stands as its own row's
// reading, and the last reading is pushed into the comment after the
// table.
TEST_F(MovedLinesCheckTest, ALiftAmongTheReadingsIsAskedAboutByItsRowUntilMended) {
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  const std::string reading = engine.FlowTable[1][1][7];
  const std::string lift = engine.FlowTable[1][0][7];
  engine.ComponentComments[0] = reading + "\r\n" + engine.ComponentComments[0];
  engine.FlowTable[1][1][7] = lift;
  auto texts = Check(Answer::No);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].find("Row 8 of the Exhaust Flow Table in the Heads Menu holds the Flow, "
                          "CFM '" + lift + "': row 8 reads its own lift, far below any port's, "
                          "and the comment after the table starts with '" + reading +
                          "', a reading that fits the table: the lifts moved one row on."),
            0u)
      << texts[0];
  EXPECT_NE(texts[0].find("\r\rContinue with calculations anyway?"), std::string::npos);
  EXPECT_EQ(shell.InputErrorFlag, 1);

  texts = Check(Answer::Yes);
  EXPECT_EQ(texts.size(), 1u);
  EXPECT_EQ(shell.InputErrorFlag, 0);
  // Accepted: not asked again while the table stays as it is.
  EXPECT_TRUE(Check(Answer::No).empty());
  EXPECT_EQ(shell.InputErrorFlag, 0);

  // The reading typed again: the number at the comment's start alone is
  // no sign.
  engine.FlowTable[1][1][7] = reading;
  accepted = AcceptedWarnings();
  CheckPasses("mended");
}

TEST_F(MovedLinesCheckTest, EachSignNamesItsSetting) {
  struct Case {
    const char* name;
    void (*damage)(EngineData&);
    const char* named;
  };
  const Case cases[] = {
      {"a value where no setting is", [](EngineData& e) { e.SpecStore[49] = "28"; },
       "The Heads Menu holds '28': no setting uses that place, and the program leaves it blank: "
       "a setting's value moved there."},
      {"a reading written twice, the last pushed into the comment",
       [](EngineData& e) {
         e.ComponentComments[0] = e.FlowTable[1][1][7] + "\r\n" + e.ComponentComments[0];
         for (int row = 7; row > 3; --row) e.FlowTable[1][1][row] = e.FlowTable[1][1][row - 1];
       },
       "Row 5 of the Exhaust Flow Table in the Heads Menu holds the Flow, CFM '164': rows 4 and 5 "
       "read the same, and the comment after the table starts with '183'"},
      {"a number in a heading", [](EngineData& e) { e.FlowTableHeader1[1] = "249"; },
       "The heading above the Exhaust Flow Table holds '249'"},
      {"a comment line among the See-Engine settings",
       [](EngineData& e) { e.SpecStore[331] = "-9999"; },
       "The See-Engine settings hold '-9999': a comment's end line stands where a See-Engine "
       "setting belongs."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load("", kCurrentEngineFile, kOpenCurrentEngine);
    c.damage(engine);
    accepted = AcceptedWarnings();
    const auto texts = Check(Answer::No);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().find(c.named), 0u) << texts.back();
  }
}

// What the editors make is no sign: a 4-inch valve's lift up to its
// diameter, two rows with one lift, a row with a reading and no lift.
TEST_F(MovedLinesCheckTest, WhatTheEditorsMakeIsNotAskedAbout) {
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  const EngineData whole = engine;
  struct Case {
    const char* name;
    void (*edit)(EngineData&);
  };
  const Case cases[] = {
      {"L/D 1.0 on a 4-inch valve",
       [](EngineData& e) {
         e.SpecStore[slot::IntakeValveDiameter] = "4";
         e.FlowTable[0][0][7] = "4.000";
       }},
      {"two rows at .550", [](EngineData& e) { e.FlowTable[0][0][5] = ".550"; }},
      {"a row with 250 CFM and no lift", [](EngineData& e) { e.FlowTable[0][0][7] = ""; }},
      {"a row with 2 CFM and no lift",
       [](EngineData& e) {
         e.FlowTable[0][0][7] = "";
         e.FlowTable[0][1][7] = "2";
       }},
      {"a trickle at the lowest lift, the reading one of the lifts",
       [](EngineData& e) {
         e.FlowTable[1][0][0] = ".010";
         e.FlowTable[1][1][0] = ".6";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine = whole;
    c.edit(engine);
    // Other questions may come (a 4-inch valve is large for the bore): going
    // on past them, none may take a value for a moved line.
    for (const std::string& text : Check(Answer::Yes))
      EXPECT_EQ(text.find("may be missing, written twice or split"), std::string::npos) << text;
  }
}

// The damaged current engines users sent: each opens with a notice, and
// the run starts only after the check has asked, or stopped.
TEST_F(MovedLinesCheckTest, DamagedCurrentEnginesOpenAndRunOnlyAfterTheQuestion) {
  for (const char* fixture :
       {"line-363-doubled.QRV", "line-314-dropped-364-doubled.QRV", "stray-cr-line275-2.0L.QRV"}) {
    SCOPED_TRACE(fixture);
    home.Write(kCurrentEngineFile,
               ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / fixture).value());
    prompter.shown.clear();
    Load("", kCurrentEngineFile, kOpenCurrentEngine);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(" holds '"), std::string::npos);
    accepted = AcceptedWarnings();
    ASSERT_FALSE(Check(Answer::No).empty());
    EXPECT_EQ(shell.InputErrorFlag, 1);
  }
}

}  // namespace
}  // namespace vm::testing
