#pragma once
// The printer as the printouts use it: a page measured in twips from the
// top left corner of its printable area, a current position that printed
// text, lines and rectangles move, fonts by name and size, and a document
// that opens with the first drawing and ends, or is abandoned, at once.
// Subclasses draw; this class keeps the position and the page breaks.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// A drawing that a printout places into a rectangle of the page, such as a
// graph's plot or legend strip. Each canvas draws it in its own way: the
// printer's runs the drawing into the rectangle, a recording one keeps the
// name and the rectangle.
class PagePicture {
 public:
  virtual ~PagePicture() = default;
  virtual std::string Name() const = 0;
};

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;

  // The printable page, in twips.
  virtual double PageWidth() const = 0;
  virtual double PageHeight() const = 0;

  // The names of the installed fonts, and the font the system offers when a
  // fixed-pitch font is needed and none of the named kinds is installed.
  virtual std::vector<std::string> FontNames() const = 0;
  virtual std::string SystemFixedFont() const = 0;

  virtual std::string FontName() const = 0;
  virtual void SetFontName(const std::string& name) = 0;
  // Points.
  virtual double FontSize() const = 0;
  virtual void SetFontSize(double points) = 0;

  // Printed width and height of `text` in the current font, twips; the
  // height of any text is the font's line height.
  virtual double TextWidth(std::string_view text) const = 0;
  virtual double TextHeight(std::string_view text) const = 0;

  // `text` as far as it fits `width` twips in the current font: whole, or
  // cut at its end.
  std::string Fitted(std::string_view text, double width) const;
  // Prints `text` from `x` on the current line as far as it ends before
  // `right` (twips), and leaves the position just after it: a header's
  // field that stops short of the next one, or of the frame. A text cut
  // there ends in kCutMark, so that the reader sees the name goes on.
  void PrintUpTo(double x, std::string_view text, double right);
  static constexpr std::string_view kCutMark = "...";

  double X() const { return x_; }
  double Y() const { return y_; }
  void SetX(double x) { x_ = x; }
  void SetY(double y) { y_ = y; }

  // Prints `text` at the current position and leaves the position just
  // after it on the same line.
  void Print(std::string_view text);
  // Prints `text` and moves to the left edge of the next line, one line
  // height of the current font lower.
  void PrintLine(std::string_view text = {});
  // Moves to character cell `column` (1-based) of the current font; a
  // column left of the position continues on the next line.
  void Tab(int column);

  // A black line, or an unfilled black rectangle, from the first point to
  // the second; the position is left at the second point.
  void Line(double x1, double y1, double x2, double y2);
  void Rectangle(double x1, double y1, double x2, double y2);
  // Stretches `picture` to fill the rectangle between the two corners; the
  // position does not move.
  void Place(const PagePicture& picture, double x1, double y1, double x2, double y2);

  // Text whose line would reach below `y` (twips) is left out, while the
  // position moves on as if it were printed; 0 lifts the limit. A printout
  // cuts a block that cannot fit a page at the page's foot with it.
  void SetTextFoot(double y) { foot_ = y; }

  // Ends the page; the next drawing starts a new one, so a new page right
  // before the end of the document adds no blank page.
  void NewPage();
  // Ends the document; it prints what was drawn.
  void EndDoc();
  // Ends the document with nothing printed at all.
  void AbandonDoc();

  // True once something was drawn; the document opened then.
  bool Started() const { return started_; }
  // False when the printer could not start the document; drawing goes on
  // without output.
  bool Failed() const { return failed_; }

 protected:
  // Opens the document with its first page; false when it cannot start.
  virtual bool BeginDocument() = 0;
  virtual void BeginPage() = 0;
  virtual void DrawText(double x, double y, std::string_view text) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawRectangle(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawPicture(const PagePicture& picture, double x1, double y1, double x2,
                           double y2) = 0;
  virtual void FinishDocument() = 0;
  virtual void DiscardDocument() = 0;

 private:
  // Before every drawing: opens the document or the page that was asked for.
  bool Ready();
  // True when text at the position fits above the foot.
  bool AboveFoot() const;

  double x_ = 0;
  double y_ = 0;
  double foot_ = 0;
  bool started_ = false;
  bool failed_ = false;
  bool pagePending_ = false;
  bool ended_ = false;
};

}  // namespace vm
