#pragma once
// "'See Engine' Options": the RPM to watch, the strip graph's data, the
// valve the drawing emphasises, thin or thick lines, and a typical head's
// valve geometry for the head specs; "Tabular Data" opens the cycle table
// in the desktop's viewer. It closes without applying when another window
// takes the activation.
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "results/results_context.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace vm {

class SeeEngineOptionsWindow : public QWidget {
  Q_OBJECT
 public:
  // `rpmWatched`: the RPM the See-Engine window shows.
  SeeEngineOptionsWindow(const ResultsContext& context, const QString& rpmWatched,
                         QWidget* parent = nullptr);

  // The buttons by index: 0 OK, 1 Cancel, 2 Tabular Data.
  void ApplyWatchOptions(int index);
  // Another window took the activation: the window closes, nothing applied.
  void Deactivated();

  // Opens the cycle table in a viewer; false when nothing could show it.
  // The desktop's own opener unless a test puts another in; an empty
  // function brings it back.
  using TableOpener = std::function<bool(const QString& path)>;
  static void SetTableOpener(TableOpener opener);

  QComboBox* cmbSpecData(int index) const { return lists_[static_cast<size_t>(index)]; }

 signals:
  // The window closed: by OK or Cancel (true), or by losing the activation.
  void closedBy(bool byButton);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Fill(const QString& rpmWatched);
  void ShowTable();

  ResultsContext ctx_;
  std::array<QRadioButton*, 3> emphasis_{};
  std::array<QRadioButton*, 2> thickness_{};
  std::array<QComboBox*, 3> lists_{};
  std::array<QPushButton*, 3> buttons_{};
  std::vector<std::string> heads_;
  bool byButton_ = false;
  bool closing_ = false;
};

}  // namespace vm
