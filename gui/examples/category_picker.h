#pragma once
// "Catagories of ... Examples for Picking": the modal picker of an example
// category, built-in (left) or the user's own (right, where they are added,
// renamed and deleted). Its answer is the state's ChosenCategoryIndex.
#include <QDialog>
#include <filesystem>
#include <vector>

#include "examples/example_state.h"
#include "examples/user_categories.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vm {

struct Preferences;
struct ShellState;

class CategoryPicker : public QDialog {
  Q_OBJECT
 public:
  // Picks among the categories of `state`, the user's own shown unless
  // `prefs` make the user a beginner; `shell` marks a child window open
  // while it is up. All three outlive the picker. `folder`: the program
  // folder, from which a relative library folder is taken.
  CategoryPicker(ExampleState& state, ShellState& shell, const Preferences& prefs,
                 const std::filesystem::path& folder, QWidget* parent = nullptr);

  // Fills both lists and the captions for the state's kind.
  void Fill();
  // A click in list 0 (built-in) or 1 (the user's).
  void ChooseInList(int list, int row);
  // A double click, "Use Catagory": picks the chosen category.
  void PickFromList(int list);
  void UseCategory();
  void Cancel();
  void AddCategory();
  void RenameCategory();
  void DeleteCategory();

  // True when a category was picked (the browser then closes too).
  bool Picked() const { return picked_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ReloadUserList();

  ExampleState& state_;
  ShellState& shell_;
  const Preferences& prefs_;
  const std::filesystem::path folder_;
  QLabel* heading0_;
  QLabel* heading1_;
  QGroupBox* frame1_;
  QGroupBox* frame2_;
  QListWidget* builtIn_;
  QListWidget* user_;
  QLineEdit* newName_;
  QPushButton* use_;
  QPushButton* cancel_;
  QPushButton* add_;
  QPushButton* rename_;
  QPushButton* delete_;
  QLabel* tip_;
  std::vector<UserCategory> userRows_;
  bool handlingClick_ = false;
  bool picked_ = false;
};

// Shows the picker modally over `parent`; true when a category was picked.
bool RunCategoryPicker(ExampleState& state, ShellState& shell, const Preferences& prefs,
                       const std::filesystem::path& folder, QWidget* parent);

}  // namespace vm
