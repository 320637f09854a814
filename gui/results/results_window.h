#pragma once
// The results window: the results table with its row titles, the notes
// panel, the peak summary (or the New/Last comparison), the vehicle
// program's panel and the Special Calculations box, with the menus that
// lead on from the results. It shows the results view and listens to the
// results grid, so a run's points appear as they are reduced.
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>

#include "graphs/graph_state.h"
#include "prefs/vehicle_summary.h"
#include "results/results_context.h"

class QAction;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vm {

class AsciiExportWindow;
class PrintOptionsWindow;
class SeeEngineWindow;
class TwipsLayout;

class ResultsWindow : public QWidget, public ResultsGridListener {
  Q_OBJECT
 public:
  // `vehicleLink` is what the vehicle programs answered in this run;
  // `graphs` is what the graph windows it opens show.
  ResultsWindow(const ResultsContext& context, VehicleLinkMemory& vehicleLink, GraphState& graphs,
                QWidget* parent = nullptr);
  ~ResultsWindow() override;

  // Shows the view and the grid again as they now are.
  void ShowView();
  // The window came to the front: it is laid out afresh.
  void Activated();
  // Back: closes the window unless the user cancelled or "Last" could not
  // be saved.
  void Back();

  QTableWidget* grdOUT() const { return grid_; }
  QPlainTextEdit* txtResults() const { return box_; }
  // Label1(0..5) and Label1(10..12).
  QLabel* Label1(int index) const;
  QLabel* NotesPanel() const { return notesPanel_; }
  QPushButton* cmdNotes() const { return notes_; }
  QAction* Action(const char* name) const;

  void CellChanged(int row, int column) override;
  void ShapeChanged() override;

 signals:
  // The window is going away: the main window shows its panels again.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildPanels();
  QAction* Command(QMenu* menu, const char* name, const QString& caption,
                   const QKeySequence& shortcut = {});
  void ShowGrid();
  // Puts the model's text in a cell; a new text widens the title column,
  // or all value columns, to fit it.
  void ShowCell(int row, int column);
  void NameHeaders(int row, int column);
  // The grid column of a point whose figures are not physical.
  bool NotPhysicalColumn(int column) const;
  // Gives the columns the widths their texts have needed so far: they never
  // shrink, so a text measured once need not be measured again.
  void ApplyColumnWidths();
  void PlaceControls();
  // Places the notes panel in the row of panels `panelsWidth` pixels wide,
  // tall enough for its whole caption; the row's height in twips.
  int PlaceNotesPanel(int panelsWidth);
  void ClickCell(int row, int column);
  void ClickSpecialCalcs(const QPoint& at);
  void Analyze();
  // Opens the See-Engine window on the current engine's own results, or
  // says why it cannot open.
  void ShowSeeEngine();
  void WindowsPrinterSetup();
  // Opens the printout options window, or brings it forward.
  void ShowPrintOptions();
  // Opens the ASCII export window, or brings it forward.
  void ShowAsciiExport();
  // Opens the graph window on the results shown, or brings it forward.
  void ShowGraph();

  ResultsContext ctx_;
  VehicleLinkMemory& vehicleLink_;
  GraphState& graphs_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  QWidget* panels_ = nullptr;  // the buttons and panels along the top
  TwipsLayout* panelsLayout_ = nullptr;  // the notes panel grows down for its caption
  QPushButton* graph_ = nullptr;
  QPushButton* print_ = nullptr;
  QPointer<PrintOptionsWindow> printOptions_;
  QPointer<SeeEngineWindow> seeEngine_;
  QPointer<AsciiExportWindow> asciiExport_;
  QPushButton* comments_ = nullptr;
  QPushButton* notes_ = nullptr;
  QLabel* notesPanel_ = nullptr;
  QWidget* peakPanel_ = nullptr;
  QWidget* vehiclePanel_ = nullptr;
  TwipsLayout* vehicleLayout_ = nullptr;  // Label1(10) changes width
  std::array<QLabel*, 13> labels_{};
  QTableWidget* grid_ = nullptr;
  QPlainTextEdit* box_ = nullptr;
  QHash<QString, QAction*> actions_;
  int titleColumnWidth_ = 0;  // pixels
  int valueColumnWidth_ = 0;
  int selectedRow_ = 0;
  int selectedCol_ = 0;
  bool closing_ = false;
};

}  // namespace vm
