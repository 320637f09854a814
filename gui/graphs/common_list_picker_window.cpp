/*
 * Offers the common list in one of two modes fixed at construction: several tests to overlay, or
 * one to retrieve. Both list widgets exist, but only the one for the mode is shown, and List()
 * returns it for filling. Accept then either stores the overlay choice in the graph state and runs
 * the callback, or retrieves the chosen entry. Each path closes the window first and works on from
 * local copies. OpenCommonListPicker decides whether an open picker is reused or replaced.
 */
#include "graphs/common_list_picker_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "graphs/common_list_file.h"
#include "graphs/graph_state.h"
#include "graphs/pick_lists.h"
#include "graphs/test_browser.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/window_services.h"

namespace vm {

namespace {

// The one picker of the program, while it is open.
QPointer<CommonListPickerWindow>& OpenPicker() {
  // A QPointer becomes null when its window is destroyed, so a picker that deleted itself on
  // closing leaves no dangling pointer here.
  static QPointer<CommonListPickerWindow> window;
  return window;
}

}  // namespace

CommonListPickerWindow::CommonListPickerWindow(const ResultsContext& context, GraphState& graphs,
                                               bool overlay, std::function<void()> overlaid,
                                               QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      ctx_(context),
      graphs_(graphs),
      overlay_(overlay),
      overlaid_(std::move(overlaid)) {
  setObjectName(QStringLiteral("frmComList"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The tip below the buttons is in view only while overlaying.
  setFixedSize(TwipsRect(0, 0, 4065, overlay ? 5310 : 4245).size());
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list2_ = new QListWidget(this);
  list2_->setObjectName(QStringLiteral("List2"));
  // A screen reader names the lists by what they hold.
  for (QListWidget* list : {list1_, list2_})
    list->setAccessibleName(QStringLiteral("List of Commonly Used Tests"));
  // list1_ keeps the default single selection, since a retrieval takes one test.
  list2_->setSelectionMode(QAbstractItemView::MultiSelection);
  // The two lists share one rectangle; the setVisible calls below must leave just one of them
  // showing.
  for (QListWidget* list : {list1_, list2_}) list->setGeometry(TwipsRect(120, 120, 3825, 3120));
  count_ = PickLabel(this, "Label1", QString(), 120, 3300, 3825, 255);
  QPushButton* ok = PickButton(this, "Command1_0", QStringLiteral("OK"), 120, 3720, 1005, 375);
  QPushButton* cancel =
      PickButton(this, "Command1_1", QStringLiteral("Cancel"), 1200, 3720, 1005, 375);
  currentOnly_ =
      PickButton(this, "Command1_2", QStringLiteral("Graph Current Only"), 2280, 3720, 1665, 375);
  QLabel* tip = PickLabel(
      this, "Label2",
      QStringLiteral("Tip:  Click on 'OK' to include tests highlighted in this list in the "
                     "graph.  Click on 'Graph Current Only'  to graph the current test and "
                     "NOT tests in this list."),
      120, 4200, 3825, 1005);
  tip->setVisible(overlay);
  list1_->setVisible(!overlay);
  list2_->setVisible(overlay);
  count_->setVisible(overlay);
  currentOnly_->setVisible(overlay);
  // The state is read once, at construction; a result loaded while the picker is open does not
  // enable the button.
  currentOnly_->setEnabled(overlay && ctx_.shell.ResultsState != 0);
  connect(ok, &QPushButton::clicked, this, &CommonListPickerWindow::Accept);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  connect(currentOnly_, &QPushButton::clicked, this, [this] {
    graphs_.ComparisonFlag = 0;
    // The callback is copied because closing schedules the window's destruction, and the member
    // would go with it.
    auto overlaid = overlaid_;
    close();
    if (overlaid) overlaid();
  });
  // Only the retrieval list accepts on a double click; in the overlay list, clicks toggle rows.
  connect(list1_, &QListWidget::itemDoubleClicked, this, &CommonListPickerWindow::Accept);
  connect(list2_, &QListWidget::itemSelectionChanged, this,
          [this] { count_->setText(ToQ(SelectedTestsCaption(PickListCount(list2_)))); });
  Fill();
}

QListWidget* CommonListPickerWindow::List() const { return overlay_ ? list2_ : list1_; }

void CommonListPickerWindow::Fill() {
  const CommonListFill fill =
      UpdateCommonList(overlay_ ? kCommonListOverlay : kCommonListRetrieve, ctx_.folder);
  FillPickList(List(), fill.items, fill.selected);
  setWindowTitle(ToQ(fill.listCaption));
  // Set after the list is filled, so this caption replaces anything the selection handler wrote
  // during filling.
  count_->setText(ToQ(fill.countCaption));
}

void CommonListPickerWindow::Accept() {
  if (overlay_) {
    // The graph state is updated before the callback runs, because the graph window draws from it.
    // An empty selection is passed on as well, unlike in the retrieval below.
    ApplyOverlayChoice(graphs_, ctx_.folder, PickListItems(list2_), PickListSelections(list2_));
    auto overlaid = overlaid_;
    close();
    if (overlaid) overlaid();
    return;
  }
  const int row = PickListFirst(list1_);
  // A negative row means nothing is selected; the message appears and the picker stays open for
  // another try.
  if (row < 0) return ShowMessage(kChooseTestName);
  // The window is gone once the retrieval has run the event loop: nothing
  // of it is used after the close.
  const std::string entry = FromQ(list1_->item(row)->text());
  const ResultsContext ctx = ctx_;
  close();
  RetrieveCommonEntry(ctx, entry);
}

void CommonListPickerWindow::keyPressEvent(QKeyEvent* event) {
  // Escape leaves the graph state as it was and does not run the callback.
  if (event->key() == Qt::Key_Escape) return (void)close();
  QWidget::keyPressEvent(event);
}

CommonListPickerWindow* OpenCommonListPicker(const ResultsContext& context, GraphState& graphs,
                                             bool overlay, QWidget* opener,
                                             std::function<void()> overlaid) {
  // Asked for again for the same choice, the picker comes to the front as
  // the user left it. For the other choice (overlaying from the graph,
  // retrieving from the results) it opens anew in its place.
  if (QPointer<CommonListPickerWindow>& open = OpenPicker(); open && open->isVisible()) {
    if (open->Overlays() == overlay) {
      ShowOpenWindowAgain(*open);
      // This call's context and callback go unused: the open window keeps those it was built with.
      return open;
    }
  }
  // When this returns true, no new picker is built and the caller gets the existing one.
  if (CloseKeptWindow(OpenPicker())) return OpenPicker();
  auto* window = new CommonListPickerWindow(context, graphs, overlay, std::move(overlaid), opener);
  OpenPicker() = window;
  ShowInFront(*window);
  return window;
}

}  // namespace vm
