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

struct Preferences;
struct ProgramState;
struct ShellState;

class ExampleCompareWindow : public QWidget {
  Q_OBJECT
 public:
  // Compares the example chosen in `program`'s examples with its engine,
  // into which Load takes it; Back opens the Examples window again on the
  // same program, which outlives the window.
  explicit ExampleCompareWindow(ProgramState& program, QWidget* parent = nullptr);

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
  // Whether the preferences skip the comparison.
  bool SkipComparison() const;

  ProgramState& program_;
  ExampleState& state_;
  EngineData& engine_;
  ShellState& shell_;
  const Preferences& prefs_;
  QLabel* text_;
  QPushButton* load_;
  QPushButton* back_;
  QPushButton* cancel_;
  bool loaded_ = false;
};

ExampleCompareWindow* OpenExampleCompareWindow(ProgramState& program, QWidget* parent);
ExampleCompareWindow* LoadedExampleCompareWindow();

}  // namespace vm
