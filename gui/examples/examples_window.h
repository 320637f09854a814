#pragma once
// "Examples": the examples of one category in a grid. An example is marked
// and picked (for the comparison window), deleted (from the user's own
// categories only), or the whole list printed. Closes itself when another
// window of the program takes the activation.
#include <QWidget>
#include <vector>

#include "engine/engine_data.h"
#include "examples/example_catalogue.h"
#include "examples/example_state.h"
#include "settings/config_data.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vm {

struct Preferences;
struct ProgramState;
struct ShellState;
class TwipsLayout;

class ExamplesWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows the category of `program`'s examples; a pick is compared with and
  // loaded into its engine; the printer's orientation is kept in its
  // configuration; its preferences give the units and what a beginner may
  // do. The program outlives the window.
  explicit ExamplesWindow(ProgramState& program, QWidget* parent = nullptr);

  // Reads the category's file into the grid again.
  void Reload();
  // A click on row `row`: its example's rows are highlighted.
  void SelectExampleRows(int row);
  // Pick, double click, F5: the example of the current row goes to the
  // comparison window and this window closes.
  void PickExampleFromGrid();
  // Delete and the Delete key.
  void DeleteExample();
  // Print: the list on the program's printer.
  void PrintList();

  const ExampleGrid& Grid() const { return grid_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowGrid();
  int CurrentRow() const;
  bool ThreeRowsEach() const;
  bool UserCategory() const;

  ProgramState& program_;
  ExampleState& state_;
  EngineData& engine_;
  ConfigData& config_;
  ShellState& shell_;
  const Preferences& prefs_;
  TwipsLayout* layout_;
  QTableWidget* grid1_;
  QLabel* note_;
  QLabel* tip_;
  QPushButton* cancel_;
  QPushButton* pick_;
  QPushButton* delete_;
  QPushButton* print_;
  ExampleGrid grid_;
};

// Opens the Examples window for the category in `program`'s examples, over
// `parent` (the main window).
ExamplesWindow* OpenExamplesWindow(ProgramState& program, QWidget* parent);
// The open Examples window, or nullptr.
ExamplesWindow* LoadedExamplesWindow();

}  // namespace vm
