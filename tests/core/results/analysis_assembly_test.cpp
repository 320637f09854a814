// How a paragraph file becomes report lines: what is spliced where, what
// the short report leaves out, and where the pages break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/analysis_paragraph.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

class Assembly : public ::testing::Test {
 protected:
  // Writes under ANALYS/ in the temporary folder, where the assembler finds a paragraph by its
  // keyword. The bytes go in unchanged, so a test supplies its own quotes and \r\n.
  void File(const std::string& keyword, const std::string& bytes) {
    folder_.Write("ANALYS/" + keyword, bytes);
  }
  // The lines the paragraph adds, without the empty text before the first.
  std::vector<std::string> Lines(const ParagraphRequest& request, bool shortForm = false,
                                 int* count = nullptr) {
    ReportAssembler report(folder_.path());
    int n = report.AppendParagraph(request, shortForm);
    if (count) *count = n;
    std::vector<std::string> lines;
    const std::string& text = report.Text();
    std::size_t at = 0;
    // A line starts after a \r\n, so the last one needs no ending. Searching on from the line's
    // own start also finds a break that follows at once, and an empty line comes out as an empty
    // string: \r\na\r\n\r\nb gives a, an empty string and b.
    while ((at = text.find("\r\n", at)) != std::string::npos) {
      at += 2;
      std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return lines;
  }
  static ParagraphRequest Request(const std::string& keyword, int grade, double value = 0) {
    ParagraphRequest r;
    r.Keyword = keyword;
    r.Grade = grade;
    r.SpliceValue = value;
    // The leading blank belongs to the text: the parts around it in a paragraph bring none of
    // their own, and "at" followed by this text and " RPM." reads "at 6500 RPM."
    r.RpmText = " 6500";
    return r;
  }

  testing::TempFolder folder_;
};

const char* kGraded =
    "\" \"\r\n"
    "\"Back pressure reaches\",\" psi.\"\r\n"
    "\"That is\",\"high.\"\r\n"
    "\"    Details only the full report shows.\"\r\n"
    "\"Last line, kept.\"\r\n";

TEST_F(Assembly, SplicesTheValueIntoLineTwoAndTheGradeWordIntoLineThree) {
  File("EXHBPHIS", kGraded);
  struct Case {
    int grade;
    const char* line3;
  } cases[] = {{2, "That is EXTREMELY high."},
               {1, "That is Very high."},
               {0, "That is somewhat high."},
               {-1, "That is high."},
               {-2, "That is high."}};
  for (const Case& c : cases) {
    int count = 0;
    auto lines = Lines(Request("EXHBPHIS", c.grade, 7.5), false, &count);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], " ");
    EXPECT_EQ(lines[1], "Back pressure reaches 7.5 psi.");
    EXPECT_EQ(lines[2], c.line3);
    EXPECT_EQ(lines[3], "    Details only the full report shows.");
    EXPECT_EQ(count, 5);
  }
  EXPECT_EQ(Lines(Request("EXHBPHIS", 0, 250))[1], "Back pressure reaches 250 psi.");
}

TEST_F(Assembly, AVerbatimParagraphIsCopiedAsItStands) {
  File("EXHBPSF", kGraded);
  auto lines = Lines(Request("EXHBPSF", kGradeVerbatim, 7.5));
  // A verbatim request ignores the 7.5 and gives each of the seven items a line of its own, so
  // five file lines become seven report lines.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "Back pressure reaches");
  EXPECT_EQ(lines[2], " psi.");
  EXPECT_EQ(lines[3], "That is");
}

TEST_F(Assembly, SpliceRpmSplitsLineThreeIntoTwoLinesCountedOnce) {
  File("MACHHI",
       "\" \"\r\n"
       "\"The Mach index is\",\"\"\r\n"
       "\"at\",\" RPM.\",\"That is\",\"high.\"\r\n");
  // The third file line holds four parts. The first two enclose the RPM and the last two enclose
  // the grade word, which makes two report lines, yet the returned count stays at three. The value
  // loses its leading zero, so 0.571 reads .571.
  ParagraphRequest r = Request("MACHHI", 1, 0.571);
  r.SpliceRpm = true;
  int count = 0;
  auto lines = Lines(r, false, &count);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "The Mach index is .571");
  EXPECT_EQ(lines[2], "at 6500 RPM.");
  EXPECT_EQ(lines[3], "That is Very high.");
  EXPECT_EQ(count, 3);
}

TEST_F(Assembly, TheFuelLayoutSplicesKindVolumeAndAmountPerCylinder) {
  File("FUEL",
       "\" \"\r\n"
       "\"Burns about\",\" lb/hr of \"\r\n"
       "\"That is \",\" gal/hr.\"\r\n"
       "\"    Size the pump for more.\"\r\n"
       "\"Each cylinder needs \",\" lb/hr.\"\r\n");
  ParagraphRequest r = Request("FUEL", kGradeFuelLayout, 300);
  r.FuelKindWord = "GAS.";
  r.VolumeText = "51.3";
  r.PerCylinderText = "38";
  auto lines = Lines(r);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "Burns about 300 lb/hr of GAS.");
  EXPECT_EQ(lines[2], "That is 51.3 gal/hr.");
  EXPECT_EQ(lines[4], "Each cylinder needs 38 lb/hr.");
  // The short report drops line 4 and still splices line 5.
  lines = Lines(r, true);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "Each cylinder needs 38 lb/hr.");
}

TEST_F(Assembly, TheShortReportDropsItemsBeginningWithFourBlanks) {
  File("VESF",
       "\"Kept.\"\r\n"
       "\"    Dropped.\"\r\n"
       "\"    \"\r\n"
       "\"   \"\r\n"
       "\"Kept too.\"\r\n");
  int count = 0;
  // Four leading blanks are enough to drop an item, even when nothing follows them; three are not.
  // The count covers just the three lines kept.
  auto lines = Lines(Request("VESF", kGradeVerbatim), true, &count);
  EXPECT_EQ(lines, (std::vector<std::string>{"Kept.", "   ", "Kept too."}));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Lines(Request("VESF", kGradeVerbatim)).size(), 5u);
}

TEST_F(Assembly, UnquotedItemsLoseTheirBlanksAndCommasSplitThem) {
  // Quotes protect blanks and commas: the bare line yields two trimmed items, while the quoted one
  // stays whole. The empty line between them still makes an item.
  File("SCSF", "  One, two  \r\n\r\n\"Three, four\"\r\n");
  auto lines = Lines(Request("SCSF", kGradeVerbatim));
  EXPECT_EQ(lines, (std::vector<std::string>{"One", "two", "", "Three, four"}));
}

TEST_F(Assembly, AOneLineFileCountsOneAndMoreThanThirtyStepsAreCut) {
  File("SCSF", "\"Only line.\"\r\n");
  int count = 0;
  EXPECT_EQ(Lines(Request("SCSF", kGradeVerbatim), false, &count).size(), 1u);
  EXPECT_EQ(count, 1);
  std::string many;
  for (int i = 1; i <= 35; ++i) many += "\"line " + std::to_string(i) + "\"\r\n";
  File("RANDM", many);
  auto lines = Lines(Request("RANDM", kGradeVerbatim), false, &count);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines.back(), "line 30");
  EXPECT_EQ(count, 30);
}

TEST_F(Assembly, AFileEndingBeforeItsSplicePartsLeavesThemEmpty) {
  File("HITQPCI", "\" \"\r\n\"Torque per cubic inch is\"\r\n");
  auto lines = Lines(Request("HITQPCI", 0, 1.25));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Torque per cubic inch is 1.25");
}

TEST_F(Assembly, AMissingFileAddsNothing) {
  // Starting from -1 shows that the 0 checked below came from the call.
  int count = -1;
  EXPECT_TRUE(Lines(Request("NOSUCH", 0), false, &count).empty());
  EXPECT_EQ(count, 0);
}

// A paragraph file of `n` one-item lines.
std::string Paragraph(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += "\"x\"\r\n";
  return bytes;
}

TEST_F(Assembly, APageHoldsFiftyFourLines) {
  File("P30", Paragraph(30));
  File("P19", Paragraph(19));
  File("P1", Paragraph(1));
  ReportAssembler report(folder_.path());
  for (const char* line : {"Analysis Report for", " ", "Tq", "HP"}) report.AppendLine(line);
  report.AppendParagraph(Request("P30", kGradeVerbatim), false);
  report.AppendParagraph(Request("P19", kGradeVerbatim), false);  // 5 + 30 + 19 = 54
  EXPECT_EQ(report.PageStarts().size(), 1u);
  // The offset is taken before the 55th line goes in. A page start points at the \r\n that opens
  // the paragraph, so that line break belongs to the new page.
  std::size_t before = report.Text().size();
  report.AppendParagraph(Request("P1", kGradeVerbatim), false);  // the 55th line
  ASSERT_EQ(report.PageStarts().size(), 2u);
  EXPECT_EQ(report.PageStarts()[1], before);
}

TEST_F(Assembly, LongParagraphsInARowEachBeginAPage) {
  File("P30", Paragraph(30));
  ReportAssembler report(folder_.path());
  report.AppendLine("heading");
  std::vector<std::size_t> ends;
  for (int i = 0; i < 3; ++i) {
    ends.push_back(report.Text().size());
    report.AppendParagraph(Request("P30", kGradeVerbatim), false);
  }
  // 5 + 30 fit; each further 30 starts its own page.
  ASSERT_EQ(report.PageStarts().size(), 3u);
  EXPECT_EQ(report.PageStarts()[1], ends[1]);
  EXPECT_EQ(report.PageStarts()[2], ends[2]);
}

TEST_F(Assembly, AReportCanRunToMoreThanElevenPages) {
  File("P30", Paragraph(30));
  ReportAssembler report(folder_.path());
  report.AppendLine("heading");
  // Two paragraphs of 30 lines exceed 54, so each of the twenty gets its own page.
  for (int i = 0; i < 20; ++i) report.AppendParagraph(Request("P30", kGradeVerbatim), false);
  const auto& starts = report.PageStarts();
  ASSERT_EQ(starts.size(), 20u);
  for (std::size_t k = 1; k < starts.size(); ++k) EXPECT_GT(starts[k], starts[k - 1]);
}

TEST_F(Assembly, AMissingParagraphStillMovesTheBreakCandidate) {
  File("P40", Paragraph(40));
  File("P20", Paragraph(20));
  ReportAssembler report(folder_.path());
  report.AppendLine("heading");
  report.AppendParagraph(Request("P40", kGradeVerbatim), false);
  report.AppendParagraph(Request("NOSUCH", kGradeVerbatim), false);
  // The missing paragraph added no text, so this is also the end of P40. As 40 + 20 passes 54, the
  // break must fall here; a candidate left at the start of P40 would put it too early.
  std::size_t before = report.Text().size();
  report.AppendParagraph(Request("P20", kGradeVerbatim), false);
  ASSERT_EQ(report.PageStarts().size(), 2u);
  EXPECT_EQ(report.PageStarts()[1], before);
}

}  // namespace
}  // namespace vm
