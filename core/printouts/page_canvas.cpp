/*
 * Keeps the print position and the state of the document, and leaves the actual drawing to the
 * subclass. The drawing methods ask Ready first, which opens the document, or the page NewPage
 * asked for, only when it is needed. The position moves on even when nothing is drawn, so a layout
 * runs the same after a failed start or below the text foot. Whichever of EndDoc and AbandonDoc
 * comes first settles the document, and later calls do nothing.
 */
#include "printouts/page_canvas.h"

#include <algorithm>

namespace vm {

bool PageCanvas::Ready() {
  if (ended_ || failed_) return false;
  if (!started_) {
    started_ = true;
    pagePending_ = false;
    if (!BeginDocument()) {
      failed_ = true;
      return false;
    }
  } else if (pagePending_) {
    pagePending_ = false;
    BeginPage();
  }
  return true;
}

bool PageCanvas::AboveFoot() const { return foot_ <= 0 || y_ + TextHeight("X") <= foot_; }

std::string PageCanvas::Fitted(std::string_view text, double width) const {
  std::size_t length = text.size();
  while (length > 0 && TextWidth(text.substr(0, length)) > width) --length;
  return std::string(text.substr(0, length));
}

void PageCanvas::PrintUpTo(double x, std::string_view text, double right) {
  SetX(x);
  const double room = right - x;
  if (TextWidth(text) <= room) {
    Print(text);
    return;
  }
  std::string cut = Fitted(text, room - TextWidth(kCutMark));
  // A blank or a point left before the mark would part it from the word it
  // ends, or run into it.
  while (!cut.empty() && (cut.back() == ' ' || cut.back() == '.')) cut.pop_back();
  // If nothing is left to stand before the mark, the text is cut without it, so that as much as
  // fits still shows.
  Print(cut.empty() ? Fitted(text, room) : cut + std::string(kCutMark));
}

void PageCanvas::Print(std::string_view text) {
  if (Ready() && !text.empty() && AboveFoot()) DrawText(x_, y_, text);
  x_ += TextWidth(text);
}

void PageCanvas::PrintLine(std::string_view text) {
  // Ready is asked before the text is looked at, so even an empty line opens the document or the
  // awaited page.
  if (Ready() && !text.empty() && AboveFoot()) DrawText(x_, y_, text);
  x_ = 0;
  y_ += TextHeight("X");
}

void PageCanvas::Tab(int column) {
  const double cell = TextWidth("0");
  const double target = std::max(column - 1, 0) * cell;
  if (target < x_) PrintLine();
  x_ = target;
}

void PageCanvas::Line(double x1, double y1, double x2, double y2) {
  if (Ready()) DrawLine(x1, y1, x2, y2);
  x_ = x2;
  y_ = y2;
}

void PageCanvas::Rectangle(double x1, double y1, double x2, double y2) {
  if (Ready()) DrawRectangle(x1, y1, x2, y2);
  x_ = x2;
  y_ = y2;
}

void PageCanvas::Place(const PagePicture& picture, double x1, double y1, double x2, double y2) {
  if (Ready()) DrawPicture(picture, x1, y1, x2, y2);
}

void PageCanvas::NewPage() {
  if (started_) pagePending_ = true;
  x_ = 0;
  y_ = 0;
}

void PageCanvas::EndDoc() {
  if (ended_) return;
  ended_ = true;
  if (started_ && !failed_) FinishDocument();
}

void PageCanvas::AbandonDoc() {
  if (ended_) return;
  ended_ = true;
  if (started_ && !failed_) DiscardDocument();
}

}  // namespace vm
