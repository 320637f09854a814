#pragma once
// The boxes of a window that a number is typed into, and what they do
// alike in every window:
// - a box takes the focus with its whole text selected (at the window's
//   opening too), so that what the user types replaces the old value;
// - a typed text must be one number, read with the desktop's decimal mark;
//   else it is refused by name (one too large to hold, as too large, or by
//   the limits where the window's rule has them);
// - leaving a box whose text was changed checks it by the window's own
//   rule (a box left as it came keeps its text as stored), whether the focus
//   moves on inside the window (Tab, Enter, a click) or the window goes
//   (OK, Escape, closing, another window of the program taking over: the
//   window calls LeaveFocused on each such road). A box still being typed
//   in when another program takes the activation keeps the text it took
//   the focus with, so the check on the way back still sees what was typed;
// - a refused value gives way to the one the box had, and the warning is
//   shown once the focus has settled, even when the window has closed
//   meanwhile, then the refused box takes the focus back;
// - Alt with a letter never types into a box.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "editors/spec_values.h"
#include "platform/prompter.h"
#include "platform/whole_text_selection.h"

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace vm {

// What a window's rule makes of a box it checked.
struct SpecBoxVerdict {
  // The box's text now: the value rewritten, or the old one after a refusal.
  QString text;
  // A refusal, shown once the focus has settled.
  std::optional<Message> warning;
  // The window's own step once a taken value is shown.
  std::function<void()> then;
};

class SpecBoxes : public QObject {
 public:
  // `check(box, text, entered)`: `box` was left holding `text`, a number
  // (with a point for the decimals) whenever it was typed; `entered` is
  // what it held as it took the focus. Nothing leaves the box as it is.
  using Check = std::function<std::optional<SpecBoxVerdict>(
      QLineEdit& box, const QString& text, const QString& entered)>;
  // `caption(box)`: how the warning names the box; its label's text (the
  // label whose buddy it is) unless given.
  using Caption = std::function<QString(const QLineEdit& box)>;

  SpecBoxes(QWidget* window, Check check, Caption caption = {});

  // A box of the window; an editable combo's line stands for its combo.
  void Add(QLineEdit* box);
  // A box whose text may carry words after its number (an editable combo
  // of such choices): the window's rule reads what was typed itself.
  void ReadsOwnText(QLineEdit* box) { ownReading_.push_back(box); }
  // The window's rule reads what is typed into every box itself: it refuses
  // a text that is no number, and holds a number too large to hold to the
  // limits it names, where the boxes alone could only call it too large.
  void RuleReadsTypedTexts() { ruleReads_ = true; }
  // The window's rule takes a number too large to hold (as typed, with a
  // point for its decimals) and refuses it by the limits it names, as it
  // refuses any number beyond them: "1e400" is told as "1e308" is, where
  // the boxes alone could only call it too large.
  void RuleLimitsTooLargeNumbers() { ruleLimitsTooLarge_ = true; }
  // Leaves the box that holds the focus as a move to another control
  // would, when its text was changed since it took the focus. False when
  // it was refused.
  bool LeaveFocused();
  // The window refilled its boxes: the one holding the focus takes its new
  // text as the one it came with, whole selected.
  void Refilled();
  // `limits(box)`: the limits the window's rule holds `box` to, where it has
  // both; the words refusing a number typed with a comma then advise only
  // a reading the rule takes, and name the range where it takes none.
  using Limits = std::function<std::optional<SpecLimits>(const QLineEdit& box)>;
  void HeldTo(Limits limits) { limits_ = std::move(limits); }
  // The window keeps nothing typed once it has closed: a refusal not yet
  // told when it closes is dropped.
  void DropsWarningsOnClose() { dropsOnClose_ = true; }
  // A refused box is on its way back to the focus.
  bool Refusing() const { return !refused_.isNull(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The box whose focus holder (itself or its combo) or line is `object`.
  QLineEdit* BoxOf(const QObject* object) const;
  void Entered(QLineEdit& box, Qt::FocusReason reason);
  // False when the box was refused.
  bool Leave(QLineEdit& box);
  QString CaptionOf(const QLineEdit& box) const;
  // A key pressed with Alt that would type into the box.
  static bool AltTyped(const QKeyEvent& key);

  QWidget* window_;
  Check check_;
  Caption caption_;
  Limits limits_;
  std::vector<QLineEdit*> boxes_;
  std::vector<QLineEdit*> ownReading_;
  // The box that took the focus and has not been left, and its text then.
  QPointer<QLineEdit> entered_;
  QString enteredText_;
  QPointer<QLineEdit> refused_;
  bool dropsOnClose_ = false;
  bool ruleReads_ = false;
  bool ruleLimitsTooLarge_ = false;
  WholeTextSelection selection_;
};

}  // namespace vm
