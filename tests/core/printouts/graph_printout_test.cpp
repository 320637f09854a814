// The printed graph's page plan on a recording canvas: where the frame
// ends in each orientation, the graph comment's rules, the comment blocks
// and their continuation pages, the width preference, and a block too tall
// for any page that still lets the job end.
#include "printouts/graph_printout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphs/plot_layout.h"
#include "printouts/recording_canvas.h"

namespace vm {
namespace {

constexpr double kLetterWidth = 12240, kLetterHeight = 15840;

class NamedPicture : public PagePicture {
 public:
  explicit NamedPicture(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }

 private:
  std::string name_;
};

struct Job {
  GraphState state;
  GraphPrintSettings settings;
  RecordingCanvas canvas;

  explicit Job(bool portrait = true)
      : canvas(portrait ? kLetterWidth : kLetterHeight, portrait ? kLetterHeight : kLetterWidth) {
    state.GraphTestCount = 1;
    state.SetNames[0] = "Current Test";
    settings.Date = "04-20-06";
    settings.Time = "2:05 pm";
  }
  PrintOutcome Print() {
    return PrintGraphPages(canvas, state, settings, NamedPicture("plot"), NamedPicture("legend"));
  }
  double H() const { return canvas.PageHeight(); }
  // The inner box of the frame of `page`.
  const CanvasOp* Frame(int page) const {
    for (const CanvasOp& op : canvas.Ops())
      if (op.kind == CanvasOp::Rectangle && op.page == page) return &op;
    return nullptr;
  }
  std::vector<const CanvasOp*> Of(CanvasOp::Kind kind, int page) const {
    std::vector<const CanvasOp*> ops;
    for (const CanvasOp& op : canvas.Ops())
      if (op.kind == kind && op.page == page) ops.push_back(&op);
    return ops;
  }
  const CanvasOp* TextStarting(const std::string& start) const {
    for (const CanvasOp& op : canvas.Ops())
      if (op.kind == CanvasOp::Text && op.text.rfind(start, 0) == 0) return &op;
    return nullptr;
  }
};

TEST(GraphPrintout, TheFrameEndsWhereTheCommentPartOfTheFirstPageBegins) {
  struct Case {
    bool portrait;
    int dotMatrix;
    double bottom;  // fraction of the page height
  };
  for (const Case& c : {Case{true, 0, 0.6375}, Case{true, 1, 0.6675}, Case{false, 0, 0.9275},
                        Case{false, 1, 0.9275}}) {
    Job job(c.portrait);
    job.state.DotMatrixPrintFlag = c.dotMatrix;
    EXPECT_EQ(job.Print(), PrintOutcome::Printed);
    EXPECT_EQ(job.canvas.Pages(), 1) << c.portrait;
    EXPECT_TRUE(job.canvas.Finished());
    const CanvasOp* frame = job.Frame(1);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->y, 0.035 * job.H(), 1e-6);
    EXPECT_NEAR(frame->y2, c.bottom * job.H(), 1e-6) << c.portrait << c.dotMatrix;
    EXPECT_EQ(job.Of(CanvasOp::Rectangle, 1).size(), 2u);
  }
}

TEST(GraphPrintout, HeaderShowsTheProgramNoticeFilesTitlesPageAndTime) {
  Job job;
  job.settings.EngineFileName = "V8-350";
  job.settings.TestTitle = "Baseline";
  job.settings.TitleComments = {"Shop A", "Dyno 2"};
  job.Print();
  EXPECT_EQ(job.canvas.Texts(1),
            (std::vector<std::string>{"Velmora Pro v3.3", "Shop A", "Eng File: [V8-350]",
                                      kGraphPrintNotice, "Dyno 2", "Baseline", "Page:  1",
                                      "Printed: 2:05 pm 04-20-06"}));
  const CanvasOp* page = job.TextStarting("Page:");
  EXPECT_NEAR(page->x, 0.06 * kLetterWidth, 1e-6);
}

// A long engine file name or title comment is cut where its field would
// run into the next one or over the frame's right rule, at every width and
// in both orientations; a short text prints whole, and the notice takes the
// middle where no title comment stands there.
TEST(GraphPrintout, EveryHeaderTextEndsBeforeTheNextFieldAndInsideTheFrame) {
  struct Case {
    bool portrait;
    int widthChoice;
    bool titleComments;
  };
  const std::string engine = "454 BB V8 Roots Blown Street and Strip Dyno Day Three.QRV";
  const std::string comment = "Westside Speed and Machine, engine dyno cell 2";
  for (const Case& c : {Case{true, 0, true}, Case{true, 1, true}, Case{false, 0, true},
                        Case{true, 0, false}, Case{false, 13, false}}) {
    SCOPED_TRACE(std::to_string(c.portrait) + " " + std::to_string(c.widthChoice));
    Job job(c.portrait);
    job.settings.GraphWidthChoice = c.widthChoice;
    job.settings.EngineFileName = engine;
    job.settings.TestTitle = "Test Results [Untitled]";
    if (c.titleComments) job.settings.TitleComments = {comment, comment};
    job.Print();
    const double w = job.canvas.PageWidth() * GraphPrintWidthFactor(c.widthChoice);
    const CanvasOp* frame = job.Frame(1);
    ASSERT_TRUE(frame);
    std::vector<const CanvasOp*> header;
    for (const CanvasOp* op : job.Of(CanvasOp::Text, 1))
      if (op->y < job.TextStarting("Page:")->y + 1) header.push_back(op);
    for (const CanvasOp* op : header) {
      const double end = op->x + job.canvas.TextWidth(op->text);
      EXPECT_LT(end, frame->x2) << op->text;
      // The next field of its line begins after it ends.
      for (const CanvasOp* next : header) {
        if (next->y == op->y && next->x > op->x) {
          EXPECT_LT(end, next->x) << op->text;
        }
      }
    }
    const CanvasOp* file = job.TextStarting("Eng File: [454");
    ASSERT_TRUE(file);
    EXPECT_NEAR(file->x, 0.64 * w, 1e-6);
    EXPECT_LT(file->text.size(), ("Eng File: [" + engine + "]").size());
    // Cut, it says so: it ends in the mark.
    EXPECT_TRUE(file->text.ends_with(PageCanvas::kCutMark)) << file->text;
    // What fits the full width prints whole.
    if (c.widthChoice == 0) {
      EXPECT_TRUE(job.TextStarting("Printed: 2:05 pm 04-20-06"));
      EXPECT_TRUE(job.TextStarting("Test Results [Untitled]"));
    }
    if (!c.titleComments) {
      EXPECT_TRUE(job.TextStarting(kGraphPrintNotice));
    }
  }
}

TEST(GraphPrintout, PlotAndLegendFillTheirRectanglesInsideTheFrame) {
  for (bool portrait : {true, false}) {
    Job job(portrait);
    job.Print();
    const auto pictures = job.Of(CanvasOp::Picture, 1);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->text, "plot");
    EXPECT_EQ(pictures[1]->text, "legend");
    const CanvasOp* frame = job.Frame(1);
    const double w = job.canvas.PageWidth();
    for (const CanvasOp* p : pictures) {
      EXPECT_GT(p->x, 0.05 * w);
      EXPECT_LT(p->x2, 0.93 * w);
      EXPECT_GT(p->y, job.TextStarting("Page:")->y);
      EXPECT_LT(p->y2, frame->y2);
    }
    // The plot 0.8 of the width wide, the legend 0.19.
    EXPECT_NEAR((pictures[0]->x2 - pictures[0]->x) / (pictures[1]->x2 - pictures[1]->x),
                0.8 / 0.19, 1e-9);
    // The legend overlaps the plot's right margin, as on the screen, and
    // starts where the plot's frame ends: the frame crosses none of it.
    EXPECT_LT(pictures[1]->x, pictures[0]->x2);
    const double frameRight =
        pictures[0]->x + (pictures[0]->x2 - pictures[0]->x) * kPlotFrameRight / kPlotViewWidth;
    EXPECT_GE(pictures[1]->x - frameRight, -1e-9 * w);
  }
}

TEST(GraphPrintout, LandscapeGraphCommentGoesOnASecondPageEvenWhenEmpty) {
  Job job(false);
  job.settings.GraphCommentFlag = 1;
  job.Print();
  EXPECT_EQ(job.canvas.Pages(), 2);
  EXPECT_TRUE(job.Of(CanvasOp::Picture, 2).empty());
  const auto texts = job.canvas.Texts(2);
  EXPECT_EQ(texts.size(), 5u);  // the header alone, its empty fields left out
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Page:  2"), texts.end());
  EXPECT_EQ(job.Of(CanvasOp::Rectangle, 2).size(), 2u);
}

TEST(GraphPrintout, PortraitGraphCommentSitsUnderTwoRulesBelowThePlot) {
  Job job;
  job.settings.GraphCommentFlag = 1;
  job.settings.GraphComment = "Headers changed to 1.75 inch primaries";
  job.Print();
  EXPECT_EQ(job.canvas.Pages(), 1);
  std::vector<double> rules;
  for (const CanvasOp* op : job.Of(CanvasOp::Line, 1)) rules.push_back(op->y / job.H());
  ASSERT_EQ(rules.size(), 4u);  // two under the header, two over the comment
  EXPECT_NEAR(rules[2], 0.63, 1e-9);
  EXPECT_NEAR(rules[3], 0.6325, 1e-9);
  const CanvasOp* comment = job.TextStarting("Headers changed");
  ASSERT_TRUE(comment);
  EXPECT_NEAR(comment->y, 0.6375 * job.H(), 1e-6);
  EXPECT_NEAR(comment->x, 0.07 * kLetterWidth, 1e-6);
}

TEST(GraphPrintout, TheWidthPreferenceScalesEveryPositionAcross) {
  Job job;
  job.settings.GraphWidthChoice = 1;
  job.Print();
  EXPECT_NEAR(job.TextStarting("Page:")->x, 0.06 * 0.70 * kLetterWidth, 1e-6);
  EXPECT_NEAR(job.Frame(1)->x2, 0.93 * 0.70 * kLetterWidth, 1e-6);
  EXPECT_LT(job.Of(CanvasOp::Picture, 1)[1]->x2, 0.93 * 0.70 * kLetterWidth);
  EXPECT_DOUBLE_EQ(GraphPrintWidthFactor(0), 1);
  EXPECT_DOUBLE_EQ(GraphPrintWidthFactor(7), 1);
  // Above 100 % the frame grows only to the printable edge.
  EXPECT_LE(GraphPrintWidthFactor(13) * 0.9325, 1 + 1e-12);
  EXPECT_GT(GraphPrintWidthFactor(13), 1);
}

TEST(GraphPrintout, BlocksFollowEachOtherWithTitlesAndMoveWholeToTheNextPage) {
  Job job;
  job.settings.TestCommentsFlag = 1;
  job.state.GraphTestCount = 12;
  for (int i = 0; i < 12; ++i) {
    job.state.SetNames[i] = "Test " + std::to_string(i + 1);
    job.state.SetDescriptions[i] =
        "Line one of test " + std::to_string(i + 1) + "\rline two\rline three\rline four";
  }
  job.state.SetDescriptions[3].clear();
  job.state.NewSetNames[1] = "My Own Name";
  job.state.UseNewTitlesFlag = 1;
  job.Print();
  ASSERT_EQ(job.canvas.Pages(), 2);
  ASSERT_TRUE(job.TextStarting("Test Comments for:   Test 1"));
  EXPECT_TRUE(job.TextStarting("Test Comments for:   My Own Name"));
  // An empty comment still has its title.
  EXPECT_TRUE(job.TextStarting("Test Comments for:   Test 4"));
  // Every block of page 1 has its two rules, the first one too; the first
  // block of page 2 has none.
  const CanvasOp* first = job.TextStarting("Test Comments for:   Test 1");
  const auto lines1 = job.Of(CanvasOp::Line, 1);
  EXPECT_TRUE(std::any_of(lines1.begin(), lines1.end(), [&](const CanvasOp* l) {
    return l->y <= first->y && l->y > first->y - 0.01 * job.H();
  }));
  // Page 2: the header's two rules, then two between its blocks only.
  int blocks2 = 0;
  for (const std::string& t : job.canvas.Texts(2)) blocks2 += t.rfind("Test Comments for:", 0) == 0;
  ASSERT_GT(blocks2, 1);
  EXPECT_EQ(job.Of(CanvasOp::Line, 2).size(), 2u + 2u * (blocks2 - 1));
  int blocks1 = 0;
  for (const std::string& t : job.canvas.Texts(1)) blocks1 += t.rfind("Test Comments for:", 0) == 0;
  EXPECT_EQ(blocks1 + blocks2, 12);
  EXPECT_EQ(job.Of(CanvasOp::Line, 1).size(), 2u + 2u * blocks1);
  // Nothing below 0.92 of the page but the frame.
  for (const CanvasOp& op : job.canvas.Ops()) {
    if (op.kind == CanvasOp::Text) {
      EXPECT_LT(op.y, 0.92 * job.H());
    }
  }
}

TEST(GraphPrintout, AThreePageJobNumbersItsPages) {
  Job job(false);
  job.settings.TestCommentsFlag = 1;
  job.settings.EngineCommentsFlag = 1;
  job.state.GraphTestCount = 16;
  for (int i = 0; i < 16; ++i) {
    job.state.SetDescriptions[i] = "Cam advanced two degrees\rjets up one size";
    job.state.SetEngineComments[i] = "Street engine with ported heads\rand long tube headers";
  }
  job.Print();
  ASSERT_EQ(job.canvas.Pages(), 3);
  for (int page = 1; page <= 3; ++page) {
    const auto texts = job.canvas.Texts(page);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Page:  " + std::to_string(page)), texts.end());
  }
  EXPECT_TRUE(job.TextStarting("Test and Engine Comments for:"));
}

TEST(GraphPrintout, ABlockTallerThanAnyPageIsCutAtTheFootAndTheJobEnds) {
  // A short page: no block of 200 lines fits below the header.
  Job job;
  job.canvas = RecordingCanvas(kLetterWidth, 4000);
  job.settings.TestCommentsFlag = 1;
  job.settings.EngineCommentsFlag = 1;
  job.state.GraphTestCount = 3;
  std::string tall;
  for (int i = 0; i < 200; ++i) tall += "wrapped line " + std::to_string(i) + "\r";
  for (int i = 0; i < 3; ++i) {
    job.state.SetDescriptions[i] = tall;
    job.state.SetEngineComments[i] = tall;
  }
  EXPECT_EQ(job.Print(), PrintOutcome::Printed);
  EXPECT_TRUE(job.canvas.Finished());
  // Page 1 carries the graph; each block then has a page of its own.
  EXPECT_EQ(job.canvas.Pages(), 4);
  for (const CanvasOp& op : job.canvas.Ops()) {
    if (op.kind == CanvasOp::Text) {
      EXPECT_LE(op.y + 264, 0.92 * 4000 + 1e-6) << op.text;
    } else if (op.kind == CanvasOp::Rectangle) {
      EXPECT_LE(op.y2, 4000) << op.page;
    }
  }
}

TEST(GraphPrintout, APrinterThatCannotStartIsReported) {
  Job job;
  job.canvas.FailToStart();
  EXPECT_EQ(job.Print(), PrintOutcome::PrinterFailed);
}

}  // namespace
}  // namespace vm
