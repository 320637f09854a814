// The graph scales window laid out in twips; see graph_scales_window.h.
#include "graphs/graph_scales_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "filelib/window_activation.h"
#include "platform/entry_keys.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "settings/config_data.h"

namespace vm {

namespace {

// The design, twips: four frames side by side, OK and the options below.
constexpr int kFrameWidth = 2400;
constexpr int kFrameHeight = 2360;
constexpr int kFrameStep = 2500;
// With four frames this comes to 10120: a margin of 120, then 2400 of frame and 100 of gap four
// times over.
constexpr int kWidth = 120 + kScaleFrameCount * kFrameStep;
constexpr int kHeight = 3600;

// The window deletes itself on closing, and the QPointer then turns null by itself, so no dangling
// pointer is handed out.
QPointer<GraphScalesWindow>& OpenWindow() {
  static QPointer<GraphScalesWindow> window;
  return window;
}

// "Text1" with index 5 gives "Text1_5".
QString Indexed(const char* name, int index) {
  return QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index);
}

}  // namespace

GraphScalesWindow::GraphScalesWindow(GraphState& state, ConfigData& config,
                                     const std::filesystem::path& folder,
                                     std::function<void()> applied, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      state_(state),
      config_(config),
      folder_(folder),
      applied_(std::move(applied)) {
  setObjectName(QStringLiteral("grphscal"));
  setWindowTitle(QStringLiteral("Graph Scales"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The box is looked up in boxes_ when it is left, not now: boxes_ is filled further down. Its
  // place there is the index LeaveBox needs, and a box not found gets no verdict.
  specBoxes_ = new SpecBoxes(this, [this](QLineEdit& box, const QString& text,
                                          const QString& entered) -> std::optional<SpecBoxVerdict> {
    const auto at = std::find(boxes_.begin(), boxes_.end(), &box);
    if (at == boxes_.end()) return std::nullopt;
    return LeaveBox(static_cast<int>(at - boxes_.begin()), text, entered);
  });
  // A number too large to hold is told by the box's range, as any beyond it.
  specBoxes_->RuleLimitsTooLargeNumbers();
  // A number typed with a comma is advised only as a scale the range takes.
  specBoxes_->HeldTo([this](const QLineEdit& box) -> std::optional<SpecLimits> {
    const auto at = std::find(boxes_.begin(), boxes_.end(), &box);
    if (at == boxes_.end()) return std::nullopt;
    const ScaleBoxSpec& spec = ScaleBox(static_cast<int>(at - boxes_.begin()));
    // The highest value goes first here, the lowest second.
    return SpecLimits{static_cast<float>(spec.highest), static_cast<float>(spec.lowest), false};
  });
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* menu = new QMenuBar(this);
  // Keeps the menu inside this window on macOS too, where Qt would otherwise move it to the
  // screen's menu bar.
  menu->setNativeMenuBar(false);
  outer->setMenuBar(menu);
  const char* const names[3] = {"mnuOpen", "mnuSave", "mnuDelete"};
  const char* const captions[3] = {"&Open Saved Settings      ", "&Save Current Settings      ",
                                   "&Delete Saved Settings"};
  for (int i = 0; i < 3; ++i) {
    actions_[static_cast<std::size_t>(i)] = menu->addAction(QString::fromLatin1(captions[i]));
    actions_[static_cast<std::size_t>(i)]->setObjectName(QString::fromLatin1(names[i]));
  }
  connect(actions_[0], &QAction::triggered, this, [this] { ShowSavedList(false); });
  connect(actions_[1], &QAction::triggered, this, &GraphScalesWindow::SaveCurrentSet);
  connect(actions_[2], &QAction::triggered, this, [this] { ShowSavedList(true); });

  auto* page = new QWidget(this);
  outer->addWidget(page);
  auto* layout = new TwipsLayout(page, QSize(kWidth, kHeight));
  page->setMinimumSize(TwipsX(kWidth), TwipsY(kHeight));
  // Read once, so the window stays with this frame for as long as it is open. It must be set
  // before ShowScaleFrames, and the saved sets listed, read, deleted and saved are those of this
  // frame.
  frame_ = ScaleFrameOf(state_);
  const ScaleTexts texts = OpenScaleBoxes(config_.GraphScales);
  for (int f = 0; f < kScaleFrameCount; ++f) {
    const int left = 120 + f * kFrameStep;
    auto* frame = new QGroupBox(QString::fromLatin1(ScaleFrameCaption(f)), page);
    frame->setObjectName(Indexed("Frame3D3", f));
    // The filter lets a press on a frame put the saved list away.
    frame->installEventFilter(this);
    layout->Place(frame, QRect(left, 120, kFrameWidth, kFrameHeight));
    frames_[static_cast<std::size_t>(f)] = frame;
    for (int row = 0; row < 4; ++row) {
      // Boxes are numbered through all the frames, four to each: row 1 of frame 2 is box 9.
      // ShowScaleFrames, PickSavedSet and SaveCurrentSet count on this numbering.
      const int k = 4 * f + row;
      // The last row starts at 1920 and its box ends at 2250, inside the frame's bottom edge at
      // 2480.
      const int top = 480 + row * 480;
      // Captions and boxes are children of the page, not of the frame. Being made after their
      // frame, they lie above it.
      auto* caption = new QLabel(QString::fromLatin1(ScaleBox(k).caption), page);
      caption->setObjectName(Indexed("Panel3D1", k));
      caption->setWordWrap(true);
      layout->Place(caption, QRect(left + 120, top - 60, 1340, 440));
      auto* box = new QLineEdit(ToQ(texts[static_cast<std::size_t>(k)]), page);
      box->setObjectName(Indexed("Text1", k));
      caption->setBuddy(box);
      // Three frames have a "Max Y Data": a screen reader names the box by
      // its caption and the graph its frame scales.
      box->setAccessibleName(QStringLiteral("%1, %2").arg(caption->text(), frame->title()));
      // The filter takes the keys that step from box to box before the box sees them.
      box->installEventFilter(this);
      specBoxes_->Add(box);
      layout->Place(box, QRect(left + 1500, top, 800, 330));
      captions_[static_cast<std::size_t>(k)] = caption;
      boxes_[static_cast<std::size_t>(k)] = box;
    }
  }
  ok_ =
      AddTwipsButton(page, layout, "Command1_0", QStringLiteral("OK"), QRect(120, 2700, 1400, 440));
  connect(ok_, &QPushButton::clicked, this, &GraphScalesWindow::Validate);
  // Escape closes the window as its closing does: the boxes are kept for
  // the next time, a box still being typed in checked first, and the graph
  // keeps the scales it has.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  const char* const optionCaptions[2] = {"AutoScaling ON (computer picks scales)",
                                         "AutoScaling OFF (use specs given above)"};
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(optionCaptions[i]), page);
    option->setObjectName(Indexed("Option3D1", i));
    layout->Place(option, QRect(1700, 2620 + i * 400, 5000, 360));
    options_[static_cast<std::size_t>(i)] = option;
    // `clicked` comes from the user's click and not from setChecked, so the setChecked in
    // ShowScaleFrames does not lead back here. The mode changes at once, without waiting for OK:
    // the first option sets GraphViewMode to 1, the second to 0.
    connect(option, &QRadioButton::clicked, this, [this, i] {
      HideSavedList();
      state_.GraphViewMode = i == 0 ? 1 : 0;
      ShowScaleFrames();
    });
  }
  list_ = new QListWidget(page);
  list_->setObjectName(QStringLiteral("File1"));
  // A screen reader names the list by what it holds.
  list_->setAccessibleName(QStringLiteral("Saved Scale Settings"));
  // The list covers exactly the place of the first frame, whichever frame is being edited.
  layout->Place(list_, QRect(120, 120, kFrameWidth, kFrameHeight));
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { PickSavedSet(item->text()); });
  // Lies where OK lies and reaches over the options' left part, so HideSavedList and ShowSavedList
  // show either this button or OK with the options.
  closeList_ = AddTwipsButton(page, layout, "Command2", QStringLiteral("Close Saved List"),
                              QRect(120, 2700, 4000, 440));
  connect(closeList_, &QPushButton::clicked, this, &GraphScalesWindow::HideSavedList);
  // Both calls use the list, the buttons, the options and the boxes without a null check, so they
  // come after all of these are made.
  HideSavedList();
  ShowScaleFrames();
}

// Finds a menu action by its object name, such as "mnuSave"; null if none has that name.
QAction* GraphScalesWindow::Action(const char* name) const {
  for (QAction* action : actions_)
    if (action->objectName() == QLatin1String(name)) return action;
  return nullptr;
}

ScaleTexts GraphScalesWindow::Texts() const {
  ScaleTexts texts;
  for (int k = 0; k < kScaleBoxCount; ++k)
    texts[static_cast<std::size_t>(k)] = FromQ(boxes_[static_cast<std::size_t>(k)]->text());
  return texts;
}

// Brings the options and boxes in line with the mode. Boxes open only while autoscaling is off,
// and then only the four of frame_: for frame 2 these are boxes 8 to 11, as 8 / 4 and 11 / 4 both
// give 2.
void GraphScalesWindow::ShowScaleFrames() {
  const bool fixed = state_.GraphViewMode == 0;
  // Radio buttons with the same parent exclude each other, so checking one clears the other.
  options_[fixed ? 1 : 0]->setChecked(true);
  for (int k = 0; k < kScaleBoxCount; ++k) {
    const bool open = fixed && k / 4 == frame_;
    boxes_[static_cast<std::size_t>(k)]->setEnabled(open);
    captions_[static_cast<std::size_t>(k)]->setEnabled(open);
  }
}

// Leaves deleting_ as it is, since ShowSavedList sets it afresh each time the list opens.
void GraphScalesWindow::HideSavedList() {
  list_->hide();
  closeList_->hide();
  ok_->show();
  for (QRadioButton* option : options_) option->show();
}

// Opening and deleting share one list. deleting_ remembers which was asked for until PickSavedSet
// acts on the click. The names are read from the folder each time, so sets saved or deleted since
// then are up to date.
void GraphScalesWindow::ShowSavedList(bool deleting) {
  deleting_ = deleting;
  list_->clear();
  for (const std::string& name : ListScaleSets(frame_, folder_)) list_->addItem(ToQ(name));
  list_->show();
  list_->raise();
  // The list's own button takes the place of OK and the options meanwhile.
  ok_->hide();
  for (QRadioButton* option : options_) option->hide();
  closeList_->show();
}

void GraphScalesWindow::PickSavedSet(const QString& name) {
  const std::string chosen = FromQ(name);
  // If the user declines, the list stays open in the same mode for another choice.
  if (!ConfirmScaleSet(chosen, deleting_)) return;
  if (deleting_) {
    DeleteScaleSet(frame_, chosen, folder_);
  } else {
    const auto set = ReadScaleSet(frame_, chosen, folder_);
    // A set that can't be read leaves the boxes as they were and the list open.
    if (!set) return ShowMessage(CorruptScaleSetMessage(chosen), "");
    // Only the boxes of the window's own frame are filled, for frame 2 boxes 8 to 11. The graph
    // itself takes the scales over with OK.
    for (int i = 0; i < 4; ++i)
      boxes_[static_cast<std::size_t>(4 * frame_ + i)]->setText(
          ToQ((*set)[static_cast<std::size_t>(i)]));
  }
  deleting_ = false;
  HideSavedList();
}

// Takes the four texts of the window's own frame as the boxes show them. The list is put away only
// when SaveScaleSetAsked returns true.
void GraphScalesWindow::SaveCurrentSet() {
  const ScaleTexts texts = Texts();
  ScaleSet set;
  for (int i = 0; i < 4; ++i)
    set[static_cast<std::size_t>(i)] = texts[static_cast<std::size_t>(4 * frame_ + i)];
  if (SaveScaleSetAsked(frame_, set, folder_)) HideSavedList();
}

void GraphScalesWindow::Validate() {
  HideSavedList();
  // The box still being typed in is checked first, as this can change its text; the texts read
  // below must be those after the check.
  specBoxes_->LeaveFocused();
  const ScaleTexts texts = Texts();
  // The limits are checked only while autoscaling is off. A problem is told and the window stays
  // open, with nothing yet applied.
  if (state_.GraphViewMode == 0) {
    const std::string problem = ScaleFrameProblem(frame_, texts);
    if (!problem.empty()) return ShowMessage(problem, "");
  }
  ApplyScaleBoxes(state_, frame_, texts);
  // Closing runs closeEvent, so the boxes are in config_ before `applied` is called.
  // WA_DeleteOnClose deletes the window later, from the event loop, which is why applied_ can
  // still be used on the next line.
  close();
  if (applied_) applied_();
}

// CheckScaleEntry gets the text the box is left with and the one in `entered`, and gives back the
// text the box is to hold. An empty warning means there is nothing to tell, and the verdict then
// carries no message.
SpecBoxVerdict GraphScalesWindow::LeaveBox(int index, const QString& text,
                                           const QString& entered) {
  const ScaleEntry entry = CheckScaleEntry(index, FromQ(text), FromQ(entered));
  SpecBoxVerdict verdict{ToQ(entry.text), std::nullopt, {}};
  if (!entry.warning.empty())
    verdict.warning = Message{entry.warning, "Warning", Icon::Exclamation, Buttons::OK};
  return verdict;
}

bool GraphScalesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      std::find(boxes_.begin(), boxes_.end(), watched) != boxes_.end()) {
    // A step of 0 means the key moves no focus and goes on to the box. Otherwise its sign gives
    // the direction, and returning true keeps the key from the box.
    if (const int step = FocusStepOf(*static_cast<QKeyEvent*>(event))) {
      focusNextPrevChild(step > 0);
      return true;
    }
  }
  // The press is only noticed, not taken: the frame still gets it.
  if (event->type() == QEvent::MouseButtonPress &&
      std::find(frames_.begin(), frames_.end(), watched) != frames_.end())
    HideSavedList();
  return QWidget::eventFilter(watched, event);
}

void GraphScalesWindow::mousePressEvent(QMouseEvent* event) {
  HideSavedList();
  QWidget::mousePressEvent(event);
}

// OK, Escape and the loss of activation all end here through close(), as does opening the window
// again while it is open.
void GraphScalesWindow::closeEvent(QCloseEvent* event) {
  // What the boxes show is remembered, however the window closes, a box
  // still being typed in once checked.
  specBoxes_->LeaveFocused();
  StoreScaleBoxes(Texts(), config_.GraphScales);
  event->accept();
}

void GraphScalesWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends this event both when the window becomes active and when it stops being so; only the
  // second matters here.
  if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
  WhenActivationLost(this, [this] { close(); });
}

// The order matters. Closing the earlier window writes its boxes into `config`; only then may the
// shown axes replace the limits of the current frame, and last the new window reads its boxes from
// there. Taking the screen's scales first would let the closing window write over them.
GraphScalesWindow* OpenGraphScalesWindow(GraphState& graphs, ConfigData& config,
                                         const std::filesystem::path& folder, QWidget* owner,
                                         std::function<void()> applied, const AxisPlan* shown) {
  if (OpenWindow()) OpenWindow()->close();
  if (shown) TakeScreenScales(config.GraphScales, ScaleFrameOf(graphs), shown->x, shown->value);
  auto* window = new GraphScalesWindow(graphs, config, folder, std::move(applied),
                                       owner ? owner->window() : ProgramMainWindow());
  // The earlier window may still be waiting for its deletion. As the pointer now follows the new
  // one, that deletion does not clear it.
  OpenWindow() = window;
  ShowInFront(*window);
  return window;
}

// Null before the first opening and again once a closed window has been deleted.
GraphScalesWindow* LoadedGraphScalesWindow() { return OpenWindow(); }

}  // namespace vm
