#pragma once
// The save-name dialog: asks the name under which the total engine or the
// component in front is saved in its library.
#include <QWidget>
#include <optional>

#include "filelib/save_name_flow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vm {

class SaveNameDialog : public QWidget {
  Q_OBJECT
 public:
  // Saves through `files`; `pending`: the open that waits for the save, if
  // any.
  SaveNameDialog(const FileLibraryContext& files, std::optional<PendingOpen> pending,
                 QWidget* parent = nullptr);

  QLineEdit* NameBox() const { return Text1_; }
  // True when this dialog already asks the name of the save asked for now.
  bool AsksFor(const FileLibraryContext& files, const std::optional<PendingOpen>& pending) const {
    return flow_.AsksFor(files, pending);
  }
  // "OK".
  void SaveFromNameDialog();
  // "Use Engine Name" for a component, "OK && Edit Components" for the engine.
  void PressCommand4();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Finish(SaveNameStep step);

  SaveNameFlow flow_;
  QLineEdit* Text1_;
  QPushButton* Ok_;
  QPushButton* Cancel_;
  QPushButton* Help_;
  QPushButton* Command4_;
};

}  // namespace vm
