/*
 * Runs a modal search for one file name below a chosen drive. Seek puts the name into the caller's
 * string and the constructor builds the search from it. Search then advances the walk step by step
 * and lets waiting events run in between, so the Cancel/Halt and close handlers run nested inside
 * its loop. Finish and closeEvent set finished_, halt the walk and write the answer through the
 * same string, where empty means that nothing was chosen. Search checks finished_ after its loop,
 * so that an answer already given is not followed by a second ending.
 */
#include "prefs/file_seek_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include "platform/choice_list.h"
#include "platform/drive_paths.h"
#include "platform/guarded_modal.h"
#include "platform/handler_deletion_guard.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {

namespace {

QLabel* Label(const char* name, const QString& text, QWidget* parent, QRect where) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(where);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent, QRect where) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(where);
  // QDialog makes its push buttons auto-default, so Enter would press one of them; this turns that
  // off.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// `sought` is held by reference and written when the window ends, so the caller's string must
// outlive the window.
FileSeekWindow::FileSeekWindow(std::string& sought, std::vector<SeekDrive> drives, QWidget* parent)
    : QDialog(parent), sought_(sought), drives_(std::move(drives)), seek_(sought) {
  setObjectName(QStringLiteral("frmSeek"));
  setWindowTitle(QStringLiteral("File Seek"));
  setModal(true);
  const QString wanted = ToQ(seek_.WantedName());

  label2_ = Label("Label2", MessageToQ(SeekInstruction(seek_.WantedName())), this,
                  TwipsRect(120, 120, 4455, 480));
  drive1_ = new ChoiceList(this);
  drive1_->setObjectName(QStringLiteral("Drive1"));
  drive1_->setGeometry(TwipsRect(120, 660, 4455, 315));
  // No caption stands beside it: a screen reader names it by what it holds.
  drive1_->setAccessibleName(QStringLiteral("Drive to Search"));
  // Rows are added in the order of drives_, because Search uses the row number as an index into
  // it.
  for (const SeekDrive& drive : drives_) drive1_->addItem(QFile::decodeName(drive.label.c_str()));
  countLine_ = Label("Label1", QString(), this, TwipsRect(120, 1080, 4455, 255));
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  // A screen reader names the list by what it holds.
  list1_->setAccessibleName(QStringLiteral("Files Found"));
  list1_->setGeometry(TwipsRect(120, 1380, 4455, 1335));
  search_ = Button("Command1_0", "Search", this, TwipsRect(120, 2820, 1335, 375));
  cancel_ = Button("Command1_1", "Cancel/Halt", this, TwipsRect(1560, 2820, 1335, 375));
  use_ = Button("Command1_2", "Use This File", this, TwipsRect(3000, 2820, 1575, 375));
  Label("Label4", QStringLiteral("Folders Searched:"), this, TwipsRect(120, 3360, 1575, 255));
  label5_ = Label("Label5", QString(), this, TwipsRect(1800, 3360, 1335, 255));
  frame3D1_ = new QGroupBox(QStringLiteral("Options for File(s) Found"), this);
  frame3D1_->setObjectName(QStringLiteral("Frame3D1"));
  frame3D1_->setGeometry(TwipsRect(120, 3240, 4455, 900));
  Label("Label3", ToQ(SeekChooseInstruction(seek_.WantedName())), frame3D1_,
        TwipsRect(120, 270, 4215, 555));
  // Shown, it covers the folder count.
  frame3D1_->setAutoFillBackground(true);
  frame3D1_->raise();
  frame3D1_->hide();

  connect(search_, &QPushButton::clicked, this, [this] { Search(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelOrHalt(); });
  connect(use_, &QPushButton::clicked, this, [this] { UseRow(list1_->currentRow()); });
  connect(list1_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { UseRow(list1_->row(item)); });
  setFixedSize(TwipsX(4800 - 120), TwipsY(4300));
}

std::string FileSeekWindow::Seek(std::string& sought, const std::string& wantedName,
                                 QWidget* parent) {
  sought = wantedName;
  GuardedModal<FileSeekWindow> window(sought, SystemDrives(), parent);
  window.Exec();
  // A window that went with its owner chose nothing.
  if (!window.get()) sought.clear();
  return sought;
}

std::vector<SeekDrive> FileSeekWindow::SystemDrives() {
  std::vector<std::filesystem::path> mounts;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) {
      mounts.emplace_back(QFile::encodeName(volume.rootPath()).toStdString());
    }
  }
  return SeekDrives(HomeFolder(), mounts);
}

// The Cancel/Halt button is left out on purpose: it has to stay usable to stop the walk.
void FileSeekWindow::SetWalking(bool walking) {
  search_->setEnabled(!walking);
  use_->setEnabled(!walking);
  list1_->setEnabled(!walking);
  drive1_->setEnabled(!walking);
}

void FileSeekWindow::Search() {
  // Events run during the walk, so a call can arrive while one is under way; a nested walk must
  // not start.
  if (seek_.Searching() || finished_) return;
  const int chosen = drive1_->currentIndex();
  if (chosen < 0 || chosen >= static_cast<int>(drives_.size())) return;
  // Each search lists its own hits only.
  list1_->clear();
  countLine_->clear();
  label2_->setText(MessageToQ(SeekInstruction(seek_.WantedName())));
  std::string error;
  if (!seek_.Start(drives_[static_cast<std::size_t>(chosen)].root, &error)) {
    ShowMessage(error);
    return;
  }
  SetWalking(true);
  // Halt is called from handlers that run inside RunWaitingEvents, and the loop learns of it at
  // the next Step.
  while (seek_.Step()) {
    ShowProgress();
    RunWaitingEvents();
  }
  // The loop body is skipped when Step returns false, so what the last step found is shown here.
  ShowProgress();
  SetWalking(false);
  // Closed while walking: the answer is already given.
  if (!finished_) EndOfSearch();
}

void FileSeekWindow::ShowProgress() {
  label5_->setText(QString::number(seek_.FoldersSearched()));
  // Adds just the hits that have no row yet: with 3 rows and 5 hits it appends hits 3 and 4. This
  // relies on Search emptying the list before a walk.
  for (int row = list1_->count(); row < static_cast<int>(seek_.Hits().size()); ++row) {
    const std::string& hit = seek_.Hits()[static_cast<std::size_t>(row)];
    auto* item = new QListWidgetItem(QFile::decodeName(hit.c_str()), list1_);
    // The path's own bytes are kept beside the text shown, since decoding a name for display can
    // lose bytes that do not fit the encoding.
    item->setData(Qt::UserRole, QByteArray::fromStdString(hit));
  }
  countLine_->setText(ToQ(seek_.CountLine()));
}

void FileSeekWindow::EndOfSearch() {
  // A single hit closes the window with that path. The other two outcomes leave it open, to try
  // another drive or pick a row.
  switch (FileSeekOutcome(seek_)) {
    case SeekEnd::NotFound:
      ShowMessage(SeekNotFoundMessage(FromQ(drive1_->currentText())));
      break;
    case SeekEnd::OneHit:
      Finish(seek_.Hits().front());
      break;
    case SeekEnd::ChooseAmongHits:
      frame3D1_->show();
      break;
  }
}

void FileSeekWindow::CancelOrHalt() {
  if (!seek_.Searching()) {
    Finish("");
    return;
  }
  std::string title(19, ' ');
  title += "Halt ?";
  title.append(20, ' ');
  // The walk stands still while the question is up, as this runs inside Search's loop. A Yes
  // leaves the window open, and EndOfSearch then judges the hits found so far.
  if (Ask("Halt searching for file ?", title, Buttons::YesNo, Icon::None) == Answer::Yes) {
    seek_.Halt();
  }
}

void FileSeekWindow::UseRow(int row) {
  if (seek_.Searching()) return;
  // With no row chosen the index is -1 and item() gives null, so the window ends with an empty
  // answer, as Cancel does.
  QListWidgetItem* item = list1_->item(row);
  Finish(item ? item->data(Qt::UserRole).toByteArray().toStdString() : std::string());
}

void FileSeekWindow::Finish(const std::string& result) {
  // Set before the dialog is closed, so that a close event it brings does not clear the answer.
  finished_ = true;
  seek_.Halt();
  sought_ = result;
  if (result.empty()) {
    // The base version is named because this class's reject() calls Finish and would recurse.
    QDialog::reject();
  } else {
    accept();
  }
}

// Escape arrives here too, and ends a walk without the halt question.
void FileSeekWindow::reject() { Finish(""); }

void FileSeekWindow::closeEvent(QCloseEvent* event) {
  // The title bar's close box is Cancel, and stops a walk.
  if (!finished_) {
    finished_ = true;
    seek_.Halt();
    sought_.clear();
  }
  QDialog::closeEvent(event);
}

}  // namespace vm
