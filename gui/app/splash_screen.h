#pragma once
// The window shown on top of everything for the first three seconds, while
// the main window loads behind it.
#include <QTimer>
#include <QWidget>

namespace vm {

class SplashScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShowMilliseconds = 3000;

  explicit SplashScreen(QWidget* parent = nullptr);
  QTimer* Timer1() const { return timer_; }

 signals:
  // The splash window has closed (its time ran out).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QTimer* timer_;
};

}  // namespace vm
