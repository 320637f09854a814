#pragma once
// The ASCII export window ("Output ASCII File"): the file options, the data
// types (and for cycle data the RPM) to write, a preview of the file's
// first lines, and OK, which asks for the file's name and writes it. It
// shows the results window's results and closes when another window of the
// program takes the focus; its check boxes outlast the run.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "graphs/ascii_export.h"
#include "results/results_context.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vm {

// Asks for the export file's name, starting in `folder`; nothing when the
// user cancels. The program's own is the standard save dialog with its
// overwrite question; tests put a scripted one in its place.
using AsciiSaveDialog =
    std::function<std::optional<QString>(QWidget* parent, const QString& folder)>;
void SetAsciiSaveDialog(AsciiSaveDialog dialog);

class AsciiExportWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AsciiExportWindow(const ResultsContext& context, QWidget* parent = nullptr);

  QCheckBox* Check1(int index) const { return checks_.at(static_cast<std::size_t>(index)); }
  QListWidget* List1() const { return types_; }
  QListWidget* List2() const { return rpms_; }
  QLabel* CountLabel() const { return count_; }
  QLabel* PreviewLabel() const { return preview_; }
  QPushButton* OkButton() const { return ok_; }

  // Sets the boxes from the stored options and fills the lists.
  void Activated();
  // Asks for a file name and writes the file.
  void WriteFile();

 protected:
  void changeEvent(QEvent* event) override;
  void done(int result) override;

 private:
  void FillLists();
  void SelectAll();
  void ShowCount();
  void ShowPreview();
  AsciiExportSource Source() const;
  AsciiExportChoice Choice() const;

  ResultsContext ctx_;
  AsciiDataMode mode_ = AsciiDataMode::Rpm;
  bool filling_ = false;  // the window selects the data types itself
  std::array<QCheckBox*, 5> checks_{};
  QListWidget* types_ = nullptr;
  QListWidget* rpms_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* preview_ = nullptr;
  QLabel* tips_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace vm
