#include "results/save_test_window.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "filelib/window_activation.h"
#include "help/help_screens.h"
#include "platform/entry_keys.h"
#include "platform/heard_changes.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "results/new_name_window.h"

namespace vm {

namespace {

// The design: the folders and their tests on the left; the name, the
// description, the tips and the buttons on the right.
constexpr QSize kDesign(8700, 4695);

struct ButtonPlace {
  int index;
  const char* caption;
  QRect twips;
};
constexpr ButtonPlace kButtons[] = {
    {kSaveOnlyButton, "Save Only", {3360, 3720, 1260, 375}},
    {kSaveAndGraphButton, "Save && Graph", {4680, 3720, 1260, 375}},
    {kCancelButton, "Cancel", {6000, 3720, 1260, 375}},
    {kHelpButton, "Help", {7320, 3720, 1260, 375}},
    {kDeleteTestButton, "Delete Test", {3360, 4200, 1260, 375}},
    {kCopyTestButton, "Copy File", {4680, 4200, 1260, 375}},
    {kRenameTestButton, "Rename Test", {6000, 4200, 1260, 375}},
    {kAddFolderButton, "Add Directory", {7320, 4200, 1260, 375}},
    // The folder commands are not offered.
    {6, "Delete Directory", {3360, 4200, 1260, 375}},
    {7, "Copy Directory", {4680, 4200, 1260, 375}},
    {9, "Rename Directory", {6000, 4200, 1260, 375}},
};

QLabel* Label(const char* name, QWidget* parent, const QRect& twips) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return label;
}

QPointer<SaveTestWindow>& OpenWindow() {
  static QPointer<SaveTestWindow> window;
  return window;
}

// Calls `chosen` with the row of `list` the user clicked or moved to.
void OnUserRow(QListWidget* list, QObject* receiver, const bool& showing,
               const std::function<void(int)>& chosen) {
  // A mouse press makes its row current before the click is complete; the
  // click itself tells it, also for the row that was current already.
  QObject::connect(list, &QListWidget::currentRowChanged, receiver, [&showing, chosen](int row) {
    if (!showing && row >= 0 && QApplication::mouseButtons() == Qt::NoButton) chosen(row);
  });
  QObject::connect(list, &QListWidget::itemClicked, receiver,
                   [list, chosen](QListWidgetItem* item) { chosen(list->row(item)); });
}

void FillList(QListWidget* list, const std::vector<std::string>& names, int current) {
  const QSignalBlocker blocker(list);
  QStringList texts;
  for (const std::string& name : names) texts << ToQ(name);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  if (shown != texts) {
    list->clear();
    list->addItems(texts);
  }
  list->setCurrentRow(current);
  if (current < 0) list->clearSelection();
}

}  // namespace

std::function<void(const ResultsContext&)>& SaveTestWindow::SaveAndGraphHook() {
  static std::function<void(const ResultsContext&)> hook;
  return hook;
}

SaveTestWindow::SaveTestWindow(const ResultsContext& context, int saveDataMode, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      flow_(context, saveDataMode),
      ctx_(context) {
  setObjectName(QStringLiteral("frmSaveData"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Save Test Data"));
  setFixedSize(TwipsRect(0, 0, kDesign.width(), kDesign.height()).size());

  folderHeading_ = Label("Label3", this, {120, 120, 3000, 285});
  folders_ = new QListWidget(this);
  folders_->setObjectName(QStringLiteral("List1"));
  folders_->setGeometry(TwipsRect(120, 450, 3000, 1470));
  selectedFolder_ = Label("Label4", this, {120, 1980, 3000, 285});
  selectedFolder_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  tests_ = new QListWidget(this);
  tests_->setObjectName(QStringLiteral("File1"));
  tests_->setGeometry(TwipsRect(120, 2340, 3000, 2235));

  nameHeading_ = Label("Label2", this, {3360, 120, 1800, 285});
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("Text1_0"));
  name_->setGeometry(TwipsRect(5280, 105, 1800, 315));
  // A screen reader names the lists by what they hold and the name box by
  // its heading.
  folders_->setAccessibleName(QStringLiteral("Directories"));
  tests_->setAccessibleName(QStringLiteral("Tests"));
  nameHeading_->setBuddy(name_);
  auto* descriptionFrame = new QGroupBox(QStringLiteral("Description"), this);
  descriptionFrame->setObjectName(QStringLiteral("Frame3D2"));
  descriptionFrame->setGeometry(TwipsRect(3360, 540, 5220, 1140));
  description_ = new QPlainTextEdit(descriptionFrame);
  description_->setObjectName(QStringLiteral("Text1_1"));
  description_->setAccessibleName(QStringLiteral("Description"));
  description_->setGeometry(TwipsRect(120, 270, 4980, 750));
  description_->setTabChangesFocus(true);
  tipsFrame_ = new QGroupBox(this);
  tipsFrame_->setObjectName(QStringLiteral("Frame3D1"));
  tipsFrame_->setGeometry(TwipsRect(3360, 1800, 5220, 1800));
  tips_ = Label("Label1", tipsFrame_, {120, 270, 4980, 1440});
  tips_->setWordWrap(true);
  tips_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  for (const ButtonPlace& place : kButtons) {
    // "&&" shows one ampersand, as the caption means.
    auto* button = new QPushButton(QString::fromLatin1(place.caption), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(place.index));
    button->setGeometry(
        TwipsRect(place.twips.x(), place.twips.y(), place.twips.width(), place.twips.height()));
    button->setAutoDefault(false);
    buttons_[static_cast<std::size_t>(place.index)] = button;
    connect(button, &QPushButton::clicked, this, [this, index = place.index] { Press(index); });
  }
  for (int hidden : {6, 7, 9}) buttons_[static_cast<std::size_t>(hidden)]->hide();

  OnUserRow(folders_, this, showing_, [this](int row) {
    flow_.SelectFolder(row);
    ShowView();
  });
  OnUserRow(tests_, this, showing_, [this](int row) {
    flow_.ChooseTest(row);
    ShowView();
  });
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (showing_) return;
    flow_.NameEdited(FromQ(text));
    ShowView();
  });
  connect(description_, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) flow_.DescriptionEdited(FromQ(description_->toPlainText()));
  });
  // The window sees every key before its controls do.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  description_->viewport()->installEventFilter(this);
}

void SaveTestWindow::Activated() {
  flow_.Activate();
  ShowView();
}

void SaveTestWindow::NameWindowClosed(bool used) {
  flow_.NameWindowClosed(used);
  ShowView();
  // It kept the activation while the name window was up: no activation
  // comes back to it.
  if (isActiveWindow()) BackAtWindow();
}

void SaveTestWindow::BackAtWindow() {
  if (!std::exchange(awayInOwnWindow_, false)) return;
  flow_.BackFromOwnWindow();
}

void SaveTestWindow::Deactivated() {
  if (flow_.ClosesOnDeactivation() && !HelpOpenOver(this)) close();
}

void SaveTestWindow::ShowView() {
  const SaveTestView& view = flow_.View();
  showing_ = true;
  setWindowTitle(ToQ(view.Caption));
  nameHeading_->setText(ToQ(view.NameHeading));
  folderHeading_->setText(ToQ(view.FolderHeading));
  QPalette palette = folderHeading_->palette();
  palette.setColor(QPalette::WindowText, view.FolderHeadingRed
                                             ? QColor(128, 0, 0)
                                             : this->palette().color(QPalette::WindowText));
  folderHeading_->setPalette(palette);
  selectedFolder_->setText(ToQ(view.SelectedFolder));
  FillList(folders_, view.Folders, view.FolderIndex);
  FillList(tests_, view.Tests, view.TestIndex);
  if (FromQ(name_->text()) != view.Name) name_->setText(ToQ(view.Name));
  if (FromQ(description_->toPlainText()) != view.Description)
    description_->setPlainText(ToQ(view.Description));
  tipsFrame_->setTitle(ToQ(view.FrameCaption));
  // As on a button, "&&" in a caption stands for one ampersand.
  tips_->setText(MessageToQ(view.Tips).replace(QStringLiteral("&&"), QStringLiteral("&")));
  // The tip describes the window, so a screen reader reads it as the window
  // opens and as it changes, not only when the user goes looking for it.
  const QString caption = tipsFrame_->title().simplified();
  SetHeardDescription(
      *this, ((caption.isEmpty() ? QString() : caption + QStringLiteral(": ")) + tips_->text())
                 .simplified());
  for (int i = 0; i < kSaveTestButtons; ++i) {
    bool enabled = view.Enabled[static_cast<std::size_t>(i)];
    // The graphs' RPM picker fills its hook with the graphs.
    if (i == kSaveAndGraphButton && !SaveAndGraphHook()) enabled = false;
    buttons_[static_cast<std::size_t>(i)]->setEnabled(enabled);
  }
  showing_ = false;
}

void SaveTestWindow::Press(int index) {
  if (!buttons_[static_cast<std::size_t>(index)]->isEnabled()) return;
  const SaveTestStep step = flow_.Press(index);
  ShowView();
  switch (step) {
    case SaveTestStep::Close:
      close();
      break;
    case SaveTestStep::CloseAndGraph: {
      // The window goes once it is closed: the graphs get a copy of what it
      // worked on.
      const ResultsContext context = ctx_;
      close();
      if (SaveAndGraphHook()) SaveAndGraphHook()(context);
      break;
    }
    case SaveTestStep::OpenNameWindow:
      OpenNameWindow();
      break;
    case SaveTestStep::ShowHelp:
      awayInOwnWindow_ = true;
      OpenHelpWindow(ctx_.shell, ctx_.folder, kSaveTestHelpTopic, 0, this);
      break;
    case SaveTestStep::StayOpen:
      break;
  }
}

void SaveTestWindow::OpenNameWindow() {
  awayInOwnWindow_ = true;
  auto* window = new NewNameWindow(flow_.Choice(), ctx_.config, this);
  ShowInFront(*window);
  window->NameBox()->setFocus();
}

bool SaveTestWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool box = watched == name_ || watched == description_;
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == name_ || watched == description_->viewport())) {
    flow_.TextBoxClicked();
    ShowView();
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Escape is Cancel: it never saves.
    if (key->key() == Qt::Key_Escape) {
      Press(kCancelButton);
      return true;
    }
    if (box) {
      if (const int step = FocusStepOf(*key)) {
        focusNextPrevChild(step > 0);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SaveTestWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (!isActiveWindow()) {
    WhenActivationLost(this, [this] { Deactivated(); });
  } else {
    // Only once it has the activation back: a window of the program the
    // desktop activates for a moment as its own one goes is not one the
    // user turned to.
    BackAtWindow();
  }
}

void OpenSaveTestWindow(int saveDataMode, const ResultsContext& context) {
  // Asked for again in the same mode, the window comes to the front as the
  // user left it, with what they typed.
  if (OpenWindow() && OpenWindow()->isVisible() &&
      OpenWindow()->Flow().SaveDataMode() == saveDataMode &&
      OpenWindow()->Flow().WorksOn(context.shell)) {
    ShowOpenWindowAgain(*OpenWindow());
    return;
  }
  if (CloseKeptWindow(OpenWindow())) return;
  auto* window = new SaveTestWindow(context, saveDataMode, ProgramMainWindow());
  OpenWindow() = window;
  ShowInFront(*window);
  window->Activated();
  window->NameBox()->setFocus();
}

SaveTestWindow* SaveTestDataWindow() { return OpenWindow(); }

void CloseSaveTestWindow() { CloseKeptWindow(OpenWindow()); }

}  // namespace vm
