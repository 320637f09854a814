/*
 * Prints the parts that report pages share, moving down the canvas's current position and drawing
 * relative to it. Callers steer it through public fields: they set WorkText, RuleStyle and
 * RuleBelowLine before a call, and several methods leave these changed. PrintPageHeader has to run
 * first on a page, because it measures LineHeight, on which the rules, the page box and
 * SectionTopY depend. Long text passes through two stages: PrintWrappedText splits by character
 * count, then PrintIndented splits again by measured width.
 */
#include "printouts/report_frame.h"

#include <algorithm>

#include "platform/trim_blanks.h"
#include "printouts/print_text.h"

namespace vm {
namespace {

constexpr std::size_t kWrapWidth = 75;

}  // namespace

// Has to run before the ReportFrame is built, since the frame keeps the settings it was given and
// offers them only as const.
void SetDotMatrixMargins(ReportFrameSettings& settings, bool dotMatrix) {
  settings.LeftMargin = dotMatrix ? 0.03 : 0.06;
  settings.CalcLineIndent = dotMatrix ? 0 : 0.02;
  settings.IndentPrefix = dotMatrix ? "" : "  ";
}

ReportFrame::ReportFrame(PageCanvas& canvas, ReportFrameSettings settings)
    : canvas_(canvas),
      settings_(std::move(settings)),
      pageWidth_(canvas.PageWidth()),
      pageHeight_(canvas.PageHeight()) {
  // The header font is whatever the canvas has selected now, so the caller selects its font before
  // building the frame.
  HeaderFontName = canvas.FontName();
}

void ReportFrame::PrintPageHeader() {
  PageCanvas& c = canvas_;
  c.PrintLine(" ");
  const double size = c.FontSize();
  const std::string font = c.FontName();
  c.SetFontName(HeaderFontName);
  c.SetY(TopY());
  // Measured before size 12 is set, so LineHeight follows the body size in the header font, not
  // the size of the header lines.
  LineHeight = c.TextHeight("X");
  c.SetFontSize(12);
  ++PageNumber;
  const double w = pageWidth_;

  // Each header text ends before the next one begins.
  const double pad = 0.01 * w;
  const auto print = [&c, pad](double x, const std::string& text, double next) {
    c.PrintUpTo(x, text, next - pad);
  };
  const double middle = 0.32 * w;
  const double right = 0.72 * w;
  print(MarginX(), settings_.ProgramTitle, right);
  PrintLineUpTo(right, "Date: " + settings_.Date, RightX());

  // Without a title comment the left text may take the middle too.
  const auto until = [&](int comment) {
    return settings_.TitleComments[static_cast<std::size_t>(comment)].empty() ? right : middle;
  };
  // The limit of 23 characters includes "Eng: ", which leaves 18 for the file name.
  print(MarginX(),
        settings_.Worksheet ? std::string("Blank Worksheet")
                            : ("Eng: " + settings_.EngineFileName).substr(0, 23),
        until(0));
  print(middle, settings_.TitleComments[0], right);
  PrintLineUpTo(right, "Time: " + settings_.Time, RightX());

  print(MarginX(), PageSectionName, until(1));
  print(middle, settings_.TitleComments[1], right);
  PrintLineUpTo(right, "Page: " + std::to_string(PageNumber), RightX());

  // The size goes back before the report comment and the font only after it, so the comment has
  // the body size but the header font.
  c.SetFontSize(size);
  if (settings_.RequestReportComment && !ReportComment.empty()) {
    RuleStyle = 2;
    DrawRule();
    PrintLineUpTo(MarginX(), "Report Comment:  " + ReportComment, TextRight());
  }
  c.SetFontName(font);
}

// With RuleBelowLine at 1 the rule lies a quarter of LineHeight below the position, 60 for a line
// of 240; with another value it lies on it. Style 0 returns without moving anything. The second
// rule and the final position are worked out from c.Y() as Line leaves it, not from y0.
void ReportFrame::DrawRule() {
  if (RuleStyle == 0) return;
  PageCanvas& c = canvas_;
  const double y0 = c.Y();
  const double d = RuleBelowLine == 1 ? LineHeight / 4 : 0;
  const double x1 = (settings_.LeftMargin - 0.01) * pageWidth_;
  const double x2 = 0.93 * pageWidth_;
  c.Line(x1, y0 + d, x2, y0 + d);
  if (RuleStyle == 2) c.Line(x1, c.Y() + RuleGap(), x2, c.Y() + RuleGap());
  c.SetY(c.Y() + d);
}

// Takes the current position as the bottom of the content, so it is called after the last line and
// before NewPage.
void ReportFrame::DrawPageBox() {
  PageCanvas& c = canvas_;
  const double y0 = c.Y();
  const double left = (settings_.LeftMargin - 0.01) * pageWidth_;
  const double right = 0.93 * pageWidth_;
  const double gap = RuleGap();
  c.Rectangle(left, TopY() - 3 * gap, right, y0 + LineHeight / 4);
  c.Rectangle(left - gap, TopY() - 4 * gap, right + gap, c.Y() + gap);
}

void ReportFrame::PrintSectionTitle() {
  PageCanvas& c = canvas_;
  const char first = WorkText.empty() ? '\0' : WorkText[0];
  RuleStyle = 2;
  DrawRule();
  c.SetX(MarginX());
  // Empty text gives "Projected Performance" and ", cont." gives "Projected Performance, cont.",
  // while "Special Calculations" is printed as it is.
  c.PrintLine(first == 'S' || first == 'E' ? WorkText : "Projected Performance" + WorkText);
  RuleStyle = 1;
  if (first != 'E') DrawRule();
  // Kept for the results table, whose column divider starts at this height once the rows are
  // printed.
  SectionTopY = c.Y() - LineHeight / 4;
}

void ReportFrame::PrintLineUpTo(double x, const std::string& text, double right) {
  std::string rest = text;
  for (;;) {
    canvas_.SetX(x);
    const std::string fits = canvas_.Fitted(rest, right - x);
    if (fits.size() >= rest.size()) {
      canvas_.PrintLine(rest);
      return;
    }
    std::size_t cut = fits.rfind(' ');
    // A blank with only blanks before it is no place to break, as that would print an empty line:
    // "  Longwo" is cut at 8, not at 1. The minimum of 1 keeps the loop advancing when nothing
    // fits.
    if (cut == std::string::npos || fits.find_first_not_of(' ') >= cut) {
      cut = std::max<std::size_t>(fits.size(), 1);
    }
    canvas_.PrintLine(rest.substr(0, cut));
    rest.erase(0, cut);
    // When only blanks are left, min turns npos into the full length, so the rest becomes empty
    // and no blank line follows.
    rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.empty()) return;
  }
}

// A line too wide for the frame in the font it got breaks at its last
// blank that fits (or where it must), and goes on on the next line.
void ReportFrame::PrintIndented(const std::string& line) {
  const double room = TextRight() - MarginX();
  std::string rest = settings_.IndentPrefix + line;
  for (;;) {
    const std::string fits = canvas_.Fitted(rest, room);
    // Also stops when nothing beyond the indent fits, since the rest would then never get shorter.
    if (fits.size() >= rest.size() || fits.size() <= settings_.IndentPrefix.size()) {
      canvas_.SetX(MarginX());
      canvas_.PrintLine(fits);
      return;
    }
    std::size_t cut = fits.rfind(' ');
    if (cut == std::string::npos || cut <= settings_.IndentPrefix.size()) cut = fits.size();
    canvas_.SetX(MarginX());
    canvas_.PrintLine(rest.substr(0, cut));
    rest = settings_.IndentPrefix + TrimBlanks(rest.substr(cut));
  }
}

void ReportFrame::PrintWrappedText() {
  DrawRule();
  std::string text = WorkText;
  // Each pass over a long text takes off one line; what remains after 20 passes is not printed.
  for (int pass = 0; pass < 20; ++pass) {
    if (text.size() > kWrapWidth) {
      const std::size_t cr = text.find('\r');
      std::string line, rest;
      if (cr != std::string::npos && cr < kWrapWidth) {
        line = text.substr(0, cr);
        // A line feed after the carriage return (text read from older
        // files) is dropped with the blanks; the letter after a carriage
        // return alone is the next line's first.
        rest = TrimBlanks(text.substr(cr + 1));
        DropLeadingControls(rest, true);
      } else {
        // The search starts at index 74, so a line cut at a blank has at most 74 characters; one
        // without a blank is cut at 75.
        const std::size_t blank = text.rfind(' ', kWrapWidth - 1);
        if (blank != std::string::npos) {
          line = text.substr(0, blank);
          rest = text.substr(blank + 1);
        } else {
          line = text.substr(0, kWrapWidth);
          rest = text.substr(kWrapWidth);
        }
      }
      if (IsPrintableLine(line)) PrintIndented(line);
      text = rest;
      continue;
    }
    if (text.empty()) return;
    const std::size_t cr = text.find('\r');
    if (cr == std::string::npos) {
      if (IsPrintableLine(text)) PrintIndented(text);
      return;
    }
    PrintIndented(text.substr(0, cr));
    // The rest is one piece; its own line ends start lines of their own.
    std::string after = text.substr(cr + 1);
    while (!after.empty()) {
      DropLeadingControls(after, false);
      const std::size_t end = after.find('\r');
      const std::string line = after.substr(0, end);
      if (IsPrintableLine(line)) PrintIndented(line);
      // The carriage return stays at the front for DropLeadingControls to remove on the next turn;
      // otherwise find would stop at 0 and the loop would not advance.
      after = end == std::string::npos ? std::string() : after.substr(end);
    }
    return;
  }
}

void ReportFrame::PrintComponentComment(const std::string& comment) {
  WorkText = comment;
  PrintWrappedText();
}

void ReportFrame::CheckSpecsPageRoom() {
  // On a page 15840 high with the default fraction of 0.9, a new page starts once the position is
  // below 14256.
  if (canvas_.Y() <= PageFillFraction * pageHeight_) return;
  DrawPageBox();
  canvas_.NewPage();
  PrintPageHeader();
  WorkText = "Engine Input Specs";
  PrintSectionTitle();
}

}  // namespace vm
