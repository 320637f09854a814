// The blank worksheet: every table with blanks in place of values, its
// comment and supercharger prompts, and what an unanswered prompt leaves.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/spec_slots.h"
#include "printouts/specs_printout.h"
#include "specs_fixture.h"

namespace vm {
namespace {

using testing::SpecsFixture;

// A printer font whose texts measure a hair wider than their character
// cells, as a real font's rounding may make them.
class RoundingUpCanvas : public RecordingCanvas {
 public:
  // Adds one unit to a text of two or more characters, while an empty text or a single character
  // keeps the base width. A text that exactly fills its cells therefore measures one unit too
  // wide.
  double TextWidth(std::string_view text) const override {
    return RecordingCanvas::TextWidth(text) + (text.size() > 1 ? 1 : 0);
  }
};

// A left blank that fills its cells up to the right column keeps the
// right part of its row on its line.
TEST(Worksheet, ABlankMeasuredAHairWideKeepsItsRowOnOneLine) {
  SpecsFixture f;
  RoundingUpCanvas canvas;
  // The prompter hands these out in order: the empty string answers the comment prompt, and n the
  // supercharger prompt.
  f.prompter.inputs = {std::string(), std::string("n")};
  ASSERT_EQ(PrintReport(canvas, PrintoutKind::Worksheet, f.results, f.options, f.sources,
                        f.settings, f.prompter),
            PrintOutcome::Printed);
  // Different start values make the comparison below fail when neither text is drawn; equal ones
  // would let a page without both rows pass.
  double boreY = -1, fanY = -2;
  for (const CanvasOp& op : canvas.Ops()) {
    if (op.kind != CanvasOp::Text) continue;
    if (op.text.find("Bore, in") != std::string::npos) boreY = op.y;
    if (op.text.find("Cooling Fan") != std::string::npos) fanY = op.y;
  }
  EXPECT_EQ(boreY, fanY);
}

TEST(Worksheet, PrintsBlanksAndNoFileNamesWithTheCurrentEnginesLayout) {
  SpecsFixture f;
  // The specs say type 1 while the answer is N, so the two sources can be told apart: the letter
  // leaves out the Roots table, yet the plenum heading still reads Supercharged.
  f.engine.SpecStore[slot::SuperchargerType] = "1";
  f.engine.SpecStore[slot::CalcValveTrainDynamics] = "0";
  f.engine.SpecStore[slot::FuelCalcOff] = "1";
  ASSERT_EQ(f.Worksheet({"", "N"}), PrintOutcome::Printed);
  EXPECT_FALSE(f.Has(", File:"));
  EXPECT_FALSE(f.Has("4.000"));
  for (const char* title : {"Fuel Delivery (if needed)", "Valve Train Dynamics (if needed)",
                            "Nitrous Oxide (if needed)", "Spark Curve (if needed)"}) {
    EXPECT_TRUE(f.Has(title)) << title;
  }
  EXPECT_FALSE(f.Has("Short Block (if needed)"));
  EXPECT_FALSE(f.Has("Roots S/C"));
  EXPECT_FALSE(f.Has("Work Sheet Comment:"));
  EXPECT_TRUE(f.Has("Engine Comments:"));
  EXPECT_FALSE(f.Has("Rings:"));
  EXPECT_NE(f.LineWith("Piston Rings").find("_______"), std::string::npos);
  EXPECT_NE(f.LineWith("Bore, in").find("Cooling Fan"), std::string::npos);
  // The headings still follow the engine loaded.
  EXPECT_TRUE(f.Has("Plenum not used: Supercharged"));
  EXPECT_TRUE(f.Has("Carburetor(s)"));
  EXPECT_TRUE(f.Has("---- Int Head Flow @ _____\" ----"));
  // Offset 51 counts from zero within the joined line, so the exhaust heading must start in a
  // fixed column and not merely follow the intake one.
  EXPECT_EQ(f.LineWith("Int Head Flow").find("---- Exh Head Flow @ _____\" ----"), 51u);
  EXPECT_TRUE(f.Has("System Type (pick one):  ____Progressive"));
  EXPECT_TRUE(f.Has("  Let program pick spark for best power"));
  EXPECT_FALSE(f.Has("Specs Determine Spark Curve Only"));
  EXPECT_FALSE(f.Has("Use Nitrous Oxide"));
  EXPECT_FALSE(f.Has("Program Sets Spark"));
  const std::vector<std::string> texts = f.canvas.Texts(1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Blank Worksheet"), texts.end());
  EXPECT_TRUE(f.canvas.Finished());
  EXPECT_EQ(f.canvas.Ops().back().kind, CanvasOp::Rectangle);

  ASSERT_EQ(f.prompter.inputPrompts.size(), 2u);
  EXPECT_EQ(f.prompter.inputPrompts[1],
            "Enter a Letter for the type of Supercharger specs to include in the worksheet:\r\r"
            "N   No Supercharger\rR   Roots S/C\rC   Centrifugal S/C\rT   Turbocharger");
}

TEST(Worksheet, EveryRowOfATableReadsBlank) {
  SpecsFixture f;
  f.Worksheet({"", "n"});
  const std::vector<std::string> lines = f.Lines();
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Bore, in") != std::string::npos;
  });
  ASSERT_NE(first, lines.end());
  // Needs nine lines from the bore row on, and reads seven characters from offset 40 of each;
  // substr throws on a line shorter than 40 characters.
  for (auto line = first; line != first + 9; ++line) {
    EXPECT_EQ(line->substr(40, 7), "_______") << *line;
  }
}

TEST(Worksheet, TheLetterAlonePicksTheSuperchargerTable) {
  struct Case {
    const char* type;
    const char* answer;
    const char* printed;
  };
  // The answer overrides the type in the specs: type 3 with R prints Roots, and type 0 with c
  // prints Centrifugal. Lower case is accepted, and a whole word counts by its first letter.
  for (const Case& c : {Case{"3", "R", "Roots S/C"}, Case{"3", "t", "Turbocharger"},
                        Case{"2", "Roots", "Roots S/C"}, Case{"0", "c", "Centrifugal S/C"}}) {
    SpecsFixture f;
    f.engine.SpecStore[slot::SuperchargerType] = c.type;
    f.Worksheet({"", c.answer});
    EXPECT_TRUE(f.Has(c.printed)) << c.type << c.answer;
    int tables = 0;
    for (const char* kind : {"Roots S/C", "Centrifugal S/C", "Turbocharger"}) tables += f.Has(kind);
    EXPECT_EQ(tables, 1);
  }
}

TEST(Worksheet, TheSuperchargerPromptOffersTheEnginesKindAndAsksAgainOnOtherLetters) {
  SpecsFixture f;
  f.engine.SpecStore[slot::SuperchargerType] = "2";
  // One comment prompt plus three supercharger prompts makes the four counted below, because X and
  // ? are both refused before T is taken.
  f.Worksheet({"Fresh build", "X", "?", "T"});
  EXPECT_EQ(f.prompter.inputPrompts.size(), 4u);
  EXPECT_TRUE(f.Has("Work Sheet Comment: Fresh build"));
  EXPECT_TRUE(f.Has("Turbocharger"));
  for (const char* type : {"0", "1", "2", "3", "4"}) {
    EngineData e;
    e.SpecStore[slot::SuperchargerType] = type;
    // The type serves as an index into NRCTR: 0 gives N, 1 gives R, 2 gives C, 3 gives T, and 4
    // gives R again.
    EXPECT_EQ(DefaultSuperchargerLetter(e), std::string("NRCTR").at(std::stoul(type)));
  }
}

TEST(Worksheet, NoAnswerAtTheSuperchargerPromptEndsWithAClosedPage) {
  // No value and an empty string must act alike: the run stops before the tables but still reports
  // Printed and closes its single page.
  for (auto answer : {std::optional<std::string>(), std::optional<std::string>("")}) {
    SpecsFixture f;
    ASSERT_EQ(f.Worksheet({"", answer}), PrintOutcome::Printed);
    EXPECT_FALSE(f.Has("Short Block"));
    EXPECT_FALSE(f.Has("Engine Comments:"));
    EXPECT_EQ(f.canvas.Pages(), 1);
    EXPECT_TRUE(f.canvas.Finished());
    // Needed before the reads below: back() on an empty list is undefined, and size() - 2 would
    // wrap around with fewer than two entries.
    ASSERT_GE(f.canvas.Ops().size(), 2u);
    EXPECT_EQ(f.canvas.Ops().back().kind, CanvasOp::Rectangle);
    EXPECT_EQ(f.canvas.Ops()[f.canvas.Ops().size() - 2].kind, CanvasOp::Rectangle);
  }
}

}  // namespace
}  // namespace vm
