/*
 * Lets the user choose an example category from a built-in list or a list of their own, and add
 * to, rename in or delete from the latter. Each showing runs Fill, which reloads both lists with
 * nothing chosen. A choice in one list clears the other, so UseCategory can tell which one is
 * meant. The result leaves through ChosenCategoryIndex in the shared state: PickFromList sets it
 * before accepting, the Cancel button sets it to -1, and RunCategoryPicker reports whether a pick
 * was made.
 */
#include "examples/category_picker.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "engine/shell_state.h"
#include "examples/example_pick.h"
#include "platform/guarded_modal.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "settings/preferences.h"

namespace vm {
namespace {

// Sizes are in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel, so 6750 by 4725
// comes to 450 by 315 pixels.
constexpr int kWidth = 6750;
constexpr int kHeight = 4725;

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QListWidget* NamedList(const char* name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

}  // namespace

CategoryPicker::CategoryPicker(ExampleState& state, ShellState& shell, const Preferences& prefs,
                               const std::filesystem::path& folder, QWidget* parent)
    : QDialog(parent), state_(state), shell_(shell), prefs_(prefs), folder_(folder) {
  setObjectName(QStringLiteral("frmChos2"));
  setWindowTitle(QStringLiteral("Form1"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // Set before the child controls are made, which inherit the bold font from the dialog; the tip
  // label below takes the weight off again for itself.
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  auto* layout = new TwipsLayout(this, QSize(kWidth, kHeight));
  heading0_ = NamedLabel("Label3_0", QStringLiteral("Catagories (groups) of"), this);
  heading1_ = NamedLabel("Label3_1", QStringLiteral("Catagories (groups) of"), this);
  layout->Place(heading0_, QRect(120, 60, 3120, 240));
  layout->Place(heading1_, QRect(3480, 60, 3150, 240));

  frame1_ = new QGroupBox(QStringLiteral("Quorvane' Examples"), this);
  frame1_->setObjectName(QStringLiteral("Frame3D1"));
  auto* inside1 = new TwipsLayout(frame1_, QSize(3120, 2460));
  builtIn_ = NamedList("Chos2_0", frame1_);
  inside1->Place(builtIn_, QRect(100, 260, 2920, 2100));
  // A screen reader names each list by its frame, the only caption it has.
  builtIn_->setAccessibleName(frame1_->title());
  layout->Place(frame1_, QRect(120, 300, 3120, 2460));

  use_ = AddTwipsButton(this, layout, "Command1_0", QStringLiteral("Use Catagory"),
                        QRect(120, 2860, 1500, 400));
  cancel_ = AddTwipsButton(this, layout, "Command1_1", QStringLiteral("Cancel"),
                           QRect(1740, 2860, 1500, 400));
  tip_ = NamedLabel("Label1", QString(), this);
  QFont regular = font();
  regular.setBold(false);
  tip_->setFont(regular);
  layout->Place(tip_, QRect(120, 3340, 3120, 1320));

  frame2_ = new QGroupBox(QStringLiteral("Examples Added by User"), this);
  frame2_->setObjectName(QStringLiteral("Frame3D2"));
  auto* inside2 = new TwipsLayout(frame2_, QSize(3150, 4300));
  user_ = NamedList("Chos2_1", frame2_);
  inside2->Place(user_, QRect(100, 260, 2950, 1460));
  user_->setAccessibleName(frame2_->title());
  QLabel* newNameCaption = NamedLabel("Label2", QStringLiteral("New Catagory Name"), frame2_);
  inside2->Place(newNameCaption, QRect(100, 1800, 2950, 240));
  newName_ = new QLineEdit(frame2_);
  newNameCaption->setBuddy(newName_);
  newName_->setObjectName(QStringLiteral("Text1"));
  newName_->setMaxLength(20);
  inside2->Place(newName_, QRect(100, 2060, 2950, 320));
  add_ =
      AddTwipsButton(frame2_, inside2, "Command1_2",
                     QStringLiteral("Add New Catagory Name to List"), QRect(100, 2480, 2950, 400));
  rename_ = AddTwipsButton(frame2_, inside2, "Command1_3", QStringLiteral("Rename Chosen Catagory"),
                           QRect(100, 2960, 2950, 400));
  delete_ = AddTwipsButton(frame2_, inside2, "Command1_4", QStringLiteral("Delete Chosen Catagory"),
                           QRect(100, 3440, 2950, 400));
  inside2->Place(
      NamedLabel("Label4", QStringLiteral("See page 118 in manual for details."), frame2_),
      QRect(100, 3920, 2950, 300));
  layout->Place(frame2_, QRect(3480, 300, 3150, 4300));

  // The row signal covers the keyboard as well as the mouse. On a double click the first press has
  // already moved the current row, so PickFromList can read it from the list.
  connect(builtIn_, &QListWidget::currentRowChanged, this,
          [this](int row) { ChooseInList(0, row); });
  connect(user_, &QListWidget::currentRowChanged, this, [this](int row) { ChooseInList(1, row); });
  connect(builtIn_, &QListWidget::itemDoubleClicked, this, [this] { PickFromList(0); });
  connect(user_, &QListWidget::itemDoubleClicked, this, [this] { PickFromList(1); });
  connect(use_, &QPushButton::clicked, this, [this] { UseCategory(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(add_, &QPushButton::clicked, this, [this] { AddCategory(); });
  connect(rename_, &QPushButton::clicked, this, [this] { RenameCategory(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteCategory(); });
  setFixedSize(TwipsX(kWidth), TwipsY(kHeight));
}

void CategoryPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Fill();
}

void CategoryPicker::Fill() {
  // Experience level 1 hides the user's frame and the heading above it. The user list is still
  // loaded below, so its rows are in step whatever the level.
  const bool beginner = prefs_.Prefs[kPrefUserExperience] == 1;
  frame2_->setVisible(!beginner);
  heading1_->setVisible(!beginner);
  std::string caption;
  const std::vector<std::string> names = ListBuiltInCategories(state_, caption);
  {
    // Blocked while the rows are replaced, so that a current row moving meanwhile is not taken by
    // ChooseInList for the user's choice.
    const QSignalBlocker blocker(builtIn_);
    builtIn_->clear();
    for (const std::string& name : names) builtIn_->addItem(ToQ(name));
    builtIn_->setCurrentRow(-1);
  }
  ReloadUserList();
  tip_->setText(ToQ(kPickerTip));
  shell_.ChildWindowFlag = 1;
  setWindowTitle(ToQ(caption));
}

void CategoryPicker::ReloadUserList() {
  // Row n of the list widget stands for userRows_[n], which is how the handlers get from the
  // current row to a name and position. Both must therefore be refilled together, after each
  // change to the categories.
  userRows_ = ListUserCategories(state_, folder_);
  {
    const QSignalBlocker blocker(user_);
    user_->clear();
    for (const UserCategory& row : userRows_) user_->addItem(ToQ(row.name));
    user_->setCurrentRow(-1);
  }
  // Rename and delete need a chosen user category.
  rename_->setEnabled(false);
  delete_->setEnabled(false);
}

void CategoryPicker::ChooseInList(int list, int row) {
  // Clearing the other list below raises its own row signal and comes back here with -1; the flag
  // and the row test drop that call. For example, choosing built-in row 2 while user row 0 is
  // chosen sets the user list to -1 and turns Rename and Delete off.
  if (handlingClick_ || row < 0) return;
  handlingClick_ = true;
  QListWidget* other = list == 0 ? user_ : builtIn_;
  other->setCurrentRow(-1);
  other->clearSelection();
  rename_->setEnabled(list == 1);
  delete_->setEnabled(list == 1);
  handlingClick_ = false;
}

void CategoryPicker::PickFromList(int list) {
  if (list == 1) {
    const int row = user_->currentRow();
    if (row < 0 || row >= static_cast<int>(userRows_.size())) return;
    const std::optional<std::string> file =
        ResolveUserCategory(state_, folder_, userRows_[static_cast<std::size_t>(row)].name);
    // A category that is gone from the list changes nothing.
    if (!file) return;
    // The user's file goes into the slot just past the counted categories. With 12 of them, at 0
    // to 11, it is stored at 12 and the index becomes 12. The count is not raised here, so a later
    // pick with the same count overwrites the slot, and the code table needs room for one entry
    // beyond the count.
    state_.ChosenCategoryIndex = state_.ExampleCategoryCount;
    state_.ExampleCategoryCodes[static_cast<std::size_t>(state_.ExampleCategoryCount)] = *file;
  } else {
    const int row = builtIn_->currentRow();
    if (row < 0) return;
    // The row number is stored as the category index, so the widget must keep the order in which
    // ListBuiltInCategories returned the names.
    state_.ChosenCategoryIndex = row;
  }
  // Reached only with a valid choice; the early returns above leave the dialog open and the state
  // as it was.
  picked_ = true;
  accept();
}

void CategoryPicker::UseCategory() {
  // ChooseInList leaves at most one list with a current row, so the order of these two tests does
  // not matter. With neither chosen, the message is shown and the dialog stays open.
  if (builtIn_->currentRow() >= 0) return PickFromList(0);
  if (user_->currentRow() >= 0) return PickFromList(1);
  ShowMessage(kChooseCategoryFirst);
}

void CategoryPicker::Cancel() {
  state_.ChosenCategoryIndex = -1;
  reject();
}

void CategoryPicker::AddCategory() {
  const std::string name = FromQ(newName_->text());
  // The typed name is cleared only when the add reports success, so otherwise it stays in the box
  // to be corrected. The list is reloaded either way.
  if (AddUserCategory(state_, folder_, name)) newName_->clear();
  ReloadUserList();
}

void CategoryPicker::RenameCategory() {
  const int row = user_->currentRow();
  if (row < 0 || row >= static_cast<int>(userRows_.size())) return;
  // A copy, so the name and position stay valid even if userRows_ is refilled while the prompt is
  // open.
  const UserCategory chosen = userRows_[static_cast<std::size_t>(row)];
  const std::optional<std::string> answer =
      CurrentPrompter().InputBox(RenamePrompt(chosen.name), kRenameTitle, "");
  // A cancelled prompt and an empty answer both leave the category and the name box untouched.
  if (!answer || answer->empty()) return;
  RenameUserCategory(state_, folder_, chosen.position, *answer);
  newName_->clear();
  ReloadUserList();
}

void CategoryPicker::DeleteCategory() {
  const int row = user_->currentRow();
  if (row < 0 || row >= static_cast<int>(userRows_.size())) return;
  // The category is named by the position that came with the listing, not by its row in the
  // widget; the reload afterwards fetches fresh positions.
  DeleteUserCategory(state_, folder_, userRows_[static_cast<std::size_t>(row)].position);
  newName_->clear();
  ReloadUserList();
}

bool RunCategoryPicker(ExampleState& state, ShellState& shell, const Preferences& prefs,
                       const std::filesystem::path& folder, QWidget* parent) {
  GuardedModal<CategoryPicker> picker(state, shell, prefs, folder, parent);
  CenterOnOpener(*picker.get());
  picker.Exec();
  // The dialog can be destroyed with its parent while it runs, so the pointer is tested before the
  // pick is read; a dialog that is gone counts as no pick.
  return picker.get() && picker->Picked();
}

}  // namespace vm
