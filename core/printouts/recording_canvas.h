#pragma once
// A page canvas that keeps what is drawn instead of printing it, with a
// font metric that depends only on the font size, so that a printout's
// layout can be checked exactly: every character is 0.6 of the size wide
// and a line 1.2 of the size high.
#include <string>
#include <vector>

#include "printouts/page_canvas.h"

namespace vm {

struct CanvasOp {
  enum Kind { Text, Line, Rectangle, Picture };
  Kind kind = Text;
  int page = 1;  // 1-based
  double x = 0, y = 0, x2 = 0, y2 = 0;
  std::string text;  // a picture's name
  std::string font;
  double size = 0;
};

class RecordingCanvas : public PageCanvas {
 public:
  // Letter portrait: 8.5 by 11 inches.
  RecordingCanvas(double width = 12240, double height = 15840,
                  std::vector<std::string> fonts = {"Arial", "Courier New", "Times New Roman"});

  double PageWidth() const override { return width_; }
  double PageHeight() const override { return height_; }
  std::vector<std::string> FontNames() const override { return fonts_; }
  std::string SystemFixedFont() const override { return "Monospace"; }
  std::string FontName() const override { return font_; }
  void SetFontName(const std::string& name) override { font_ = name; }
  double FontSize() const override { return size_; }
  void SetFontSize(double points) override { size_ = points; }
  double TextWidth(std::string_view text) const override;
  double TextHeight(std::string_view text) const override;

  // A canvas whose document cannot start, as a printer that is off.
  void FailToStart() { failStart_ = true; }

  const std::vector<CanvasOp>& Ops() const { return ops_; }
  int Pages() const { return pages_; }
  bool Finished() const { return finished_; }
  bool Discarded() const { return discarded_; }
  // The texts of every Text op, in order, optionally of one page only.
  std::vector<std::string> Texts(int page = 0) const;

 protected:
  bool BeginDocument() override;
  void BeginPage() override { ++pages_; }
  void DrawText(double x, double y, std::string_view text) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawRectangle(double x1, double y1, double x2, double y2) override;
  void DrawPicture(const PagePicture& picture, double x1, double y1, double x2, double y2) override;
  void FinishDocument() override { finished_ = true; }
  void DiscardDocument() override;

 private:
  void Add(CanvasOp::Kind kind, double x1, double y1, double x2, double y2, std::string_view text);

  double width_;
  double height_;
  std::vector<std::string> fonts_;
  std::string font_ = "Default";
  double size_ = 10;
  std::vector<CanvasOp> ops_;
  int pages_ = 0;
  bool failStart_ = false;
  bool finished_ = false;
  bool discarded_ = false;
};

}  // namespace vm
