/*
 * Keeps a list of drawing operations in place of printing them, so that a printout's result can be
 * read back. PageCanvas still handles the position and the page breaks; the Draw methods here pass
 * what reaches them to Add, which stamps it with the current page, font and size.
 */
#include "printouts/recording_canvas.h"

namespace vm {

RecordingCanvas::RecordingCanvas(double width, double height, std::vector<std::string> fonts)
    : width_(width), height_(height), fonts_(std::move(fonts)) {}

// A point is 20 twips.
double RecordingCanvas::TextWidth(std::string_view text) const {
  // Width depends on the character count and size alone: 10 characters at 12 points measure 1440
  // twips, whatever the font.
  return static_cast<double>(text.size()) * size_ * 20 * 0.6;
}

double RecordingCanvas::TextHeight(std::string_view) const { return size_ * 20 * 1.2; }

std::vector<std::string> RecordingCanvas::Texts(int page) const {
  std::vector<std::string> texts;
  for (const CanvasOp& op : ops_) {
    // Pages count from 1, which leaves 0 free to ask for the texts of the whole document.
    if (op.kind == CanvasOp::Text && (page == 0 || op.page == page)) texts.push_back(op.text);
  }
  return texts;
}

bool RecordingCanvas::BeginDocument() {
  if (failStart_) return false;
  pages_ = 1;
  return true;
}

void RecordingCanvas::Add(CanvasOp::Kind kind, double x1, double y1, double x2, double y2,
                          std::string_view text) {
  ops_.push_back({kind, pages_, x1, y1, x2, y2, std::string(text), font_, size_});
}

void RecordingCanvas::DrawText(double x, double y, std::string_view text) {
  Add(CanvasOp::Text, x, y, x, y, text);
}

void RecordingCanvas::DrawLine(double x1, double y1, double x2, double y2) {
  Add(CanvasOp::Line, x1, y1, x2, y2, {});
}

void RecordingCanvas::DrawRectangle(double x1, double y1, double x2, double y2) {
  Add(CanvasOp::Rectangle, x1, y1, x2, y2, {});
}

void RecordingCanvas::DrawPicture(const PagePicture& picture, double x1, double y1, double x2,
                                  double y2) {
  // A picture leaves only its name, held in the operation's text field.
  Add(CanvasOp::Picture, x1, y1, x2, y2, picture.Name());
}

void RecordingCanvas::DiscardDocument() {
  ops_.clear();
  pages_ = 0;
  discarded_ = true;
}

}  // namespace vm
