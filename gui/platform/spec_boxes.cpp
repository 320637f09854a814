#include "platform/spec_boxes.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "app/decimal_comma.h"
#include "editors/spec_values.h"
#include "platform/entry_keys.h"
#include "platform/number_forms.h"
#include "platform/qt_text.h"
#include "platform/trim_blanks.h"

namespace vm {

namespace {

// The control that takes the focus for `box`: an editable combo for its line.
QWidget* FocusHolder(QLineEdit& box) {
  QWidget* proxy = box.focusProxy();
  return proxy ? proxy : &box;
}

// A choice picked from an editable combo's list, which reads by its
// leading number as the files do, not a typed text.
bool ListChoice(const QLineEdit& box, const QString& text) {
  const auto* combo = qobject_cast<const QComboBox*>(box.parentWidget());
  return combo && combo->lineEdit() == &box && combo->findText(text, Qt::MatchFixedString) >= 0;
}

}  // namespace

bool SpecBoxes::AltTyped(const QKeyEvent& key) {
  // Alt with a letter is a command key: one the window has (a button's
  // underlined letter) never reaches the box; any other does nothing here
  // rather than type its letter. AltGr, which types characters on some
  // layouts, comes with Ctrl or as a key of its own.
  const Qt::KeyboardModifiers mods = key.modifiers();
  return mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier) &&
         !key.text().isEmpty() && key.text().at(0).isPrint();
}

SpecBoxes::SpecBoxes(QWidget* window, Check check, Caption caption)
    : QObject(window), window_(window), check_(std::move(check)), caption_(std::move(caption)) {}

void SpecBoxes::Add(QLineEdit* box) {
  boxes_.push_back(box);
  box->installEventFilter(this);
  QWidget* holder = FocusHolder(*box);
  if (holder != box) holder->installEventFilter(this);
}

QLineEdit* SpecBoxes::BoxOf(const QObject* object) const {
  if (object == nullptr) return nullptr;
  for (QLineEdit* box : boxes_) {
    if (object == box || object == FocusHolder(*box)) return box;
  }
  return nullptr;
}

QString SpecBoxes::CaptionOf(const QLineEdit& box) const {
  if (caption_) return caption_(box);
  const QWidget* holder = FocusHolder(const_cast<QLineEdit&>(box));
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    if (label->buddy() == holder) return label->text();
  }
  return box.accessibleName();
}

void SpecBoxes::Entered(QLineEdit& box, Qt::FocusReason reason) {
  // Back from another program (or a message) to the box still being typed
  // in: it keeps the text it came with, so the check sees what was typed.
  if (&box != entered_ || reason != Qt::ActiveWindowFocusReason) {
    entered_ = &box;
    enteredText_ = box.text();
  }
  selection_.Entered(box, reason);
}

void SpecBoxes::Refilled() {
  QLineEdit* box = BoxOf(window_->focusWidget());
  if (!box) return;
  entered_ = box;
  enteredText_ = box->text();
  SelectWholeText(*box);
}

bool SpecBoxes::LeaveFocused() {
  QLineEdit* box = BoxOf(window_->focusWidget());
  // A box left as it came keeps its text as stored.
  if (!box || box != entered_ || refused_ || box->text() == enteredText_) return true;
  return Leave(*box);
}

bool SpecBoxes::Leave(QLineEdit& box) {
  const QString text = box.text();
  const QString entered = &box == entered_ ? enteredText_ : text;
  std::optional<SpecBoxVerdict> verdict;
  QString reading = text;
  const bool ownReading =
      ruleReads_ || std::find(ownReading_.begin(), ownReading_.end(), &box) != ownReading_.end();
  if (text != entered && !text.trimmed().isEmpty() && !ownReading && !ListChoice(box, text)) {
    const bool comma = DecimalCommaInUse();
    if (TypedNumber(FromQ(text), comma)) {
      reading = ToQ(WithDecimalPoint(FromQ(text), comma));
    } else if (ruleLimitsTooLarge_ && TooLargeNumber(FromQ(text), comma)) {
      reading = ToQ(TrimBlanks(WithDecimalPoint(FromQ(text), comma)));
    } else {
      verdict = SpecBoxVerdict{entered,
                               NotANumberWarning(FromQ(CaptionOf(box)), TrimBlanks(FromQ(text)),
                                                 comma, limits_ ? limits_(box) : std::nullopt),
                               {}};
    }
  }
  if (!verdict) verdict = check_(box, reading, entered);
  if (!verdict) return true;
  if (box.text() != verdict->text) box.setText(verdict->text);
  if (&box == entered_) enteredText_ = box.text();
  if (!verdict->warning) {
    if (verdict->then) verdict->then();
    return true;
  }
  // The focus may be on its way to another control: the warning and the
  // way back wait until it has arrived. The window may be closing
  // meanwhile; the user is told all the same, the message owned by what
  // is in front then.
  refused_ = &box;
  QTimer::singleShot(0, qApp, [self = QPointer<SpecBoxes>(this), warning = *verdict->warning,
                               drops = dropsOnClose_] {
    if (drops && (!self || !self->window_->isVisible())) {
      if (self) self->refused_ = nullptr;
      return;
    }
    CurrentPrompter().Show(warning);
    if (!self) return;
    QPointer<QLineEdit> box = self->refused_;
    QWidget* holder = box ? FocusHolder(*box) : nullptr;
    if (holder && holder->isEnabled() && self->window_->isVisible()) {
      // The keyboard comes back to the window with the box, whatever the
      // desktop makes active as the message goes.
      if (!self->window_->isActiveWindow()) self->window_->activateWindow();
      holder->setFocus(Qt::OtherFocusReason);
    }
    self->refused_ = nullptr;
  });
  return false;
}

bool SpecBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (selection_.ClickEnded(watched, event)) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress) return AltTyped(*static_cast<QKeyEvent*>(event));
  if (type != QEvent::FocusIn && type != QEvent::FocusOut) return false;
  QLineEdit* box = BoxOf(watched);
  // The focus events of an editable combo reach the combo, not its line.
  if (!box || watched != FocusHolder(*box)) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (type == QEvent::FocusIn) {
    // Back from a drop-down list the box was never left.
    if (reason == Qt::PopupFocusReason) return false;
    // A box the focus only passes through while a refused one takes it back.
    if (refused_ && refused_ != box) return false;
    refused_ = nullptr;
    Entered(*box, reason);
    return false;
  }
  // Focus that goes with the window's activation or a drop-down list does
  // not leave the box.
  if (!MovedWithinWindow(event) || refused_ || box != entered_) return false;
  // A box left as it came keeps its text as stored: nothing is rewritten,
  // so nothing counts as changed.
  if (window_->isVisible() && box->text() != enteredText_) Leave(*box);
  entered_ = nullptr;
  return false;
}

}  // namespace vm
