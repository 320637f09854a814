/*
 * Reads the common list once, when the window is built, and deletes whichever rows are highlighted
 * on acceptance. The rows are therefore a snapshot: a later change to the file does not show here.
 * Accept, Cancel and Escape all end in close(), so closeEvent is the one place that tells the
 * opener. Deletion has to come before that close, because the opener's callback may read the list
 * again.
 */
#include "graphs/common_list_delete_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "graphs/common_list_file.h"
#include "graphs/pick_lists.h"
#include "graphs/test_browser.h"
#include "help/help_screens.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {

CommonListDeleteWindow::CommonListDeleteWindow(ShellState& shell,
                                               const std::filesystem::path& folder,
                                               std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      shell_(shell),
      folder_(folder),
      closed_(std::move(closed)) {
  setObjectName(QStringLiteral("frmDelFile"));
  // Closing also destroys the window, so a pointer from OpenCommonListDeleteWindow must not be
  // used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Delete File from Common List"));
  setFixedSize(TwipsRect(0, 0, 3750, 3915).size());
  QLabel* tip = PickLabel(this, "Panel3D1",
                          QStringLiteral("Tip:  Click on 1 or several tests in the list of "
                                         "commonly used tests below to highlight them.  Then "
                                         "click on OK/Delete to delete them."),
                          60, 60, 3630, 660);
  tip->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QLabel* listed = PickLabel(this, "Label1", QString(), 120, 780, 3510, 255);
  selected_ = PickLabel(this, "Label2", QString(), 120, 1050, 3510, 255);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  // A screen reader names the list by what it holds.
  list_->setAccessibleName(QStringLiteral("List of Commonly Used Tests"));
  // In this mode a plain click toggles one row and leaves the others alone, as the tip describes.
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  list_->setGeometry(TwipsRect(120, 1350, 3510, 1920));
  QPushButton* ok =
      PickButton(this, "Command1_0", QStringLiteral("OK/Delete "), 120, 3420, 1110, 375);
  QPushButton* help = PickButton(this, "Command1_1", QStringLiteral("Help"), 1320, 3420, 1110, 375);
  QPushButton* cancel =
      PickButton(this, "Command1_2", QStringLiteral("Cancel"), 2520, 3420, 1110, 375);
  std::vector<std::string> entries;
  // With three records, the last lacking its mark, the list gets three rows and the caption is
  // given 2.
  int records = 0;
  for (const CommonRecord& record : ReadCommonListRecords(folder_)) {
    entries.push_back(record.entry);
    // An entry the file ends after, without its mark, is listed but not counted.
    if (record.mark) ++records;
  }
  FillPickList(list_, entries);
  listed->setText(ToQ(ListedTestsCaption(records)));
  // Set by hand because the selection signal is connected only below; from then on each change
  // rewrites it.
  selected_->setText(ToQ(DeletingCaption(0)));
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { selected_->setText(ToQ(DeletingCaption(PickListCount(list_)))); });
  connect(ok, &QPushButton::clicked, this, &CommonListDeleteWindow::Accept);
  connect(help, &QPushButton::clicked, this,
          [this] { OpenHelpWindow(shell_, folder_, 554, 0, this); });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

// With no row highlighted, the empty selection is still passed on and the window closes.
void CommonListDeleteWindow::Accept() {
  DeleteCommonEntries(PickListSelections(list_), folder_);
  close();
}

void CommonListDeleteWindow::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Escape by itself, unlike QDialog.
  if (event->key() == Qt::Key_Escape) return (void)close();
  QWidget::keyPressEvent(event);
}

void CommonListDeleteWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The callback leaves the member before it runs, so a second close event finds nothing to call.
  // A moved-from std::function has an unspecified value, hence the explicit nullptr.
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed();
}

CommonListDeleteWindow* OpenCommonListDeleteWindow(ShellState& shell,
                                                   const std::filesystem::path& folder,
                                                   QWidget* opener, std::function<void()> closed) {
  auto* window = new CommonListDeleteWindow(shell, folder, std::move(closed), opener);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace vm
