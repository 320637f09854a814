#pragma once
// How an editor window follows the program's activation: coming back to
// the front it refills, and when another window of the program takes the
// activation it either stays (it opened that window itself) or closes.
// Whether it stays is taken as the activation starts to move, before the
// window taking it can change ChildWindowFlag.
#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace vm {

class ActivationFollower : public QObject {
 public:
  // `keepsOpen`: whether losing the activation now keeps the window;
  // `cameBack`: the window is active again; `lost`: another window of the
  // program has the activation, with what `keepsOpen` said.
  ActivationFollower(QWidget* window, std::function<bool()> keepsOpen,
                     std::function<void()> cameBack, std::function<void(bool keepOpen)> lost);

  // From the window's showEvent: watches its native window.
  void Shown();
  // From the window's changeEvent on an activation change; a loss while
  // `ignoreLoss` is passed over.
  void ActivationChanged(bool ignoreLoss = false);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::function<bool()> keepsOpen_;
  std::function<void()> cameBack_;
  std::function<void(bool)> lost_;
  std::optional<bool> keepOpenAtLoss_;
};

}  // namespace vm
