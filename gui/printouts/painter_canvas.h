#pragma once
// The page canvas on a Qt printer: the painter starts with the first
// drawing, positions are twips of the printable page, and abandoning a
// document that goes to a PDF file removes the file.
#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "printouts/page_canvas.h"

namespace vm {

// A page picture the printer draws itself: `Paint` fills `target`, in the
// painter's coordinates, with vector drawing.
class PainterPicture : public PagePicture {
 public:
  virtual void Paint(QPainter& painter, const QRectF& target) const = 0;
};

// Sees what painter canvases draw, so that a check of printed pages knows
// the rules and the pictures on them: positions are twips of the printable
// page, pages count from 1.
class PainterCanvasWatcher {
 public:
  virtual ~PainterCanvasWatcher() = default;
  // A document starts on `printer`.
  virtual void Begun(const QPrinter& printer) = 0;
  virtual void Line(int page, const QLineF& line) = 0;
  virtual void Box(int page, const QRectF& box) = 0;
  // Printed text: the box its characters take, blanks at either end left out.
  virtual void Text(int page, const QRectF& box, const QString& text) = 0;
  virtual void Picture(int page, const PainterPicture& picture, const QRectF& target) = 0;
};

// Every painter canvas reports to `watcher` (none: nullptr) while it is set.
void WatchPainterCanvases(PainterCanvasWatcher* watcher);

class PainterCanvas : public PageCanvas {
 public:
  // `printer` is set up (orientation, output) and outlives the canvas.
  explicit PainterCanvas(QPrinter& printer);
  ~PainterCanvas() override;

  double PageWidth() const override { return width_; }
  double PageHeight() const override { return height_; }
  std::vector<std::string> FontNames() const override;
  std::string SystemFixedFont() const override;
  std::string FontName() const override;
  void SetFontName(const std::string& name) override;
  double FontSize() const override { return font_.pointSizeF(); }
  void SetFontSize(double points) override;
  double TextWidth(std::string_view text) const override;
  double TextHeight(std::string_view text) const override;

 protected:
  bool BeginDocument() override;
  void BeginPage() override;
  void DrawText(double x, double y, std::string_view text) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawRectangle(double x1, double y1, double x2, double y2) override;
  // Pictures that cannot paint themselves on a painter are left out.
  void DrawPicture(const PagePicture& picture, double x1, double y1, double x2, double y2) override;
  void FinishDocument() override;
  void DiscardDocument() override;

 private:
  // Device pixels to twips.
  double ToTwips() const;

  QPrinter& printer_;
  QPainter painter_;
  QFont font_;
  double width_;
  double height_;
  int page_ = 0;
};

}  // namespace vm
