#pragma once
// The map a run marks its operating points on: whichever map window shows
// the run's map at the moment, or none. The program's state keeps one; the
// map window puts its picture in while it shows a run's map and takes it
// out as it closes, so no run marks a window that is gone. The run marks
// through it rather than through the picture, so a map opened or closed
// while the run goes on is followed at its next point.
#include "sim/models/induction/compressor_map.h"

namespace vm {

class ShownMapView final : public CompressorMapView {
 public:
  void Show(CompressorMapView& view) { shown_ = &view; }
  // Takes `view` out, when it is the one shown.
  void Hide(const CompressorMapView& view) {
    if (shown_ == &view) shown_ = nullptr;
  }
  // The view shown, or nullptr.
  CompressorMapView* Shown() const { return shown_; }

  void MarkOperatingPoint(double PressureRatio, double Cfm) override {
    if (shown_) shown_->MarkOperatingPoint(PressureRatio, Cfm);
  }

 private:
  CompressorMapView* shown_ = nullptr;
};

}  // namespace vm
