#pragma once
// "Compare Current specs with: ...": the picked example beside the current
// specs, spec by spec, with "Load In These Example Specs", "Back" (to the
// Examples window) and "Cancel". With the preference to skip the
// comparison it loads the example as soon as it is shown.
#include <QWidget>
#include <string>

#include "engine/engine_data.h"
#include "examples/example_state.h"
#include "settings/config_data.h"

class QLabel;
class QPushButton;

namespace vm {

class ExampleCompareWindow : public QWidget {
  Q_OBJECT
 public:
  // Compares the example chosen in `state` with `engine`, into which Load
  // takes it; Back opens the Examples window again on the same three. All
  // outlive the window.
  ExampleCompareWindow(ExampleState& state, EngineData& engine, ConfigData& config,
                       QWidget* parent = nullptr);

  // "Load In These Example Specs".
  void LoadExample();
  // "Back": the Examples window again.
  void Back();
  // The window became active: with the preference to skip the comparison
  // the example is loaded at once.
  void Activated();

  QString ComparisonText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  ExampleState& state_;
  EngineData& engine_;
  ConfigData& config_;
  QLabel* text_;
  QPushButton* load_;
  QPushButton* back_;
  QPushButton* cancel_;
  bool loaded_ = false;
};

ExampleCompareWindow* OpenExampleCompareWindow(ExampleState& state, EngineData& engine,
                                               ConfigData& config, QWidget* parent);
ExampleCompareWindow* LoadedExampleCompareWindow();

}  // namespace vm
