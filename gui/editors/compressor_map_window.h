#pragma once
// The compressor map window: as the full editor (from the centrifugal
// editor's "View") the map's ranges and its table of speeds and
// efficiencies with in-cell editing, the chart, and the opening and saving
// of map files in CENTMAP; as the view-only map of a run (from the progress
// window) just the chart, on which the run marks its operating points.
#include <QWidget>
#include <filesystem>

#include "editors/compressor_map_editor.h"
#include "engine/shell_state.h"
#include "platform/spec_boxes.h"
#include "sim/models/induction/shown_map_view.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vm {

class CompressorMapPicture;
struct GraphState;

class CompressorMapWindow : public QWidget {
  Q_OBJECT
 public:
  // The editor while the shell's CompressorMapViewMode is 0, else the
  // view, shown on `shownMap` for the run to mark while it is open; either
  // works on `state` and the map named in `engine`'s specs, and its drawing
  // on `graphs`, which outlive the window; its maps are those of the
  // program folder `folder`.
  CompressorMapWindow(MapEditorState& state, EngineData& engine, const ShellState& shell,
                      ShownMapView& shownMap, GraphState& graphs,
                      const std::filesystem::path& folder, QWidget* parent = nullptr);
  ~CompressorMapWindow() override;

  bool ViewOnly() const { return viewOnly_; }
  QTableWidget* Grid() const { return grid_; }
  QLineEdit* RangeField(int index) const { return specData_[index]; }
  QLabel* Preview(int index) const { return preview_[index]; }
  CompressorMapPicture* Picture() const { return picture_; }
  QPushButton* Command1(int index) const { return buttons_[index]; }
  QListWidget* FileList() const { return file1_; }

  // Rebuilds the grid from the ranges and the table, then draws.
  void Rebuild();
  void Draw();
  void ClickButton(int index);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFileList(bool show);
  void ShowRanges();
  // What the range box `index` left holding `text` makes of the map.
  std::optional<SpecBoxVerdict> LeaveRange(int index, const QString& text);
  // Checks the cell being edited; true when it was kept, and then moves on
  // by `move` ('U', 'D', 'R', or 'X' for no move).
  bool CommitCell(char move);
  void EditCell(MapCell cell);

  MapEditorState& state_;
  EngineData& engine_;
  std::filesystem::path folder_;
  ShownMapView& shownMap_;
  bool viewOnly_ = false;
  MapEditorGrid shown_;
  MapCell editing_;
  QString savedText_;
  bool committing_ = false;
  QTableWidget* grid_ = nullptr;     // Grid1
  QLineEdit* cellEditor_ = nullptr;  // Text3
  QGroupBox* rangeFrames_[2] = {};   // Frame3D4, Frame3D1
  QLineEdit* specData_[4] = {};
  SpecBoxes* boxes_ = nullptr;  // the four range boxes
  QLabel* preview_[2] = {};   // Label1(0), Label1(1)
  QLabel* label2_ = nullptr;  // the marked point
  QLabel* label3_ = nullptr;  // the file list's hint
  CompressorMapPicture* picture_ = nullptr;
  QListWidget* file1_ = nullptr;
  QPushButton* buttons_[9] = {};
};

// The map window on the screen, or nullptr.
CompressorMapWindow* LoadedCompressorMapWindow();

}  // namespace vm
