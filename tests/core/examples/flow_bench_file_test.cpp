// Reading flow-bench test files: the signature, the head section, the
// optional block lines, the comment blocks, and the files refused.
#include "examples/flow_bench_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/flow_bench_writer.h"

namespace vm::testing {
namespace {

// Checks the reader by writing flow-bench files as text and parsing them back. Apart from the
// point-count and signature-text details, a test starts from DerivedOneCylinderTest, changes a few
// fields of the spec, turns it into text with FlowBenchFileText and compares the FlowBenchTest
// that comes out. Parse joins the last two steps, returning the refusal and filling the caller's
// test through the reference. Tests that count, shorten or cut the text call ParseFlowBenchTest
// themselves.
FlowBenchRefusal Parse(const FlowBenchSpec& spec, FlowBenchTest& test) {
  return ParseFlowBenchTest(FlowBenchFileText(spec), test);
}

TEST(FlowBenchFileTest, SignatureMustOpenTheFirstLineExactly) {
  // Only the opening characters are compared, so text after the signature is accepted, while
  // another letter case, another version or a signature one character short is not.
  const struct {
    const char* line;
    bool accepted;
  } cases[] = {{"SVL-QRV*3.00", true},  {"SVL-QRV*3.00 saved Tuesday", true},
               {"SVL-QRV*3.10", false}, {"svl-qrv*3.00", false},
               {"SVL-QRV*3.0", false},  {"", false}};
  for (const auto& c : cases) {
    FlowBenchSpec spec = DerivedOneCylinderTest();
    spec.signature = c.line;
    FlowBenchTest test;
    EXPECT_EQ(Parse(spec, test) == FlowBenchRefusal::kNone, c.accepted) << c.line;
  }
}

TEST(FlowBenchFileTest, ReadsEveryPartOfTheDerivedTest) {
  FlowBenchTest test;
  ASSERT_EQ(Parse(DerivedOneCylinderTest(), test), FlowBenchRefusal::kNone);
  EXPECT_EQ(test.portCount, 2);
  EXPECT_EQ(test.liftPointCount, 5);
  EXPECT_EQ(test.header[31], "2.0");
  EXPECT_EQ(test.header[55], "Smith");
  EXPECT_EQ(test.header[250], "");
  EXPECT_TRUE(test.headSection);
  ASSERT_EQ(test.ports.size(), 2u);
  EXPECT_EQ(test.ports[0].firstText, "Stock port");
  EXPECT_EQ(test.ports[0].secondText, "Exhaust as cast");
  ASSERT_EQ(test.ports[1].points.size(), 5u);
  // The last point of the last port comes out right only if the lines of each earlier block were
  // counted correctly.
  EXPECT_EQ(test.ports[1].points[4][kFlowPointLiftLine], "0.5");
  EXPECT_EQ(test.ports[1].points[4][kFlowPointFlowLine], "170");
  // Blank lines are dropped; the others end in CR LF.
  EXPECT_EQ(test.testComments, "Bench 2, 28 inches\r\nClay radius on the inlet\r\n");
  EXPECT_EQ(test.headComments, "Ported by the shop\r\n");
}

TEST(FlowBenchFileTest, HeadSectionOnlyWhenLine129HoldsTwo) {
  const struct {
    const char* line129;
    // "2.0" switches the section on as "2" does, so the line is compared as a number and not as
    // text.
    bool head;
  } cases[] = {{"2", true}, {"2.0", true}, {"1", false}, {"", false}};
  for (const auto& c : cases) {
    FlowBenchSpec spec = DerivedOneCylinderTest();
    spec.header[129] = c.line129;
    FlowBenchTest test;
    ASSERT_EQ(Parse(spec, test), FlowBenchRefusal::kNone) << c.line129;
    EXPECT_EQ(test.headSection, c.head) << c.line129;
    // Without the head section no second comment block is read.
    EXPECT_EQ(test.headComments, c.head ? "Ported by the shop\r\n" : "") << c.line129;
  }
}

TEST(FlowBenchFileTest, OptionalBlockLinesFollowTheirCodes) {
  // A plain block has 13 lines. In these cases a nonzero first code adds 8 lines and a nonzero
  // second code adds 17, whatever the code's size: 13 + 8 + 17 = 38. A code of 0.4 rounds to 0 and
  // adds none.
  const struct {
    const char* code71;
    const char* code78;
    int blockLines;
  } cases[] = {{"5", "3", 38}, {"0", "0", 13}, {"1", "0", 21}, {"0.4", "0.4", 13}, {"0", "4", 30}};
  for (const auto& c : cases) {
    FlowBenchSpec spec = DerivedOneCylinderTest();
    spec.header[71] = c.code71;
    spec.header[78] = c.code78;
    const std::string text = FlowBenchFileText(spec);
    const std::string base = FlowBenchFileText(DerivedOneCylinderTest());
    // Ten blocks of the test; the plain file has 13-line blocks.
    const auto lines = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
    // Two ports of five points make the ten blocks, so codes 5 and 3 must lengthen the file by 10
    // * (38 - 13) = 250 lines.
    EXPECT_EQ(lines(text) - lines(base), 10 * (c.blockLines - 13)) << c.code71 << "/" << c.code78;
    FlowBenchTest test;
    ASSERT_EQ(ParseFlowBenchTest(text, test), FlowBenchRefusal::kNone);
    EXPECT_EQ(test.ports[1].points[4][kFlowPointFlowLine], "170") << c.code71 << "/" << c.code78;
    EXPECT_EQ(test.testComments, "Bench 2, 28 inches\r\nClay radius on the inlet\r\n");
  }
}

TEST(FlowBenchFileTest, DecodesThePointCounts) {
  const FlowPointCounts full = DecodeFlowPointCounts("3", "5");
  EXPECT_EQ(full.longCount, 9);
  EXPECT_EQ(full.shortCount, 1);
  EXPECT_EQ(full.flag, 1);
  EXPECT_EQ(DecodeFlowPointCounts("4", "3").longCount, 16);
  EXPECT_EQ(DecodeFlowPointCounts("0", "3").shortCount, 4);
  EXPECT_EQ(DecodeFlowPointCounts("0.4", "0.4").shortCount, 0);
  EXPECT_EQ(DecodeFlowPointCounts("2.5", "-2").longCount, 9);  // halves to the even 2
  // 0.5 is a tie as well and goes to the even 0, where rounding up would give 1.
  EXPECT_EQ(DecodeFlowPointCounts("0.5", "-2").longCount, 0);
  EXPECT_EQ(DecodeFlowPointCounts("0", "-2").shortCount, -2);
}

TEST(FlowBenchFileTest, LastCommentLineWithoutEndMarkerIsKeptAsItStands) {
  FlowBenchSpec spec = DerivedOneCylinderTest();
  // Without the head section the test comments are the last thing in the file, so the missing
  // marker meets the end of the text.
  spec.header[129] = "1";
  spec.endMarkers = false;
  std::string text = FlowBenchFileText(spec);
  text.resize(text.size() - 2);  // no line end after the last line either
  FlowBenchTest test;
  ASSERT_EQ(ParseFlowBenchTest(text, test), FlowBenchRefusal::kNone);
  EXPECT_EQ(test.testComments, "Bench 2, 28 inches\r\nClay radius on the inlet");
}

TEST(FlowBenchFileTest, RefusedFilesLeaveTheTestAsItWas) {
  FlowBenchSpec tooManyPorts = DerivedOneCylinderTest();
  // Only the count is raised; the spec still holds two ports. The refusal must name the count and
  // not an early end.
  tooManyPorts.portCount = 18;
  FlowBenchSpec tooManyPoints = DerivedOneCylinderTest();
  tooManyPoints.liftPointCount = 31;
  const std::string whole = FlowBenchFileText(DerivedOneCylinderTest());
  // Cut in the middle of the second port's third block.
  const std::size_t block = whole.rfind("\r\n0.3\r\n88.81\r\n");
  // Without a match, npos + 12 would wrap round to 11 and leave a text shorter than the signature,
  // which tests something else.
  ASSERT_NE(block, std::string::npos);
  // The 12 characters are a line end, 0.3, a line end and 88.81, so the text stops right after the
  // flow, before its line end.
  const std::string cut = whole.substr(0, block + 12);
  FlowBenchSpec wrong = DerivedOneCylinderTest();
  wrong.signature = "SVL-QRV*2.00";
  const struct {
    std::string text;
    FlowBenchRefusal refusal;
  } cases[] = {{FlowBenchFileText(tooManyPorts), FlowBenchRefusal::kTooManyPorts},
               {FlowBenchFileText(tooManyPoints), FlowBenchRefusal::kTooManyLiftPoints},
               {cut, FlowBenchRefusal::kEndedEarly},
               {whole.substr(0, 40), FlowBenchRefusal::kEndedEarly},
               {FlowBenchFileText(wrong), FlowBenchRefusal::kWrongSignature}};
  for (const auto& c : cases) {
    FlowBenchTest test;
    // In the cut file the whole header and the first port come before the break, so a reader that
    // filled the caller's test as it went would lose this mark and leave ports behind.
    test.header[54] = "kept";
    EXPECT_EQ(ParseFlowBenchTest(c.text, test), c.refusal);
    EXPECT_EQ(test.header[54], "kept");
    EXPECT_TRUE(test.ports.empty());
  }
  EXPECT_EQ(FlowBenchRefusalMessage("10.SVL", FlowBenchRefusal::kTooManyPorts),
            "The Sorvel file 10.SVL can not be used by this program:\r\rit holds more than 17 "
            "ports.");
}

}  // namespace
}  // namespace vm::testing
