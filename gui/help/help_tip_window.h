#pragma once
// The first-use tip window: one tip's text with "Don't show this again",
// OK and Help. OK (or Escape) records the answer in the tip states; Help
// explains them and leaves the tip up.
#include <QDialog>
#include <vector>

#include "help/help_tips.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vm {

class HelpTipWindow : public QDialog {
  Q_OBJECT
 public:
  HelpTipWindow(int number, ConfigData& config, QWidget* parent = nullptr);

  const HelpTipView& View() const { return view_; }

 public slots:
  // Escape closes the tip as OK does, the answer recorded; the window has
  // no other way out.
  void reject() override { Answer(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The window the tip explains redraws what points at the tip.
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Answer();
  void PlaceOver(QWidget* owner);

  int number_;
  ConfigData& config_;
  HelpTipView view_;
  QLabel* label_;
  QCheckBox* neverAgain_;
};

}  // namespace vm
