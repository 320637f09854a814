// The printed graph's pages; see graph_printout.h.
#include "printouts/graph_printout.h"

#include <algorithm>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "printouts/printer_fonts.h"
#include "results/results_context.h"
#include "results/results_display.h"

namespace vm {

const char* const kGraphPrintNotice = "Simulated by Quorvane";

namespace {

// The frame's outer box ends 0.9325 of the scaled width across; a wider
// graph would leave the printable page.
constexpr double kFrameRight = 0.9325;

// The printer reports its printable area only, while the frame's fractions
// were laid out on the whole sheet, whose margins lie outside it. The plot
// and the legend take the share of the printable area that sits inside the
// frame: from 0.025 of the width, 0.92 of it wide and 0.95 of it high.
constexpr double kPictureLeft = 0.025;
constexpr double kPictureWidthShare = 0.92;
constexpr double kPictureHeightShare = 0.95;

class GraphPage {
 public:
  GraphPage(PageCanvas& canvas, const GraphState& state, const GraphPrintSettings& settings)
      : c_(canvas), s_(state), set_(settings) {}

  // Prints the whole job and ends the document.
  void Run(const PagePicture& plot, const PagePicture& legend) {
    portrait_ = c_.PageWidth() <= c_.PageHeight();
    PageText();
    PlacePictures(plot, legend);
    c_.NewPage();
    while (!done_) {
      PageText();
      c_.NewPage();
    }
    c_.EndDoc();
  }

 private:
  bool TestComments() const { return set_.TestCommentsFlag == 1; }
  bool EngineComments() const { return set_.EngineCommentsFlag == 1; }

  // Header, rules, the graph comment, the comment blocks and the frame of
  // the page numbered page_.
  void PageText() {
    const int sheet = page_;
    c_.SetX(0);
    c_.PrintLine();
    c_.SetFontSize(11);
    SelectPrinterPropFont(c_, set_.PrinterFontChoice);
    c_.SetFontSize(11);
    w_ = c_.PageWidth() * GraphPrintWidthFactor(set_.GraphWidthChoice);
    h_ = c_.PageHeight();
    const double top = 0.035 * h_;
    c_.SetY(0.04 * h_);
    HeaderLine("Velmora Pro v3.3", set_.TitleComments[0],
               "Eng File: [" + set_.EngineFileName + "]");
    HeaderLine(kGraphPrintNotice, set_.TitleComments[1], set_.TestTitle);
    HeaderLine("Page: " + SignedText(sheet), {}, "Printed: " + set_.Time + " " + set_.Date);
    const double y0 = c_.Y();
    Rule(y0 + 0.005 * h_);
    Rule(y0 + 0.0075 * h_);
    c_.SetX(0);

    double c = c_.Y() / h_;
    if (sheet == 1) c = portrait_ ? (s_.DotMatrixPrintFlag == 1 ? 0.66 : 0.63) : 0.92;
    lineHeight_ = c_.TextHeight("X");
    const bool commentHere = !set_.GraphComment.empty() && set_.GraphCommentFlag == 1 &&
                             ((sheet == 1 && portrait_) || (sheet == 2 && !portrait_));
    if (commentHere) {
      if (sheet == 1) {
        Rule(c * h_);
        Rule((c + 0.0025) * h_);
      }
      c_.SetX(0.06 * w_);
      c_.SetY((c + 0.0075) * h_);
      Wrap(set_.GraphComment, 0);
    } else if (sheet == 1) {
      c_.SetX(0.06 * w_);
      c_.SetY((c + 0.0075) * h_);
    }

    if (sheet == 1 && !portrait_) {
      page_ = 2;
      done_ = set_.GraphCommentFlag == 0 && !TestComments() && !EngineComments();
    } else {
      ++page_;
      if (!TestComments() && !EngineComments()) {
        done_ = true;
      } else {
        CommentBlocks(sheet, commentHere);
      }
    }

    const double y = c_.Y();
    c_.Rectangle(0.05 * w_, top, 0.93 * w_, y);
    c_.Rectangle(0.0475 * w_, top - 0.0025 * h_, kFrameRight * w_, y + 0.0025 * h_);
  }

  // One header line: its three fields at 0.06, 0.33 and 0.64 of the width,
  // each ending before the next one begins and the last inside the frame,
  // cut where a long engine file name or title comment would run on.
  // Without a middle text the left one may take the middle too.
  void HeaderLine(const std::string& left, const std::string& middle, const std::string& right) {
    const double pad = 0.01 * w_;
    c_.PrintUpTo(0.06 * w_, left, (middle.empty() ? 0.64 : 0.33) * w_ - pad);
    c_.PrintUpTo(0.33 * w_, middle, 0.64 * w_ - pad);
    c_.PrintUpTo(0.64 * w_, right, 0.93 * w_ - pad);
    c_.PrintLine();
  }

  // A rule across the frame at `y`; the text goes on below it.
  void Rule(double y) { c_.Line(0.05 * w_, y, 0.93 * w_, y); }

  // Prints a copy of `text` (mode 0) or returns the rows it would take
  // (mode 1); a blank text takes one row.
  int Wrap(const std::string& text, int mode) {
    std::string copy = text;
    int count = 1;
    WrapTextForPrinter(c_, copy, w_, count, mode, set_.GraphWidthChoice);
    if (mode == 1 && TrimBlanks(text).empty()) return 1;
    return mode;
  }

  std::string At(const std::array<std::string, kTestTableSize>& table, int i) const {
    return i >= 0 && i < kTestTableSize ? table[static_cast<std::size_t>(i)] : std::string();
  }

  std::string Title(int i) const {
    const std::string own = At(s_.NewSetNames, i);
    return !own.empty() && s_.UseNewTitlesFlag != 0 ? own : At(s_.SetNames, i);
  }

  // The blocks of the tests from nextTest_ on that fit above 0.92 of the
  // page. A page that holds nothing but its header takes its first block
  // even when it is taller than the page, cut at the foot, so that the job
  // always ends.
  void CommentBlocks(int sheet, bool graphCommentHere) {
    const double foot = 0.92 * h_;
    const int tests = std::min(s_.GraphTestCount, kTestTableSize);
    bool first = true;
    for (int i = nextTest_; i < tests; ++i) {
      const int rows = (TestComments() ? Wrap(At(s_.SetDescriptions, i), 1) : 0) +
                       (EngineComments() ? Wrap(At(s_.SetEngineComments, i), 1) : 0);
      const bool fits = c_.Y() + lineHeight_ * (rows + 1) <= foot;
      const bool pageOfItsOwn = first && sheet > 1 && !graphCommentHere;
      if (!fits && !pageOfItsOwn) {
        nextTest_ = i;
        return;
      }
      if (!fits) c_.SetTextFoot(foot);
      Block(i, sheet == 1 || !first || (sheet == 2 && set_.GraphCommentFlag == 1));
      if (!fits) {
        c_.SetTextFoot(0);
        c_.SetY(std::min(c_.Y(), foot));
      }
      first = false;
    }
    done_ = true;
  }

  void Block(int i, bool separator) {
    const double y = c_.Y();
    if (separator) {
      Rule(y + 0.005 * h_);
      Rule(y + 0.0075 * h_);
    }
    c_.SetY(c_.Y() + 0.0025 * h_);
    const char* prefix = TestComments() && !EngineComments()   ? "Test "
                         : !TestComments() && EngineComments() ? "Engine "
                                                               : "Test and Engine ";
    c_.SetX(0.06 * w_);
    c_.PrintLine(std::string(prefix) + "Comments for:   " + Title(i));
    c_.SetY(c_.Y() + 0.0025 * h_);
    if (TestComments()) {
      Wrap(At(s_.SetDescriptions, i), 0);
      if (EngineComments()) {
        Rule(c_.Y() + 0.005 * h_);
        c_.SetY(c_.Y() + 0.005 * h_);
      }
    }
    if (EngineComments()) Wrap(At(s_.SetEngineComments, i), 0);
  }

  // The plot and the legend in their rectangles of the first page.
  void PlacePictures(const PagePicture& plot, const PagePicture& legend) {
    const bool dotMatrix = s_.DotMatrixPrintFlag == 1;
    double wide = w_ * kPictureWidthShare * (dotMatrix ? 0.97 : 1);
    double high = h_ * kPictureHeightShare;
    const double left = kPictureLeft * w_;
    double top = 0;
    if (!portrait_) {
      wide *= 0.98;
      high *= 0.88;
      top += 0.05 * high;
      if (dotMatrix) {
        high *= 0.98;
        wide *= 0.98;
      }
    }
    const double p = portrait_ ? 1 : 0;
    const double y = top + 0.115 * high;
    // The plot is 0.8 of the width wide; the legend overlaps its right
    // margin, as on the screen, and starts where the plot's frame ends.
    c_.Place(plot, left + 0.03 * wide, y, left + 0.83 * wide, y + (0.935 - 0.4 * p) * high);
    c_.Place(legend, left + 0.79 * wide, y, left + 0.98 * wide, y + (0.92 - 0.4 * p) * high);
  }

  PageCanvas& c_;
  const GraphState& s_;
  const GraphPrintSettings& set_;
  bool portrait_ = true;
  bool done_ = false;
  int page_ = 1;
  int nextTest_ = 0;
  double w_ = 0;
  double h_ = 0;
  double lineHeight_ = 0;
};

}  // namespace

double GraphPrintWidthFactor(int choice) {
  const double f = choice >= 1 && choice <= 13 ? 0.65 + 0.05 * choice : 1;
  return std::min(f, 1 / kFrameRight);
}

GraphPrintSettings GatherGraphPrintSettings(const ResultsContext& context) {
  GraphPrintSettings s;
  s.GraphCommentFlag = context.config.GraphCommentFlag;
  s.TestCommentsFlag = context.config.TestCommentsFlag;
  s.EngineCommentsFlag = context.config.EngineCommentsFlag;
  s.GraphComment = context.config.GraphComment;
  s.EngineFileName = ShownEngineFileName(context);
  s.TestTitle = context.shell.TestTitle;
  s.TitleComments = {context.prefs.TitleComments[0], context.prefs.TitleComments[1]};
  const std::tm now = context.Now();
  s.Date = FormatDateTime(now, "mm-dd-yy");
  s.Time = FormatDateTime(now, "h:mm am/pm");
  s.GraphWidthChoice = context.prefs.Prefs[kPrefPrintedGraphWidth];
  s.PrinterFontChoice = context.prefs.Prefs[kPrefPrinterFontChoice];
  return s;
}

PrintOutcome PrintGraphPages(PageCanvas& canvas, const GraphState& state,
                             const GraphPrintSettings& settings, const PagePicture& plot,
                             const PagePicture& legend) {
  GraphPage(canvas, state, settings).Run(plot, legend);
  return canvas.Failed() ? PrintOutcome::PrinterFailed : PrintOutcome::Printed;
}

}  // namespace vm
