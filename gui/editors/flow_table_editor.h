#pragma once
// The head flow table window: eight flow-bench points of one side of the
// head (lift, L/D, flow and the coefficient each implies) at one test
// pressure, a graph of flow against lift, clearing, scaling by a
// percentage, and printing one side or both on one page. It fills itself
// when the head editor asks for a side and writes its rows back under that
// side when it closes, never over a head retrieved since.
#include <QPrinter>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "editors/editor_commands.h"
#include "editors/editor_context.h"
#include "editors/flow_table_sheet.h"
#include "engine/engine_data.h"
#include "platform/spec_boxes.h"
#include "settings/config_data.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vm {

class FlowGraphWidget;

class FlowTableEditor : public QWidget {
  Q_OBJECT
 public:
  // Shows and stores the head's flow tables of the context's engine, in
  // the units of its preferences, and keeps the printer's orientation in
  // `config`; both outlive the window.
  FlowTableEditor(const EditorContext& context, ConfigData& config, QWidget* parent = nullptr);

  // The engine whose head the window shows.
  EngineData& EditedEngine() const { return engine_; }
  bool OpenedOn(const EditorContext& context) const {
    return SameState({engine_, shell_, prefs_, folder_}, context);
  }

  // Shows side 0 (intake) or 1, writing the rows shown back first.
  void ShowSide(int side);
  // Writes the rows and test pressure back under their side.
  void StoreRows();
  // The head editor stored its specs: the L/D and coefficient columns, the
  // line under them and the graph follow the side's valve count and
  // diameter as stored now; the lifts, flows and test pressure shown, a
  // box still being typed in included, stay as they are.
  void FollowValveSpecs();

  const FlowTableSheet& Sheet() const { return sheet_; }
  QLineEdit* LiftBox(int row) const { return lift_[static_cast<std::size_t>(row)]; }
  QLineEdit* LdBox(int row) const { return ld_[static_cast<std::size_t>(row)]; }
  QLineEdit* FlowBox(int row) const { return flow_[static_cast<std::size_t>(row)]; }
  QLabel* CoefLabel(int row) const { return coef_[static_cast<std::size_t>(row)]; }
  // The line under the table naming the rows at a coefficient of 1 or more.
  QLabel* CoefNote() const { return coefNote_; }
  QLineEdit* TestPressureBox() const { return text4_; }
  QPushButton* Command1(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  FlowGraphWidget* Graph() const { return graph_; }

  // How printing picks its printer, and the clock of its print line.
  using PrinterSetup = std::function<bool(QPrinter&, QWidget*)>;
  void SetPrinterSetup(PrinterSetup setup) { printerSetup_ = std::move(setup); }
  void SetClock(EditorClock clock) { clock_ = std::move(clock); }

  void PressClear(bool all);
  void PressFactor(int sign);
  void PressPrint(bool bothSides);
  void PressPrintSetup();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load(int side);
  void ShowSheet();
  void TakeBoxes();
  // The check of `box`, left holding `text` (`entered` as it took the focus).
  std::optional<SpecBoxVerdict> LeaveBox(QLineEdit* box, const QString& text,
                                         const QString& entered);
  void MarkChanged();
  void DrawGraph();

  EngineData& engine_;
  ShellState& shell_;
  Preferences& prefs_;
  const std::filesystem::path& folder_;
  ConfigData& config_;
  FlowTableSheet sheet_;
  FlowTableOrigin origin_;
  std::array<QLineEdit*, kFlowTableRows> lift_{}, ld_{}, flow_{};
  std::array<QLabel*, kFlowTableRows> coef_{};
  std::array<QPushButton*, 9> buttons_{};
  QLineEdit* text4_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* label6_ = nullptr;
  QLabel* label7_ = nullptr;
  QLabel* coefNote_ = nullptr;
  FlowGraphWidget* graph_ = nullptr;
  PrinterSetup printerSetup_;
  EditorClock clock_ = LocalTimeNow;
  SpecBoxes* boxes_ = nullptr;
  bool filling_ = false;
  bool printing_ = false;
  // Whether to stay open, taken as the activation starts to move.
  bool keepAtLoss_ = false;
};

// Opens the flow table window on `context` at `side`, loaded and
// registered unless one is open on that context, and brings it to the
// front; a window loaded keeps `context` and `config`.
void ShowFlowTable(const EditorContext& context, ConfigData& config, int side);

}  // namespace vm
