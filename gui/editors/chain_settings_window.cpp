/*
 * Moves the settings of a calculation chain between the engine's spec store and eight entry
 * fields, and judges them on the way. Activate fills the fields; RunCheck reads them back through
 * Controls into check_, which supplies the previews, the refusal on OK and the decision taken when
 * the activation is lost. Edits only renew check_; the fields are stored on closing, on losing the
 * activation with a check that permits it, or on turning the chain off. Once needsRefill_ is set,
 * a close no longer stores the fields, until Activate has filled them again. filling_ keeps the
 * signals a fill sets off from being handled as edits.
 */
#include "editors/chain_settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "app/decimal_comma.h"
#include "app/main_commands.h"
#include "editors/activation_follower.h"
#include "editors/calc_conds.h"
#include "editors/editor_frames.h"
#include "editors/editor_hooks.h"
#include "editors/spec_entry.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_kinds.h"
#include "engine/spec_slots.h"
#include "platform/choice_list.h"
#include "platform/entry_keys.h"
#include "platform/held_messages.h"
#include "platform/option_names.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "settings/preferences.h"
#include "sim/checks/input_check.h"

namespace vm {

namespace {

// Items 0 to 3 belong to the first chain spec and 4 to 7 to the second, so an item is 4 * p + k
// for position p and field k. Item 6 is thus p = 1, k = 2: the second spec's "# Steps" list.
constexpr int kChainItems = 8;
constexpr int kChainHelpTopic = 600;

// The chain settings as the spec help file knows them: menu 15, eight
// specs, one file for inches and millimetres alike.
const EditorSpec& ChainHelpSpec() {
  // Built on the first call and kept for the rest of the run, so the reference handed out stays
  // valid.
  static const EditorSpec spec = [] {
    EditorSpec e;
    e.formName = "frmChain";
    e.component = kChainSection;
    e.section = kChainSection;
    e.menu = kChainSection;
    e.specCount = kChainItems;
    e.hasLibrary = false;
    e.metricHelp = false;
    return e;
  }();
  return spec;
}

// Of each four fields, the spec (k = 0) and the number of runs (k = 2) are picked from lists; the
// starting value and the step size are typed.
bool IsList(int item) { return item % 2 == 0; }

}  // namespace

ChainSettingsWindow::ChainSettingsWindow(const EditorContext& context, QWidget* parent)
    : QWidget(parent, kOwnedWindow),
      engine_(context.engine),
      shell_(context.shell),
      prefs_(context.prefs),
      folder_(context.folder) {
  setObjectName(QStringLiteral("frmChain"));
  setWindowTitle(QStringLiteral(" Chain Calculation Specs"));
  // An accepted close also deletes the window, so code that shows a message and then goes on using
  // members must first make sure the window still exists, as LostActivation does.
  setAttribute(Qt::WA_DeleteOnClose);

  // No verdict is given while a fill writes the boxes: stored texts are not judged as if the user
  // had typed them.
  boxes_ = new SpecBoxes(this, [this](QLineEdit& box, const QString& text,
                                      const QString& entered) -> std::optional<SpecBoxVerdict> {
    const int item = ItemOf(&box);
    if (item < 0 || filling_) return std::nullopt;
    return LeaveBox(item, text, entered);
  });
  // Its boxes are checked as the spec editors' are, by what was typed.
  boxes_->RuleReadsTypedTexts();
  // The spec lists below are filled from entries_ in the same order, and Controls hands their
  // indexes to the check together with entries_. Sorting or filtering one without the other would
  // make an index mean a different spec.
  ChainLists lists = LoadChainLists(folder_);
  entries_ = std::move(lists.entries);
  if (lists.fault) CurrentPrompter().Show(*lists.fault);

  const char* captions[] = {"Spec Type and Name", "Starting Spec Value", "# Steps", "Step Size"};
  // Ten captions serve eight fields: 8 and 9 label the current value of the first and second
  // position and have no entry of their own.
  for (int i = 0; i < 10; ++i) {
    auto* name = new QLabel(
        i < kChainItems ? QString::fromLatin1(captions[i % 4]) : QStringLiteral("Current Value"),
        this);
    name->setObjectName(QStringLiteral("SpecName_%1").arg(i));
    name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    name->setMargin(2);
    // A QLabel has no click signal, so a press on a caption is caught in eventFilter.
    name->installEventFilter(this);
    specName_[static_cast<std::size_t>(i)] = name;
  }
  for (int i = 0; i < kChainItems; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (IsList(i)) {
      auto* list = new ChoiceList(this);
      list->setObjectName(QStringLiteral("cmbSpecData_%1").arg(i));
      list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      // Items 0 and 4 offer the specs, items 2 and 6 the number of runs. The runs start at 2, so
      // list index 0 means 2 runs and index 4 means 6.
      if (i % 4 == 0) {
        for (const std::string& entry : entries_) list->addItem(ToQ(entry));
      } else {
        for (int runs = 2; runs <= 6; ++runs) list->addItem(QString::number(runs));
      }
      // Connected after the list has its items, so adding them runs no check while later fields do
      // not exist yet.
      connect(list, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) RunCheck();
      });
      list->installEventFilter(this);
      cmbSpecData_[at] = list;
      // A screen reader names each field by its caption.
      specName_[at]->setBuddy(list);
    } else {
      auto* box = new QLineEdit(this);
      box->setObjectName(QStringLiteral("SpecData_%1").arg(i));
      box->setMinimumWidth(TwipsX(1000));
      box->installEventFilter(this);
      specData_[at] = box;
      specName_[at]->setBuddy(box);
      boxes_->Add(box);
    }
  }

  QGroupBox* count = EditorFrame("Frame3D1", " # Specs to Chain ", this);
  auto* countRow = new QHBoxLayout(count);
  for (int k = 0; k < 2; ++k) {
    auto* option = new QRadioButton(QString::number(k + 1), count);
    option->setObjectName(QStringLiteral("Option3D4_%1").arg(k));
    // Switching options toggles both buttons, one off and one on; answering only the one turned on
    // runs the check once per switch.
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (!on || filling_) return;
      EnableSecondChainSpec();
      RunCheck();
    });
    options_[static_cast<std::size_t>(k)] = option;
    countRow->addWidget(option);
  }
  countRow->addStretch(1);
  NameOptionsByFrame(*count);

  QGroupBox* positions[2] = {EditorFrame("Frame3D3", " Chain Spec #1 ", this),
                             EditorFrame("Frame3D2", " Chain Spec #2 ", this)};
  second_ = positions[1];
  auto* row = new QHBoxLayout;
  for (int p = 0; p < 2; ++p) {
    auto* grid = new QGridLayout(positions[p]);
    for (int k = 0; k < 4; ++k) {
      grid->addWidget(SpecName(4 * p + k), k, 0);
      grid->addWidget(EntryOf(4 * p + k), k, 1);
      // Both chain specs have the same captions: a screen reader names each
      // field by its caption and the spec it belongs to.
      EntryOf(4 * p + k)->setAccessibleName(QStringLiteral("%1, %2").arg(
          SpecName(4 * p + k)->text(), positions[p]->title().trimmed()));
    }
    auto* preview = new QLabel(QStringLiteral("Preview:"), positions[p]);
    preview->setObjectName(QStringLiteral("Label1_%1").arg(p));
    label2_[static_cast<std::size_t>(p)] = new QLabel(positions[p]);
    label2_[static_cast<std::size_t>(p)]->setObjectName(QStringLiteral("Label2_%1").arg(p));
    label2_[static_cast<std::size_t>(p)]->setWordWrap(true);
    label3_[static_cast<std::size_t>(p)] = new QLabel(positions[p]);
    label3_[static_cast<std::size_t>(p)]->setObjectName(QStringLiteral("Label3_%1").arg(p));
    grid->addWidget(preview, 4, 0);
    grid->addWidget(Label2(p), 4, 1);
    grid->addWidget(SpecName(8 + p), 5, 0);
    grid->addWidget(Label3(p), 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    row->addWidget(positions[p], 1);
  }

  QGroupBox* help = EditorFrame("Frame3D6", " Help ", this);
  label5_ = new QLabel(ToQ(kHelpPanelRest), help);
  label5_->setObjectName(QStringLiteral("Label5"));
  label5_->setWordWrap(true);
  label5_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label5_->setMinimumHeight(TwipsY(700));
  (new QVBoxLayout(help))->addWidget(label5_);

  auto* buttons = new QHBoxLayout;
  // The numbers are the indexes Command1 takes, the sequence is the one on screen, which is why 2
  // stands before 1. Slot 0 of buttons_ stays null.
  const std::pair<int, const char*> buttonRow[] = {
      {2, "OK"}, {1, "Help"}, {3, "Turn Off Chain Calcs"}};
  for (const auto& [index, caption] : buttonRow) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(index));
    button->setAutoDefault(false);
    buttons_[static_cast<std::size_t>(index)] = button;
    buttons->addWidget(button);
  }
  connect(Command1(2), &QPushButton::clicked, this, &ChainSettingsWindow::PressOk);
  connect(Command1(1), &QPushButton::clicked, this, &ChainSettingsWindow::PressHelp);
  connect(Command1(3), &QPushButton::clicked, this, &ChainSettingsWindow::PressTurnOff);
  // Escape presses OK and does not abandon the entries: it goes through the same check and can be
  // refused.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, Command1(2), &QPushButton::click);

  auto* window = new QVBoxLayout(this);
  window->addWidget(count);
  window->addLayout(row);
  window->addWidget(help);
  window->addLayout(buttons);

  // The first function tells whether another window was opened from here, by this window's own
  // flag or the shell's. On the first activation needsRefill_ is already clear, because showEvent
  // has filled the fields, so only the notice about held texts remains to be given.
  activation_ = new ActivationFollower(
      this, [this] { return openedChild_ || shell_.ChildWindowFlag == 1; },
      [this] {
        if (needsRefill_) Activate();
        // Over the window once it is in front: it opens filled before that.
        TellHeldWithoutChoice();
      },
      [this](bool keep) { LostActivation(keep); });
}

QLabel* ChainSettingsWindow::SpecName(int item) const {
  return item >= 0 && item < 10 ? specName_[static_cast<std::size_t>(item)] : nullptr;
}
// Null for an odd item as well as for one out of range, since the constructor sets only the slot
// of the item's own kind. SpecData does the same for even items, and EntryOf relies on it to find
// the field whatever its kind.
QComboBox* ChainSettingsWindow::CmbSpecData(int item) const {
  return item >= 0 && item < kChainItems ? cmbSpecData_[static_cast<std::size_t>(item)] : nullptr;
}
QLineEdit* ChainSettingsWindow::SpecData(int item) const {
  return item >= 0 && item < kChainItems ? specData_[static_cast<std::size_t>(item)] : nullptr;
}
QPushButton* ChainSettingsWindow::Command1(int index) const {
  return index >= 1 && index <= 3 ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

QWidget* ChainSettingsWindow::EntryOf(int item) const {
  if (QLineEdit* box = SpecData(item)) return box;
  return CmbSpecData(item);
}

// A caption and its field give the same item, which lets eventFilter treat them together. Anything
// else, captions 8 and 9 included, gives -1.
int ChainSettingsWindow::ItemOf(const QObject* control) const {
  for (int i = 0; i < kChainItems; ++i) {
    if (control == EntryOf(i) || control == SpecName(i)) return i;
  }
  return -1;
}

// Starts from the stored settings and lays the fields over them. The stored part matters where a
// list has nothing selected: with index -1 and a kept text, the entry stays as FillChainControls
// made it; without a kept text, -1 itself goes in.
ChainControls ChainSettingsWindow::Controls() const {
  ChainControls controls = FillChainControls(engine_, static_cast<int>(entries_.size()));
  for (int p = 0; p < 2; ++p) {
    ChainPosition& position = controls.positions[static_cast<std::size_t>(p)];
    // A stored choice the list can not show is kept until another is made.
    const int spec = CmbSpecData(4 * p)->currentIndex();
    if (spec >= 0 || !position.spec.keptText) position.spec = {kKindChoiceList, {}, spec, {}};
    const int runs = CmbSpecData(4 * p + 2)->currentIndex();
    if (runs >= 0 || !position.runs.keptText) position.runs = {kKindChoiceList, {}, runs, {}};
    position.start = FromQ(SpecData(4 * p + 1)->text());
    position.step = FromQ(SpecData(4 * p + 3)->text());
  }
  controls.oneSpec = ChosenSwitch(*Option3D4(0), *Option3D4(1));
  return controls;
}

void ChainSettingsWindow::Activate() {
  // Whatever the fill has to tell waits until the activation is over.
  const HeldMessages held(*this);
  // Until this is cleared, list changes, option toggles and the boxes' rule do nothing. The one
  // check after the fill then sees all fields together, not a mix of old and new ones.
  filling_ = true;
  help_ = ReadEditorHelp(ChainHelpSpec(), false, folder_);
  for (int i = 0; i < kChainItems; ++i) {
    // The help texts are kept per item for eventFilter to show on focus. An item without a record
    // keeps its present caption and shows the missing-file note instead.
    if (const SpecHelp* record = help_.For(i)) {
      SpecName(i)->setText(ToQ(record->caption));
      helpTags_[static_cast<std::size_t>(i)] = MessageToQ(record->help);
    } else {
      helpTags_[static_cast<std::size_t>(i)] = MessageToQ(help_.missingNote);
    }
  }
  // Marks the chain section as the current one; LostActivation hands this back to the conditions
  // section when it leaves the settings unstored.
  shell_.CurrentComponent = kChainSection;
  label5_->setText(MessageToQ(help_.missingNote.empty() ? kHelpPanelRest : help_.missingNote));
  setWindowTitle(ToQ(" Chain Calculation Specs for: " + engine_.ComponentFileNames[0]));

  const ChainControls controls = FillChainControls(engine_, static_cast<int>(entries_.size()));
  for (int p = 0; p < 2; ++p) {
    const ChainPosition& position = controls.positions[static_cast<std::size_t>(p)];
    CmbSpecData(4 * p)->setCurrentIndex(position.spec.listIndex);
    SpecData(4 * p + 1)->setText(ToQ(position.start));
    CmbSpecData(4 * p + 2)->setCurrentIndex(position.runs.listIndex);
    SpecData(4 * p + 3)->setText(ToQ(position.step));
  }
  ShowSwitch(*Option3D4(0), *Option3D4(1), controls.oneSpec);
  filling_ = false;
  EnableSecondChainSpec();
  RunCheck();
  Command1(1)->setEnabled(static_cast<bool>(EditorWindowHooks().ShowHelp));
  // From here on the fields count as the user's entries: a close, or a loss of the activation that
  // passes the check, stores them.
  shell_.ChildWindowFlag = 0;
  openedChild_ = false;
  needsRefill_ = false;
  boxes_->Refilled();
}

void ChainSettingsWindow::TellHeldWithoutChoice() {
  std::vector<HeldText> held;
  if (!ChainSpecCountValid(engine_))
    held.push_back({SwitchCaption(slot::ChainSpecCount), engine_.SpecStore[slot::ChainSpecCount]});
  const ChainControls controls = FillChainControls(engine_, static_cast<int>(entries_.size()));
  for (const int item : ChainListsWithoutChoice(controls)) {
    // Both specs' lists have the same captions.
    const std::string caption =
        FromQ(SpecName(item)->text()) + " (Chain Spec #" + std::to_string(item / 4 + 1) + ")";
    // The stored text lies at the section's start plus the item number. For item 6 the caption
    // above ends in "(Chain Spec #2)", as 6 / 4 + 1 is 2.
    held.push_back({caption, engine_.SpecStore[SectionStart[kChainSection] + item]});
  }
  // Each return to the front refills; the user is told of each setting
  // once, not again of those left after picking others.
  bool anyNew = false;
  // The insert stands left of || so that it runs for each setting. The other way round, the first
  // new one would keep the rest from being recorded, and they would count as new on the next
  // return. A single new setting brings up the whole notice.
  for (const HeldText& setting : held)
    anyNew = toldWithoutChoice_.insert(setting.caption + " = '" + setting.text + "'").second ||
             anyNew;
  if (!anyNew) return;
  const Message notice = NoChoiceNotice(held);
  // Shown from the event loop, once the handling of the activation has returned. With this as the
  // timer's context the call is dropped if the window is deleted first, and isVisible covers one
  // merely hidden.
  QTimer::singleShot(0, this, [this, notice] {
    if (isVisible()) CurrentPrompter().Show(notice);
  });
}

// With neither option on, the second position counts as in use, here and in RunCheck alike.
void ChainSettingsWindow::EnableSecondChainSpec() {
  // Everything of the second position sits in its frame.
  second_->setEnabled(!Option3D4(0)->isChecked());
}

// With one spec chosen, the second position's labels are not rewritten and keep their last texts
// in the disabled frame.
void ChainSettingsWindow::RunCheck() {
  check_ = CheckChainSpecs(Controls(), entries_, engine_, prefs_.MetricUnits(), folder_);
  const int positions = Option3D4(0)->isChecked() ? 1 : 2;
  for (int p = 0; p < positions; ++p) {
    Label2(p)->setText(ToQ(check_.preview[static_cast<std::size_t>(p)]));
    Label3(p)->setText(ToQ(check_.current[static_cast<std::size_t>(p)]));
  }
}

// The box being typed in is left first, so that its text is judged, and perhaps put back, before
// the check reads it. Nothing is stored here: closeEvent does that once the refusal is passed.
void ChainSettingsWindow::PressOk() {
  if (RefuseWhileRunning(shell_)) return;
  boxes_->LeaveFocused();
  RunCheck();
  if (auto refusal = ChainOkRefusal(check_)) {
    CurrentPrompter().Show(*refusal);
    return;
  }
  close();
}

void ChainSettingsWindow::PressHelp() {
  if (RefuseWhileRunning(shell_)) return;
  shell_.HelpTopic = kChainHelpTopic;
  shell_.HelpPage = 0;
  const EditorHooks& hooks = EditorWindowHooks();
  if (!hooks.ShowHelp) return;
  // Both flags are set before the help opens, because opening it can take the activation away and
  // the follower asks for them then.
  shell_.ChildWindowFlag = 1;
  openedChild_ = true;
  hooks.ShowHelp(kChainHelpTopic, 0);
}

// Goes without the refusal OK can give, so an unacceptable combination does not hold the window
// open. Setting needsRefill_ before the close also makes LostActivation return at once.
void ChainSettingsWindow::PressTurnOff() {
  if (RefuseWhileRunning(shell_)) return;
  TurnOffChainCalcs(Controls(), engine_);
  // Stored just now: the close stores nothing more.
  needsRefill_ = true;
  close();
}

// An empty box is accepted as it stands, with no limits applied and no new check. Otherwise the
// text the box had on entry goes into the state first, so that LeaveSpecBox can give it back.
// RunCheck is returned as a follow-up and not called here, because it reads the box, which does
// not hold the resulting text yet.
SpecBoxVerdict ChainSettingsWindow::LeaveBox(int item, const QString& text,
                                             const QString& entered) {
  if (text.isEmpty()) return {text, std::nullopt, {}};
  SpecEntryState state;
  state.DecimalComma = DecimalCommaInUse();
  EnterSpecBox(state, FromQ(entered));
  const LeaveOutcome out =
      LeaveSpecBox(state, FromQ(text), help_.LimitsOf(item), FromQ(SpecName(item)->text()));
  if (out.showRestingHelp) label5_->setText(MessageToQ(kHelpPanelRest));
  // The preview follows the value taken, or the old one given back.
  return {ToQ(out.text), out.warning, [this] { RunCheck(); }};
}

bool ChainSettingsWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const int item = ItemOf(watched);
  if (item < 0) return QWidget::eventFilter(watched, event);
  const QString& tag = helpTags_[static_cast<std::size_t>(item)];
  if (watched == SpecName(item)) {
    if (type == QEvent::MouseButtonPress) {
      label5_->setText(tag);
      // Not a click into the box itself: its text is selected at once.
      if (EntryOf(item)->isEnabled()) EntryOf(item)->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  if (type == QEvent::FocusIn) {
    label5_->setText(tag);
  } else if (type == QEvent::KeyPress) {
    // A list keeps the choice it had.
    const int step = FocusStepOf(*static_cast<QKeyEvent*>(event));
    // The sign of the step gives the direction. Returning true keeps the key from the field; a
    // step of 0 leaves it to the field as usual.
    if (step != 0) {
      focusNextPrevChild(step > 0);
      return true;
    }
  }
  return false;
}

// Fills before the window is in front, so it does not appear with empty fields. opened_ limits the
// opening focus to the first show; later ones leave the focus alone.
void ChainSettingsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  activation_->Shown();
  if (needsRefill_) Activate();
  if (opened_) return;
  opened_ = true;
  // The window opens in its first number box, not on the spec list: digits
  // typed as it opens would pick a choice by its first character unseen.
  if (SpecData(1)->isEnabled()) SpecData(1)->setFocus(Qt::OtherFocusReason);
}

void ChainSettingsWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) activation_->ActivationChanged();
}

// Does nothing when the fields were already dealt with, so one set of entries is not stored or
// refused twice.
void ChainSettingsWindow::LostActivation(bool keepOpen) {
  if (!isVisible() || needsRefill_) return;
  // What is on screen now, a box still being typed in once checked, is what
  // would be stored.
  boxes_->LeaveFocused();
  RunCheck();
  const ChainDeactivation outcome = DeactivateChain(check_);
  // Set before the messages appear, since showing one lets other events run: a close arriving
  // meanwhile must not store a combination that was just refused. The QPointer below then tells
  // whether the window outlived the message.
  needsRefill_ = true;
  const QPointer<ChainSettingsWindow> self(this);
  for (const Message& message : outcome.messages) {
    CurrentPrompter().Show(message);
    if (!self) return;
  }
  if (!outcome.store) {
    // Left in the background unstored; the conditions window is current.
    shell_.CurrentComponent = kCalcCondsSection;
    return;
  }
  // A close from here finds needsRefill_ set and does not store a second time.
  StoreChainSpecs(Controls(), engine_);
  if (!keepOpen) close();
}

void ChainSettingsWindow::closeEvent(QCloseEvent* event) {
  // Stored already when the activation went elsewhere, or refused then.
  if (!needsRefill_) {
    boxes_->LeaveFocused();
    StoreChainSpecs(Controls(), engine_);
  }
  needsRefill_ = true;
  event->accept();
}

}  // namespace vm
