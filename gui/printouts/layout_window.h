#pragma once
// "General Layout of Valves/Ports/Runners": the scale drawing of one
// cylinder's intake and exhaust paths with their captions. It keeps nothing
// of its own: each activation draws again from the spec store, so it shows
// what the editors stored last. It prints itself with a heading that names
// the files the drawing comes from and the user's comment.
#include <QWidget>
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine_data.h"

class QLabel;
class QPushButton;

namespace vm {

// Kept out of this header: its drawing types share names with the tuning
// window's, and the windows' meta-object code is compiled as one unit.
struct LayoutDrawing;
class LayoutPicture;
class TwipsLayout;

class LayoutWindow : public QWidget {
  Q_OBJECT

 public:
  // Draws `engine`, which outlives the window.
  explicit LayoutWindow(EngineData& engine, QWidget* parent = nullptr);
  ~LayoutWindow() override;

  // The engine the window draws.
  const EngineData& DrawnEngine() const { return engine_; }

  // Draws the specs as they are now.
  void Activated();

  // The buttons (Command1(0) and Command1(1)).
  void PressOk();
  void PressPrint();

  // Now, for the printed heading; unset: the computer's local time.
  void SetClock(std::function<std::tm()> now) { now_ = std::move(now); }

  const LayoutDrawing& Drawing() const { return *drawing_; }
  QPushButton* Command1(int index) const { return buttons_.at(index); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // While printing the window is taller and shows the heading in place of
  // its buttons.
  void ShowHeading(bool shown, const QString& heading);

  EngineData& engine_;
  TwipsLayout* layout_ = nullptr;
  std::array<LayoutPicture*, 2> pictures_{};
  std::vector<QLabel*> captions_;  // Label1(0)..Label1(10)
  std::array<QPushButton*, 2> buttons_{};
  QLabel* heading_ = nullptr;
  int headingPixels_ = 0;
  std::unique_ptr<LayoutDrawing> drawing_;
  std::function<std::tm()> now_;
};

// Opens the layout window of `engine`, or brings the one open on it forward
// drawn afresh; the spec editors call it from their "See Layout" buttons
// after storing their fields.
LayoutWindow* ShowLayoutWindow(EngineData& engine);

}  // namespace vm
