/*
 * Builds the cam editing window and keeps its numbers agreeing as they are typed, picked or
 * loaded. User actions arrive through list signals and the event filter, which lead to ListPicked
 * and BoxLeft; these copy the boxes into a CamBoxes, have the timing rules rework that copy and
 * show the result. ConvertTiming is the common end of these paths: it also decides which fields
 * show and refreshes the duration preview when durationStale_ is set. While AfterFill loads the
 * window, filling_ keeps the change handlers quiet. Exhaust items are the intake item numbers plus
 * Exhaust, so most code handles a lobe by adding that offset.
 */
#include "editors/cam_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/decimal_comma.h"
#include "editors/cam_duration_preview.h"
#include "editors/cam_editor_rules.h"
#include "editors/editor_frames.h"
#include "editors/editor_hooks.h"
#include "editors/editor_texts.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_kinds.h"
#include "engine/spec_switches.h"
#include "filelib/cam_file_error.h"
#include "platform/entry_keys.h"
#include "platform/held_messages.h"
#include "platform/number_forms.h"
#include "platform/option_names.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "settings/preferences.h"

namespace vm {

namespace {

using namespace cam_item;

// Shown once in a run of the program, however often a name is typed.
bool typedCamFileNoticeShown = false;

// Gives the captions in item order, so a caption's index has to equal its item number. The intake
// rows come first, then a run of empty strings, then the overall specs.
std::vector<QString> DesignCaptions() {
  std::vector<QString> captions = {QStringLiteral("Centerline, deg ATDC"),
                                   QStringLiteral("Duration @ .050\""),
                                   QStringLiteral("Opening @ .050\""),
                                   QStringLiteral("Closing @ .050\""),
                                   QStringLiteral("Max Lobe Lift, in"),
                                   QStringLiteral("Actual Valve Lash, in"),
                                   QStringLiteral("Designed Valve Lash, in"),
                                   QStringLiteral("Rocker Arm Ratio"),
                                   QStringLiteral("Profile Type"),
                                   QStringLiteral("Gross Valve Lift, in"),
                                   QStringLiteral("Duration @ .200\""),
                                   QStringLiteral("Use a Cam File"),
                                   QStringLiteral("Cam File Path\\Name")};
  // The exhaust lobe's rows are captioned by the intake's.
  captions.resize(Advance);
  // The resize above pads the list with empty strings, so this caption lands exactly at index
  // Advance. A caption added to the intake list only uses up padding and does not shift the three
  // that follow.
  captions.push_back(QStringLiteral("Total Cam Advance"));
  captions.push_back(QStringLiteral("Lobe Seperation"));
  captions.push_back(QStringLiteral("Lift for Rating Events"));
  return captions;
}

QGroupBox* Frame(const char* name, const QString& caption, QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

// Wide enough for its longest choice once the arrow and the frame are
// taken off, so no choice shows cut off.
void FitChoices(QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  // The 1000 pixel width is only a probe: the style is asked how much of it remains for text, and
  // the rest is what the arrow and frame take.
  option.rect = QRect(0, 0, 1000, combo->sizeHint().height());
  const int field =
      combo->style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
          .width();
  int widest = 0;
  for (int i = 0; i < combo->count(); ++i) {
    widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
  }
  // If the style leaves 970 of the 1000 pixels for text and the longest choice is 80 wide, the
  // minimum becomes 80 + 30 + 2 = 112.
  combo->setMinimumWidth(widest + 1000 - field + 2);
}

bool TypedCamFilesAllowed(const Preferences& prefs) {
  return prefs.Prefs[kPrefAllowTypedCamFile] == 1;
}

// Keys that may pass through a file box closed to typing, since they move the focus or are
// modifiers and enter no text. With Ctrl+V, Ctrl passes but the V that follows does not.
bool MovesOnly(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Shift ||
         key == Qt::Key_Control || key == Qt::Key_Alt;
}

}  // namespace

// Lays out the window and makes the connections, but works out no cam values; that waits for
// AfterFill. The base class has already made the captions, boxes and lists, which are only placed
// into frames here.
CamEditor::CamEditor(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, CamEditorSpec(), DesignCaptions(), parent) {
  // "4 Advance", "2 Retard": the advance is read with its word; the cam
  // files are named.
  for (int item : {Advance, CamFile, Exhaust + CamFile}) ReadsOwnText(item);
  // An item is edited either in a text box or in a list. The text box is tried first, so the grid
  // loop below needs no knowledge of which kind a row has.
  auto entry = [this](int item) -> QWidget* {
    if (QLineEdit* box = SpecData(item)) return box;
    return CmbSpecData(item);
  };
  QGroupBox* profile = Frame("Frame3D1", QStringLiteral(" Cam Profile "), this);
  auto* grid = new QGridLayout(profile);
  const char* heads[] = {"Intake Profile", "Exhaust Profile", "Duration @ .200\""};
  for (int i = 0; i < 5; ++i) {
    // Labels 3 and 4 start empty because UpdateDurationAt200 writes the preview of each lobe into
    // them.
    auto* label = new QLabel(i < 3 ? QString::fromLatin1(heads[i]) : QString(), profile);
    label->setObjectName(QStringLiteral("Label1_%1").arg(i));
    profileLabels_[static_cast<std::size_t>(i)] = label;
  }
  grid->addWidget(profileLabels_[0], 0, 1, Qt::AlignHCenter);
  grid->addWidget(profileLabels_[1], 0, 2, Qt::AlignHCenter);
  // Row 0 holds the headings, so each item sits one row below its own number, with the intake in
  // column 1 and the exhaust in column 2.
  for (int item = Centerline; item <= DwellOverNose; ++item) {
    grid->addWidget(SpecName(item), item + 1, 0);
    grid->addWidget(entry(item), item + 1, 1);
    grid->addWidget(entry(item + Exhaust), item + 1, 2);
  }
  // The last item row is DwellOverNose + 1, so this is the first free row beneath it. The check
  // box, file and button rows are counted from here.
  const int durationRow = DwellOverNose + 2;
  profileLabels_[2]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  profileLabels_[2]->setMargin(2);
  grid->addWidget(profileLabels_[2], durationRow, 0);
  for (int i : {3, 4}) {
    profileLabels_[static_cast<std::size_t>(i)]->setFrameStyle(QFrame::Box | QFrame::Plain);
    profileLabels_[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignCenter);
    grid->addWidget(profileLabels_[static_cast<std::size_t>(i)], durationRow, i - 2);
  }
  // Labels get no signal for a mouse press, so eventFilter watches these three to show the help on
  // the duration at .200.
  for (int i : {2, 3, 4}) profileLabels_[static_cast<std::size_t>(i)]->installEventFilter(this);
  grid->addWidget(SpecName(UseCamFile), durationRow + 1, 0);
  for (int k = 0; k < 2; ++k) {
    auto* check = new SwitchCheckBox(QStringLiteral("Yes"), profile);
    check->setObjectName(QStringLiteral("Check1_%1").arg(k));
    // Both read "Yes": a screen reader names each by its row and column.
    check->setAccessibleName(QStringLiteral("%1, %2").arg(SpecName(UseCamFile)->text(),
                                                          QString::fromLatin1(heads[k])));
    // The clicked signal comes from the user's action and not from setting the tick in code, so
    // AfterFill can set both boxes without starting a recalculation for each.
    connect(check, &QCheckBox::clicked, this, [this] { UpdateCamFileFields(); });
    check1_[static_cast<std::size_t>(k)] = check;
    grid->addWidget(check, durationRow + 1, k + 1);
  }
  grid->addWidget(SpecName(CamFile), durationRow + 2, 0);
  grid->addWidget(SpecData(CamFile), durationRow + 2, 1);
  grid->addWidget(SpecData(Exhaust + CamFile), durationRow + 2, 2);
  const char* buttons[] = {"Pick Intake", "Pick Exhaust", "See Specs for Dynamics"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QString::fromLatin1(buttons[i]), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(i + 5));
    button->setAutoDefault(false);
    frameButtons_[static_cast<std::size_t>(i)] = button;
  }
  for (int k = 0; k < 2; ++k) {
    grid->addWidget(frameButtons_[static_cast<std::size_t>(k)], durationRow + 3, k + 1);
    connect(frameButtons_[static_cast<std::size_t>(k)], &QPushButton::clicked, this,
            [this, k] { PickCamFileFor(k); });
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  // The exhaust lobe shares the intake's row captions; the check boxes
  // stand in for the boxes of their items.
  // Hidden beside its box, a row's own caption still names the box for a
  // screen reader.
  for (int item = Exhaust; item < Exhaust + Exhaust; ++item) {
    SpecName(item)->setParent(profile);
    SpecName(item)->hide();
  }
  SpecData(UseCamFile)->hide();
  SpecData(Exhaust + UseCamFile)->hide();
  for (int item = 0; item < Spec().specCount; ++item) {
    if (QComboBox* combo = CmbSpecData(item)) FitChoices(combo);
  }
  // Spare height goes below the rows, not between them.
  grid->setRowStretch(durationRow + 4, 1);

  QGroupBox* overall = Frame("Frame3D2", QStringLiteral(" Overall Cam Specs "), this);
  auto* overallGrid = new QGridLayout(overall);
  for (int item = Advance; item <= TimingReference; ++item) {
    AddSpecRow(overallGrid, item - Advance, item);
  }
  overallGrid->setColumnStretch(1, 1);

  QGroupBox* dynamics = Frame("Frame3D4", QStringLiteral("Calculate Valve Train Dynamics "), this);
  auto* dynamicsRow = new QHBoxLayout(dynamics);
  yes_ = new QRadioButton(QStringLiteral("Yes"), dynamics);
  yes_->setObjectName(QStringLiteral("Option3D6"));
  no_ = new QRadioButton(QStringLiteral("No"), dynamics);
  no_->setObjectName(QStringLiteral("Option3D5"));
  NameOptionsByFrame(*dynamics);
  frameButtons_[2]->setParent(dynamics);
  dynamicsRow->addWidget(yes_);
  dynamicsRow->addWidget(no_);
  dynamicsRow->addWidget(frameButtons_[2], 1);
  // The button needs both a Yes and a registered opener for the dynamics editor. A toggle made
  // while AfterFill runs still sets the button but does not mark the engine as changed.
  connect(yes_, &QRadioButton::toggled, this, [this](bool yes) {
    frameButtons_[2]->setEnabled(yes && SpecEditorOpeners().count("frmDynamics") > 0);
    if (!filling_) MarkChanged();
  });
  connect(frameButtons_[2], &QPushButton::clicked, this, [this] { OpenDynamics(); });

  for (int item = 0; item < Spec().specCount; ++item) {
    if (QLineEdit* box = SpecData(item)) {
      // Text set by code counts here too. When ShowBoxes rewrites a box during ConvertTiming, the
      // preview is stale by the time ConvertTiming checks the flag at its end.
      connect(box, &QLineEdit::textChanged, this, [this] {
        if (!filling_) durationStale_ = true;
      });
    }
  }
  // The activated signal fires for the user's choice and not for setCurrentIndex, so ListPicked
  // can align the other lobe's profile type without calling itself again.
  for (int item : {ProfileType, DwellOverNose, Exhaust + ProfileType, Exhaust + DwellOverNose,
                   TimingReference, Advance}) {
    connect(CmbSpecData(item), &QComboBox::activated, this, [this, item] { ListPicked(item); });
  }

  // Twice a second, an advance that has become empty gets back the text ListPicked kept. The kept
  // text is then cleared, so one pick is restored at most once by this timer.
  timer1_ = new QTimer(this);
  timer1_->setInterval(500);
  connect(timer1_, &QTimer::timeout, this, [this] {
    QComboBox* advance = CmbSpecData(Advance);
    if (advance->currentText().isEmpty() && !lastAdvanceText_.isEmpty()) {
      advance->setEditText(lastAdvanceText_);
      lastAdvanceText_.clear();
    }
  });
  timer1_->start();

  auto* right = new QVBoxLayout;
  right->addWidget(overall);
  right->addWidget(dynamics);
  right->addWidget(CommentsFrame(), 1);
  right->addWidget(HelpFrame(), 1);
  auto* body = new QHBoxLayout;
  body->addWidget(profile, 3);
  body->addLayout(right, 2);
  SetBody(body);
}

// Takes the numbers used in the buttons' object names: 6 gives frameButtons_[1], "Pick Exhaust".
// An index outside 5 to 7 gives null.
QPushButton* CamEditor::FrameButton(int index) const {
  return index >= 5 && index <= 7 ? frameButtons_[static_cast<std::size_t>(index - 5)] : nullptr;
}

// Reads hidden boxes as well as visible ones. Items without a text box stay empty, except the
// advance, which is taken from its combo's edit text.
CamBoxes CamEditor::ReadBoxes() const {
  CamBoxes boxes;
  for (int item = 0; item < static_cast<int>(boxes.size()); ++item) {
    if (QLineEdit* box = SpecData(item)) {
      boxes[static_cast<std::size_t>(item)] = FromQ(box->text());
    }
  }
  boxes[Advance] = FromQ(CmbSpecData(Advance)->currentText());
  return boxes;
}

// Writes reworked values back but touches only what differs, since every setText fires textChanged
// and makes the preview stale.
void CamEditor::ShowBoxes(const CamBoxes& boxes) {
  for (int item = 0; item < static_cast<int>(boxes.size()); ++item) {
    const std::string& text = boxes[static_cast<std::size_t>(item)];
    QLineEdit* box = SpecData(item);
    if (!box) continue;
    // A number the conversion leaves as it was keeps its text ("106.0" is
    // not rewritten as "106"): rewriting it would count as a change.
    const std::string shown = FromQ(box->text());
    // With "106.0" showing, a result of "106" leaves the box alone while "106.5" replaces it. If
    // either side is empty the numbers are not compared, so an empty result clears the box.
    const bool sameNumber =
        !shown.empty() && !text.empty() && LeadingNumber(shown) == LeadingNumber(text);
    if (shown != text && !sameNumber) box->setText(ToQ(text));
  }
  QComboBox* advance = CmbSpecData(Advance);
  if (advance->currentText() != ToQ(boxes[Advance])) {
    advance->setEditText(ToQ(boxes[Advance]));
    // Puts the cursor at the front so the start of the text, where the number stands, is what
    // shows in a narrow field.
    advance->lineEdit()->setCursorPosition(0);
  }
}

// The order matters: the switches are set first because the later steps read the ticks, then the
// timing is converted, and only then is the advance derived from the resulting boxes.
// UpdateCamFileFields comes last to settle visibility and the preview.
void CamEditor::AfterFill() {
  filling_ = true;
  for (int k = 0; k < 2; ++k) {
    ShowSpecSwitch(SectionStart[6] + k * Exhaust + UseCamFile, *check1_[static_cast<std::size_t>(k)]);
  }
  // A stored value that is neither yes nor no leaves the dynamics button disabled.
  const bool yes = ShowSpecSwitch(slot::CalcValveTrainDynamics, *yes_, *no_).value_or(false);
  frameButtons_[2]->setEnabled(yes && SpecEditorOpeners().count("frmDynamics") > 0);
  // What shows is worked out from the centerlines, durations and lifts,
  // whatever the stored points, valve lifts and advance say.
  durationStale_ = true;
  CamBoxes boxes = ReadBoxes();
  ConvertCamTiming(boxes, false);
  ShowBoxes(boxes);
  UpdateCamAdvance(true);
  UpdateCamFileFields();
  filling_ = false;
}

// Works in two directions: with `derive` the advance text follows from the other boxes, otherwise
// the advance text is applied to them. Both work on a copy, so a refused advance leaves the other
// boxes as they were.
void CamEditor::UpdateCamAdvance(bool derive) {
  CamBoxes boxes = ReadBoxes();
  if (derive) {
    DeriveCamAdvance(boxes);
  } else if (std::optional<Message> refusal = ApplyCamAdvance(boxes, DecimalCommaInUse())) {
    // The text goes back to camAdvanceBackup_, taken when the combo gained the focus or when a
    // choice was picked. The return below skips ShowBoxes, so nothing from the refused copy is
    // shown.
    QComboBox* advance = CmbSpecData(Advance);
    advance->setEditText(camAdvanceBackup_);
    // Shown from the event loop because this can run inside a focus change, where opening a
    // message would disturb the focus again. The window may be gone once the message is answered,
    // hence the guarded pointer.
    QTimer::singleShot(0, this, [this, message = *refusal] {
      const QPointer<CamEditor> self(this);
      CurrentPrompter().Show(message);
      if (self && isVisible()) CmbSpecData(Advance)->setFocus(Qt::OtherFocusReason);
    });
    return;
  }
  ShowBoxes(boxes);
  // The captions name the lift the events are measured at, so they follow the timing reference
  // list and the units. ListPicked therefore comes through here for every list, not just the
  // advance.
  const CamTimingCaptions captions =
      TimingCaptions(CmbSpecData(TimingReference)->currentIndex(), Context().prefs.MetricUnits());
  SpecName(Duration)->setText(ToQ(captions.duration));
  SpecName(OpenPoint)->setText(ToQ(captions.open));
  SpecName(ClosePoint)->setText(ToQ(captions.close));
}

// Converts both lobes at once and then sets what is visible. Callers pass true only after an
// opening or closing point was edited; otherwise those points are worked out again and a typed one
// would be lost.
void CamEditor::ConvertTiming(bool fromEvents) {
  CamBoxes boxes = ReadBoxes();
  ConvertCamTiming(boxes, fromEvents);
  ShowBoxes(boxes);
  const CamFieldsShown shown = CamFieldsFor({check1_[0]->Ticked(), check1_[1]->Ticked()},
                                            {CmbSpecData(ProfileType)->currentIndex(),
                                             CmbSpecData(Exhaust + ProfileType)->currentIndex()});
  for (std::size_t k = 0; k < 2; ++k) {
    const int b = static_cast<int>(k) * Exhaust;
    for (int item : {Duration, OpenPoint, ClosePoint, LobeLift, ValveLift}) {
      SpecData(b + item)->setVisible(shown.numbers[k]);
    }
    CmbSpecData(b + DwellOverNose)->setVisible(shown.numbers[k]);
    SpecData(b + ActualLash)->setVisible(shown.actualLash[k]);
    SpecData(b + DesignLash)->setVisible(shown.designLash[k]);
    SpecData(b + CamFile)->setVisible(shown.camFile[k]);
    frameButtons_[k]->setVisible(shown.camFile[k]);
  }
  // One caption serves both columns, so its visibility has a flag of its own rather than following
  // either lobe.
  for (int item : {Duration, OpenPoint, ClosePoint, LobeLift, ValveLift, DwellOverNose}) {
    SpecName(item)->setVisible(shown.numberCaptions);
  }
  SpecName(ActualLash)->setVisible(shown.actualLashCaption);
  SpecName(DesignLash)->setVisible(shown.designLashCaption);
  SpecName(CamFile)->setVisible(shown.camFileCaption);
  // Last, because ShowBoxes above may have just set the flag. When nothing has changed, the
  // preview and any cam file reading it involves are skipped.
  if (durationStale_) UpdateDurationAt200();
}

void CamEditor::UpdateCamFileFields() {
  // A tick changes which boxes count, so the durations are worked out anew.
  durationStale_ = true;
  ConvertTiming(false);
}

// Gathers the list choices, ticks and boxes into one request and shows the answer in labels 3 and
// 4. Only ConvertTiming calls it, once the boxes agree with each other.
void CamEditor::UpdateDurationAt200() {
  CamPreviewChoices choices;
  choices.profileType = {CmbSpecData(ProfileType)->currentIndex(),
                         CmbSpecData(Exhaust + ProfileType)->currentIndex()};
  choices.dwellIndex = {CmbSpecData(DwellOverNose)->currentIndex(),
                        CmbSpecData(Exhaust + DwellOverNose)->currentIndex()};
  choices.timingReference = CmbSpecData(TimingReference)->currentIndex();
  choices.useCamFile = {check1_[0]->Ticked(), check1_[1]->Ticked()};
  // Override cursors stack, so this must be matched by the restore below. The inner block ends the
  // message hold before the cursor is restored.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CamPreviewLabels labels;
  {
    // A cam file that can not be read is told once the step that asked
    // for the preview is over.
    const HeldMessages held(*this);
    labels = CamDurationPreview(ReadBoxes(), choices, Context().prefs, Context().folder);
  }
  QApplication::restoreOverrideCursor();
  profileLabels_[3]->setText(ToQ(labels.intake));
  profileLabels_[4]->setText(ToQ(labels.exhaust));
  // Cleared only after the labels are set; the next ConvertTiming then leaves the preview alone
  // until a box, tick or list changes.
  durationStale_ = false;
}

// Handles a choice made in a list: the other lobe's profile type is aligned first, because the
// conversion and the preview read both.
void CamEditor::ListPicked(int item) {
  QComboBox* combo = CmbSpecData(item);
  if (item == ProfileType || item == Exhaust + ProfileType) {
    QComboBox* other = CmbSpecData(item == ProfileType ? Exhaust + ProfileType : ProfileType);
    const int aligned = AlignedProfileType(combo->currentIndex(), other->currentIndex());
    if (aligned != other->currentIndex()) other->setCurrentIndex(aligned);
  }
  if (item == Advance) camAdvanceBackup_ = combo->currentText();
  UpdateCamAdvance(false);
  // Set by hand because only text boxes raise this flag through their signal, while a list choice
  // can change the preview without changing any box.
  durationStale_ = true;
  ConvertTiming(false);
  // Kept after the conversion, which may have rewritten the text, so that the timer and BoxLeft
  // restore what was finally shown.
  if (item == Advance) lastAdvanceText_ = combo->currentText();
}

// Runs when the focus leaves an item's box, called by eventFilter. Editing is thus settled once
// per visit to a box, not at every key.
void CamEditor::BoxLeft(int item) {
  if (item == Advance) {
    QComboBox* advance = CmbSpecData(Advance);
    if (advance->currentText().isEmpty()) advance->setEditText(lastAdvanceText_);
    UpdateCamAdvance(false);
    ConvertTiming(false);
    return;
  }
  // A typed valve lift is turned into a lobe lift before the conversion, since the conversion
  // works the valve lift out from the lobe's figures and would otherwise replace what was typed.
  // By the caption order, the box two items back is the rocker arm ratio, so these items must keep
  // their spacing.
  if (item == ValveLift || item == Exhaust + ValveLift) {
    SpecData(item - ValveLift + LobeLift)
        ->setText(ToQ(LobeLiftForValveLift(FromQ(SpecData(item)->text()),
                                           FromQ(SpecData(item - 2)->text()))));
  }
  // The remainder maps an exhaust item to its intake number: Exhaust + OpenPoint gives OpenPoint.
  // The test against Advance keeps the overall specs, whose remainders could match by chance, from
  // passing as opening or closing points.
  const int onLobe = item % Exhaust;
  ConvertTiming(item < Advance && (onLobe == OpenPoint || onLobe == ClosePoint));
}

bool CamEditor::KeepsComboText(int item, int) const { return item == Advance; }

// Writes the switches that have no box of their own on screen. A switch without a choice is passed
// over, so looking at a cam and storing it does not invent a value.
void CamEditor::StoreOwnSlots() {
  EngineData& engine = EditedEngine();
  const int start = SectionStart[6];
  for (int k = 0; k < 2; ++k) {
    const int item = k * Exhaust + UseCamFile;
    // The frame has written the text the box was filled with, which a box
    // the user has not chosen keeps.
    const std::optional<bool> chosen = ChosenSwitch(*check1_[static_cast<std::size_t>(k)]);
    if (!chosen) continue;
    const std::string ticked = *chosen ? "1" : "0";
    StoreCamSpec(engine, start + item, ticked);
    // Without the blocker, bringing the hidden box in line with the tick would fire textChanged
    // and count as an edit.
    const QSignalBlocker quiet(SpecData(item));
    SpecData(item)->setText(ToQ(ticked));
  }
  // Kept as it was until the user chooses.
  const std::optional<bool> yes = ChosenSwitch(*yes_, *no_);
  // Written only when the choice differs from what the engine holds.
  if (yes && SwitchShown(engine, start + Dynamics) != yes) {
    StoreCamSpec(engine, start + Dynamics, *yes ? "1" : "0");
  }
}

bool CamEditor::ChangedForSave() const {
  // The dynamics specs are saved in the cam file.
  return EditedEngine().ChangedFlags[6] != 0 || EditedEngine().ChangedFlags[8] != 0;
}

// Stores the boxes first, so the engine data is current before the picker opens. With no file
// returned, or the box gone by then, nothing is changed.
void CamEditor::PickCamFileFor(int lobe) {
  StoreSpecs();
  Context().shell.CurrentComponent = Spec().component;
  // The editor may have gone while the file was picked.
  const QPointer<QLineEdit> box = SpecData(lobe * Exhaust + CamFile);
  const std::optional<std::string> text =
      PickCamFile(lobe == 1, FromQ(box->text()), Context().folder);
  if (text && box) box->setText(ToQ(*text));
}

// Returns true to hold the window open. The intake is checked first and only the first lobe with a
// problem is reported; a lobe whose box is not ticked passes whatever its file name.
bool CamEditor::RefusesOk() {
  for (int k = 0; k < 2; ++k) {
    const QString name = SpecData(k * Exhaust + CamFile)->text();
    if (!check1_[static_cast<std::size_t>(k)]->Ticked() ||
        CamFileNameUsable(FromQ(name), Context().folder))
      continue;
    const QPointer<CamEditor> self(this);
    ShowCamFileNameProblem(FromQ(name), k == 0 ? "Intake" : "Exhaust");
    // Back on the lobe's Pick button, where a file is chosen.
    if (self && isVisible()) frameButtons_[static_cast<std::size_t>(k)]->setFocus();
    return true;
  }
  return false;
}

// Stores this window's values before the other editor opens. The opener is looked up again here,
// so a call without a registered one does nothing more than store.
void CamEditor::OpenDynamics() {
  StoreSpecs();
  Context().shell.CurrentComponent = Spec().component;
  const auto opener = SpecEditorOpeners().find("frmDynamics");
  if (opener == SpecEditorOpeners().end()) return;
  OpenChild([&] { opener->second(); });
}

// Order counts: help clicks and the file boxes are dealt with first, then the base class sees the
// event, and BoxLeft comes last. Leaving a file box within the window returns early, so neither
// the base class nor BoxLeft handles its name as a number.
bool CamEditor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress) {
    if (watched == SpecName(UseCamFile)) {
      ShowHelpText(ToQ(kUseCamFileHelp));
      return false;
    }
    if (watched == profileLabels_[2] || watched == profileLabels_[3] ||
        watched == profileLabels_[4]) {
      ShowHelpText(ToQ(kDurationAt200Help));
      return false;
    }
  }
  int fileItem = -1;
  for (int item : {CamFile, Exhaust + CamFile}) {
    if (watched == SpecData(item)) fileItem = item;
  }
  if (fileItem >= 0) {
    QLineEdit* box = SpecData(fileItem);
    if (type == QEvent::FocusIn) camFileFocusValue_ = box->text();
    // Returning true swallows the key, so the character never reaches the box, and the focus moves
    // on so that further typing does not land there either.
    if (!TypedCamFilesAllowed(Context().prefs) && type == QEvent::KeyPress &&
        !MovesOnly(static_cast<QKeyEvent*>(event)->key())) {
      ShowMessage(kPickCamFileNote, "");
      focusNextChild();
      return true;
    }
    if (type == QEvent::FocusOut && MovedWithinWindow(event) && isVisible()) {
      if (!TypedCamFilesAllowed(Context().prefs)) {
        // Text can also arrive without a key press, by a mouse paste for instance, so the value
        // from when the box gained the focus is put back.
        if (box->text() != camFileFocusValue_) box->setText(camFileFocusValue_);
        if (!typedCamFileNoticeShown) {
          typedCamFileNoticeShown = true;
          // Delayed until the focus change is finished, as a message opened in the middle of it
          // would move the focus again.
          QTimer::singleShot(0, this, [] { ShowMessage(kTypedCamFileNotice, ""); });
        }
        return false;
      }
      // A typed name stays as typed: it is no number.
      ShowHelpText(MessageToQ(kHelpPanelRest));
      ConvertTiming(false);
      return false;
    }
  }
  // Remembers the advance before editing starts; UpdateCamAdvance puts this text back if the new
  // one is refused.
  if (type == QEvent::FocusIn && watched == CmbSpecData(Advance)) {
    camAdvanceBackup_ = CmbSpecData(Advance)->currentText();
  }
  // The base class goes first so that BoxLeft reads the text as the base class leaves it.
  const bool handled = SpecEditorWindow::eventFilter(watched, event);
  if (type == QEvent::FocusOut && MovedWithinWindow(event) && isVisible()) {
    for (int item = 0; item <= Separation; ++item) {
      // Boxes hidden by ConvertTiming are passed over, as losing the focus by being hidden is not
      // an edit. The advance is matched separately because it is a combo.
      const bool box = SpecData(item) && watched == SpecData(item) && SpecData(item)->isVisible();
      if (box || (item == Advance && watched == CmbSpecData(Advance))) {
        BoxLeft(item);
        break;
      }
    }
  }
  return handled;
}

}  // namespace vm
