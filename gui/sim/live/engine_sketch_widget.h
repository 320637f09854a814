#pragma once
// The engine sketch of the tuning window. Each step replaces the whole
// sketch; Qt paints it off screen, so a half-drawn frame is never seen.
#include <QWidget>

#include "sim/live/engine_sketch.h"

namespace vm {

class EngineSketchWidget : public QWidget {
  Q_OBJECT

 public:
  explicit EngineSketchWidget(QWidget* parent = nullptr);
  void SetSketch(EngineSketch sketch);
  const EngineSketch& Sketch() const { return sketch_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  EngineSketch sketch_;
};

}  // namespace vm
