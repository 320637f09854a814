#pragma once
// "Delete File from Common List": every record of the common list, in file
// order; "OK/Delete " removes the selected ones. However it closes,
// `closed` runs so the common list editor shows the list as it now is. Its
// Help pages through the shell state it was opened with; the list is that
// of the program folder it was opened on.
#include <QWidget>
#include <filesystem>
#include <functional>

class QLabel;
class QListWidget;

namespace vm {

struct ShellState;

class CommonListDeleteWindow : public QWidget {
  Q_OBJECT
 public:
  CommonListDeleteWindow(ShellState& shell, const std::filesystem::path& folder,
                         std::function<void()> closed, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  void Accept();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ShellState& shell_;
  std::filesystem::path folder_;
  std::function<void()> closed_;
  QListWidget* list_;
  QLabel* selected_;
};

CommonListDeleteWindow* OpenCommonListDeleteWindow(ShellState& shell,
                                                   const std::filesystem::path& folder,
                                                   QWidget* opener, std::function<void()> closed);

}  // namespace vm
