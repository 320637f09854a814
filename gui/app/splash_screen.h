#pragma once
// The window shown on top of everything for the first three seconds, while
// the main window loads behind it. It gives way to a question: while a modal
// window (a message of the start) is up, the splash is off the screen, so
// that the message is read in front and not under it, and once no question
// is open it closes, its time up or not. It never goes under an open
// question: the splash is deleted as it closes.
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
  // The splash window has closed (its time ran out, or it gave way to a
  // question).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TimeUp();
  // Steps aside while a modal window is up; closes when none is and its
  // time is up or it has given way.
  void Settle();

  QTimer* timer_;
  bool timeUp_ = false;
  bool gaveWay_ = false;
};

}  // namespace vm
