#pragma once
// The frame every page of a printed report shares: a three-line header with
// the report comment under it, single and double rules, the double box that
// closes a page, section titles, comments wrapped at 75 characters and the
// check for room on an engine specs page. Every position is a fraction of
// the page; only line heights follow the font. One printout's settings are
// a struct, so that other printouts use the frame with their own.
#include <array>
#include <string>

#include "printouts/page_canvas.h"

namespace vm {

struct ReportFrameSettings {
  // Left margin and the Special Calculations lines' extra indent, fractions
  // of the page width, and what each wrapped comment line starts with.
  double LeftMargin = 0.06;
  double CalcLineIndent = 0.02;
  std::string IndentPrefix = "  ";
  // Where the first header line lies, a fraction of the page height.
  double TopFraction = 0.02;
  // A report comment goes under every header when one was asked for.
  bool RequestReportComment = false;
  // The blank worksheet names itself where the engine goes.
  bool Worksheet = false;
  std::string ProgramTitle = "Velmora Pro v3.3";
  std::string EngineFileName;
  std::array<std::string, 2> TitleComments;
  std::string Date;  // "04-20-2006"
  std::string Time;  // "2:05:09 pm", taken once per printout
};

// The margins of the dot-matrix adjustment (narrow, no indents) or the
// ordinary ones.
void SetDotMatrixMargins(ReportFrameSettings& settings, bool dotMatrix);

class ReportFrame {
 public:
  ReportFrame(PageCanvas& canvas, ReportFrameSettings settings);

  PageCanvas& Canvas() { return canvas_; }
  const ReportFrameSettings& Settings() const { return settings_; }
  double PageWidth() const { return pageWidth_; }
  double PageHeight() const { return pageHeight_; }
  // x of the margin, twips.
  double MarginX() const { return settings_.LeftMargin * pageWidth_; }

  // Opens a page: the header lines in the header font at size 12 and the
  // report comment; the font in use before is kept.
  void PrintPageHeader();
  // The rule RuleStyle selects at the current line.
  void DrawRule();
  // The double box that closes the current page.
  void DrawPageBox();
  // WorkText as a section title between rules ("Projected Performance"
  // followed by WorkText unless it starts with "S" or "E").
  void PrintSectionTitle();
  // The rule RuleStyle selects, then WorkText wrapped at 75 characters.
  void PrintWrappedText();
  // A component's comment, wrapped as PrintWrappedText.
  void PrintComponentComment(const std::string& comment);
  // A new "Engine Input Specs" page when the line is below PageFillFraction.
  void CheckSpecsPageRoom();

  // Frame state the sections set and read.
  std::string HeaderFontName;
  std::string FixedFontName;
  std::string PageSectionName = "Calculated Test Results";
  std::string ReportComment;
  std::string WorkText;
  double LineHeight = 0;
  int RuleStyle = 1;  // 0 none, 1 one line, 2 two lines
  int RuleBelowLine = 1;
  int PageNumber = 0;
  double SectionTopY = 0;
  double PageFillFraction = 0.9;

  double RuleGap() const { return 0.002 * pageWidth_; }
  // The frame's right edge, and where printed text has to end left of it.
  double RightX() const { return 0.93 * pageWidth_; }
  double TextRight() const { return RightX() - 0.004 * pageWidth_; }
  // Prints `text` whole from x on the current line; where it would pass
  // `right` (twips) it breaks at its last blank that fits (or where it
  // must) and goes on from x on the next line. The position moves to the
  // line after it.
  void PrintLineUpTo(double x, const std::string& text, double right);
  double TopY() const { return settings_.TopFraction * pageHeight_; }

 private:
  void PrintIndented(const std::string& line);

  PageCanvas& canvas_;
  ReportFrameSettings settings_;
  double pageWidth_;
  double pageHeight_;
};

}  // namespace vm
