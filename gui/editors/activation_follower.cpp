#include "editors/activation_follower.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "filelib/window_activation.h"

namespace vm {

ActivationFollower::ActivationFollower(QWidget* window, std::function<bool()> keepsOpen,
                                       std::function<void()> cameBack,
                                       std::function<void(bool keepOpen)> lost)
    : QObject(window),
      window_(window),
      keepsOpen_(std::move(keepsOpen)),
      cameBack_(std::move(cameBack)),
      lost_(std::move(lost)) {
  MarkClosesOnActivationLoss(*window);
}

void ActivationFollower::Shown() {
  if (QWindow* native = window_->windowHandle()) {
    native->removeEventFilter(this);
    native->installEventFilter(this);
  }
}

bool ActivationFollower::eventFilter(QObject* watched, QEvent* event) {
  // The window taking the activation may clear the flag before this
  // window hears of its loss.
  if (watched == window_->windowHandle() && event->type() == QEvent::FocusOut) {
    keepOpenAtLoss_ = keepsOpen_();
  }
  return false;
}

void ActivationFollower::ActivationChanged(bool ignoreLoss) {
  // A window that has closed is neither refilled nor closed again: a
  // window manager can still hand it the focus it had as it goes.
  if (!window_->isVisible()) {
    keepOpenAtLoss_.reset();
    return;
  }
  if (window_->isActiveWindow()) {
    keepOpenAtLoss_.reset();
    cameBack_();
    return;
  }
  const bool keep = keepOpenAtLoss_.value_or(keepsOpen_());
  keepOpenAtLoss_.reset();
  if (ignoreLoss) return;
  WhenActivationLost(window_, [lost = lost_, keep] { lost(keep); });
}

}  // namespace vm
