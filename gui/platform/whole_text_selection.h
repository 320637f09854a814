#pragma once
// A spec box's whole text selected whenever the box takes the focus, so
// that what the user types replaces the old value instead of joining it:
// at once when the focus comes by the keyboard, the window's activation or
// the program, and after the click for a click into the box, which places
// the caret itself and would start to drag a text already selected. The
// windows with spec boxes call it from their event filters, watching the
// boxes' own lines (an editable combo's line too) for the click's end.
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace vm {

// The whole text selected, the caret at its start so that the beginning,
// where the number is, stays in view.
inline void SelectWholeText(QLineEdit& line) {
  const int length = static_cast<int>(line.text().size());
  line.setSelection(length, -length);
}

class WholeTextSelection {
 public:
  // `line` took the focus for `reason`.
  void Entered(QLineEdit& line, Qt::FocusReason reason) {
    clicked_ = reason == Qt::MouseFocusReason ? &line : nullptr;
    if (!clicked_) SelectWholeText(line);
  }

  // True when `event` ends the click that gave `watched` the focus: its
  // whole text is selected then, unless the click dragged over a part.
  bool ClickEnded(const QObject* watched, const QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || watched != clicked_) return false;
    if (static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !clicked_->hasSelectedText()) {
      SelectWholeText(*clicked_);
    }
    clicked_ = nullptr;
    return true;
  }

 private:
  QPointer<QLineEdit> clicked_;
};

}  // namespace vm
