/*
 * Offers the data types that can be graphed singly, with three X axis options for cycle graphs,
 * and passes the choice on to the graph state. Activated refills the list from that state and lays
 * out what stands below it, so an open window can follow a change of the state. OK and a
 * double-click take the same path, which closes the window only if the choice is accepted; a lost
 * activation counts as Cancel.
 */
#include "graphs/single_picker_window.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "filelib/window_activation.h"
#include "graphs/graph_dialog.h"
#include "graphs/single_picker.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {
namespace {

constexpr int kListTop = 660;
constexpr int kWidth = 4560;

// One pointer shared by all calls, which lets the opener find a window that is still open. It
// turns null by itself when the window is deleted on closing.
QPointer<SinglePickerWindow>& Window() {
  static QPointer<SinglePickerWindow> window;
  return window;
}

}  // namespace

SinglePickerWindow::SinglePickerWindow(const ResultsContext& context, GraphState& graphs,
                                       QWidget* parent)
    : QDialog(parent), ctx_(context), graphs_(graphs) {
  setObjectName(QStringLiteral("frmPickSingle"));
  setWindowTitle(QStringLiteral("Single Data Graph"));
  setAttribute(Qt::WA_DeleteOnClose);
  // A fixed dialog frame without control box, minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  tip_ = new QLabel(QStringLiteral("Tip:  Click on type of data to graph, then OK (or just double "
                                   "click on data type)"),
                    this);
  tip_->setObjectName(QStringLiteral("Label1"));
  tip_->setWordWrap(true);
  tip_->setGeometry(TwipsRect(120, 60, kWidth - 240, 540));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  // A screen reader names the list by what it holds.
  list_->setAccessibleName(QStringLiteral("Data Types"));
  // The position in this array is the X axis number used with the graph state: 0 for crank
  // degrees, 1 for cylinder volume, 2 for time.
  const std::array<const char*, 3> captions = {"X Axis - Crank Deg", "X Axis - Cyl. Vol.",
                                               "X Axis - Time, sec"};
  for (int i = 0; i < 3; ++i) {
    auto* option =
        new QRadioButton(QString::fromLatin1(captions[static_cast<std::size_t>(i)]), this);
    option->setObjectName(QStringLiteral("Option3D1_%1").arg(i));
    options_[static_cast<std::size_t>(i)] = option;
  }
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Command1_0"));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("Command1_1"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &SinglePickerWindow::AcceptSingleDataType);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &SinglePickerWindow::AcceptSingleDataType);
  // Laid out and sized before it is first shown: a window manager places and
  // frames a window at the size it is mapped with and may keep that size.
  Activated();
}

void SinglePickerWindow::Activated() {
  const GraphState& state = graphs_;
  const SinglePickerList picker = SinglePickerEntries(state, ctx_.names);
  // Rebuilt from nothing each time, as both the entries and the rows that may be chosen depend on
  // the graph state.
  list_->clear();
  for (std::size_t i = 0; i < picker.entries.size(); ++i) {
    auto* item = new QListWidgetItem(ToQ(picker.entries[i]), list_);
    // The empty last RPM entry keeps its place but can not be chosen.
    if (!SinglePickable(state, static_cast<int>(i))) item->setFlags(Qt::NoItemFlags);
  }
  list_->setCurrentRow(picker.selected);
  list_->setGeometry(TwipsRect(120, kListTop, kWidth - 240, picker.listHeightTwips));
  // y runs down the window in twips. With a list height of 2400 it starts at 660 + 2400 + 120 =
  // 3180; for a cycle graph the options stand at 3180, 3480 and 3780, the buttons at 4140, and the
  // window is 4680 high.
  int y = kListTop + picker.listHeightTwips + 120;
  for (int i = 0; i < 3; ++i) {
    QRadioButton* option = options_[static_cast<std::size_t>(i)];
    option->setVisible(picker.cycle);
    option->setEnabled(picker.cycle);
    option->setChecked(picker.cycle && i == picker.xAxis);
    option->setGeometry(TwipsRect(240, y + 300 * i, kWidth - 480, 285));
  }
  // Hidden options take no room: in the same example without a cycle graph the buttons move up to
  // 3180 and the height is 3720.
  if (picker.cycle) y += 3 * 300 + 60;
  ok_->setGeometry(TwipsRect(240, y, 1800, 420));
  cancel_->setGeometry(TwipsRect(kWidth - 240 - 1800, y, 1800, 420));
  // The size is fixed anew at each run because the list height and the options can change it.
  setFixedSize(TwipsRect(0, 0, kWidth, y + 420 + 120).size());
}

void SinglePickerWindow::AcceptSingleDataType() {
  // Stays -1 when no option is checked.
  int xAxis = -1;
  for (int i = 0; i < 3; ++i)
    if (options_[static_cast<std::size_t>(i)]->isChecked()) xAxis = i;
  // The vm:: prefix is needed, since the bare name would find this member function instead of the
  // free one. The current row is -1 when the list has none, and a false result leaves the window
  // open.
  if (!vm::AcceptSingleDataType(graphs_, list_->currentRow(), xAxis)) return;
  accept();
}

void SinglePickerWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow())
    WhenActivationLost(this, [this] { reject(); });
}

SinglePickerWindow* OpenSinglePicker(const ResultsContext& context, GraphState& graphs,
                                     QWidget* opener, std::function<void()> onClosed) {
  SinglePickerWindow* window =
      OpenGraphDialog(Window(), context, graphs, opener, std::move(onClosed));
  // A window opened earlier may still show the list of an older graph state, so it is filled
  // again; for one just built this only repeats the constructor's last step.
  window->Activated();
  return window;
}

}  // namespace vm
