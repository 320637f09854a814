/*
 * Builds an editor window from an EditorSpec, one caption and one entry control for each item, and
 * carries the values between those controls and the shared engine data. Activate fills the
 * controls from the spec store; StoreSpecs writes them back when the activation is lost, when the
 * window closes and before several of the buttons act. The flag needsRefill_ joins the two: it is
 * set once the values are stored and cleared once they are filled in again, so a late store cannot
 * overwrite what another window has written meanwhile. Text left in a box passes through LeaveBox,
 * which checks it against the limits and may replace it. A derived editor places the controls,
 * hands its layout to SetBody, and joins in through calls such as AfterFill and StoreOwnSlots.
 */
#include "editors/spec_editor_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>

#include "app/decimal_comma.h"
#include "calcmenus/calc_description.h"
#include "calcmenus/compute_estimate.h"
#include "editors/activation_follower.h"
#include "editors/editor_frames.h"
#include "editors/switch_check_box.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_kinds.h"
#include "engine/spec_switches.h"
#include "filelib/combo_list.h"
#include "filelib/comment_text.h"
#include "filelib/file_library_hooks.h"
#include "platform/activation_return.h"
#include "platform/button_menu.h"
#include "platform/choice_list.h"
#include "platform/comment_box_keys.h"
#include "platform/entry_keys.h"
#include "platform/held_messages.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "printouts/program_printer.h"
#include "settings/preferences.h"
#include "sim/checks/input_check.h"

namespace vm {

namespace {

// Fits ChooseProgramPrinter to the signature of printerSetup_, which also passes the printer.
// PressPrint prints nothing when it returns false.
bool AskPrinter(QPrinter&, QWidget* parent) { return ChooseProgramPrinter(parent); }

}  // namespace

// Creates the controls but neither arranges nor fills them: SetBody does the first, Activate the
// second. Each per-item vector has specCount entries, so an item number indexes all of them.
SpecEditorWindow::SpecEditorWindow(const EditorContext& context, const EditorSpec& spec,
                                   const std::vector<QString>& designCaptions, QWidget* parent)
    : QWidget(parent, kOwnedWindow),
      engine_(context.engine),
      shell_(context.shell),
      prefs_(context.prefs),
      folder_(context.folder),
      asOpened_(context.asOpened),
      spec_(spec),
      designCaptions_(designCaptions),
      printerSetup_(AskPrinter) {
  setObjectName(ToQ(spec.formName));
  setWindowTitle(ToQ(spec.designCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  // The windows it opens give the keyboard back to it as they close.
  ReturnActivationOnClose();
  const auto n = static_cast<std::size_t>(spec.specCount);
  // A caption list that is too short is padded with empty captions and one that is too long is
  // cut, so the loop below can index it for each item.
  designCaptions_.resize(n);
  // An item gets either a line edit or a choice list, and the entry in the other vector stays
  // null. Code that takes an item number tells the two apart by that null.
  specName_.assign(n, nullptr);
  specData_.assign(n, nullptr);
  cmbSpecData_.assign(n, nullptr);
  clcButton_.assign(n, nullptr);
  calcRule_.assign(n, true);
  ownText_.assign(n, false);
  keptText_.assign(n, std::nullopt);
  helpTags_.assign(n, QString());
  boxes_ =
      new SpecBoxes(this,
                    [this](QLineEdit& line, const QString& text,
                           const QString& entered) -> std::optional<SpecBoxVerdict> {
                      // The line edit inside an editable QComboBox has the combo as its focus
                      // proxy, and ItemOf knows the combo, not its inner line edit.
                      const int item = ItemOf(line.focusProxy() ? line.focusProxy() : &line);
                      if (item < 0 || filling_ || printing_) return std::nullopt;
                      // An item that reads its own text skips the check here. One whose combo text
                      // is kept still goes on to LeaveBox, which puts the resting help back.
                      if (ownText_[static_cast<std::size_t>(item)] && !KeepsComboText(item, -1))
                        return std::nullopt;
                      return LeaveBox(item, text, entered);
                    });
  // The frame's own check reads what was typed, and holds a number too
  // large to hold to the spec's limits.
  boxes_->RuleReadsTypedTexts();

  for (int i = 0; i < spec.specCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    auto* name = new QLabel(designCaptions_[at], this);
    name->setObjectName(QStringLiteral("SpecName_%1").arg(i));
    name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    name->setMargin(2);
    name->installEventFilter(this);
    specName_[at] = name;
    const int kind = ItemKind(spec, i);
    if (kind == kKindTextBox) {
      auto* box = new QLineEdit(this);
      box->setObjectName(QStringLiteral("SpecData_%1").arg(i));
      box->setMinimumWidth(TwipsX(1000));
      // textChanged also fires when a fill sets the text; MarkChanged ignores it while filling_ is
      // set.
      connect(box, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
      box->installEventFilter(this);
      specData_[at] = box;
      // A screen reader names the field by its caption.
      name->setBuddy(box);
      boxes_->Add(box);
    } else {
      // Named by its caption for a screen reader, as the boxes are.
      auto* combo = new ChoiceList(this);
      combo->setObjectName(QStringLiteral("cmbSpecData_%1").arg(i));
      combo->setEditable(kind == kKindEditableChoice);
      // Text typed into an editable list is not added to its choices, so the choice indexes keep
      // matching the lines loaded below.
      combo->setInsertPolicy(QComboBox::NoInsert);
      // As wide as its longest choice, so no choice shows cut off.
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      combo->setMinimumContentsLength(12);
      // A list of the editor's own is filled by the editor.
      if (std::find(spec.ownLists.begin(), spec.ownLists.end(), i) == spec.ownLists.end()) {
        std::array<std::string, kMaxComboLines + 1> lines;
        // count is the index of the last line, not the number of lines: 2 adds three choices, and
        // the starting value of -1 adds none.
        int count = -1;
        LoadComboList(lines, spec.menu, i, count, folder_);
        for (int line = 0; line <= count; ++line) combo->addItem(ToQ(lines[line]));
      }
      if (kind == kKindEditableChoice) {
        connect(combo, &QComboBox::editTextChanged, this, [this] { MarkChanged(); });
      } else {
        // A choice made outside a fill replaces the kept text, so the list's own index counts from
        // then on. Returning to the choice the list had when it took the focus marks nothing: with
        // FocusListIndex 2, going to 3 marks a change, and going back to 2 neither marks again nor
        // clears the mark.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, at](int index) {
          if (filling_) return;
          keptText_[at].reset();
          if (index != entry_.FocusListIndex) MarkChanged();
        });
      }
      combo->installEventFilter(this);
      cmbSpecData_[at] = combo;
      name->setBuddy(combo);
      if (combo->isEditable()) boxes_->Add(combo->lineEdit());
    }
  }
  for (int item : spec.calcButtons) {
    // Item numbers the editor does not have are passed over, since the number indexes clcButton_
    // below.
    if (item < 0 || item >= spec.specCount) continue;
    auto* clc = new QPushButton(QStringLiteral("Clc"), this);
    clc->setObjectName(QStringLiteral("ClcBttn_%1").arg(item));
    clc->setAutoDefault(false);
    clc->setMaximumWidth(TwipsX(500));
    connect(clc, &QPushButton::clicked, this, [this, item] { PressCalc(item); });
    clcButton_[static_cast<std::size_t>(item)] = clc;
  }

  // Without a library there is no comment box and no open menu, which is why Activate and
  // StoreSpecs test text1_ before they use it.
  if (spec.hasLibrary) {
    commentsFrame_ = new QGroupBox(QStringLiteral(" Comments "), this);
    commentsFrame_->setObjectName(QStringLiteral("Frame3D5"));
    text1_ = new QPlainTextEdit(commentsFrame_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Comments"));
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setMinimumHeight(TwipsY(900));
    PassTabOn(*text1_);
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] { MarkChanged(); });
    text1_->installEventFilter(this);
    (new QVBoxLayout(commentsFrame_))->addWidget(text1_);

    openMenu_ = new QMenu(QStringLiteral("Open File"), this);
    openMenu_->setObjectName(QStringLiteral("mnuOpenFile"));
    QAction* example = openMenu_->addAction(QStringLiteral("Open &Example from Quorvane"));
    example->setObjectName(QStringLiteral("mnuOpenExample"));
    QAction* saved = openMenu_->addAction(QStringLiteral("Open from My &Saved Files"));
    saved->setObjectName(QStringLiteral("mnuOpenSaved"));
    connect(example, &QAction::triggered, this, [this] { Retrieve(true); });
    connect(saved, &QAction::triggered, this, [this] { Retrieve(false); });
  }
  helpFrame_ = new QGroupBox(QStringLiteral(" Help "), this);
  helpFrame_->setObjectName(QStringLiteral("Frame3D6"));
  helpPanel_ = new QLabel(MessageToQ(kHelpPanelRest), helpFrame_);
  helpPanel_->setObjectName(QStringLiteral("Label2"));
  helpPanel_->setWordWrap(true);
  helpPanel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  helpPanel_->setMinimumHeight(TwipsY(900));
  (new QVBoxLayout(helpFrame_))->addWidget(helpPanel_);

  label3_ = new QLabel(this);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->hide();
  BuildButtons();
  // The first function reports whether a window opened from here still counts as open, the second
  // runs on the return of the activation, and the third on its loss. OpenChild sets the flags the
  // first one reads and Activate clears them.
  activation_ = new ActivationFollower(
      this, [this] { return openedChild_ || shell_.ChildWindowFlag == 1; },
      [this] {
        // Back from a window of the program: the spec store may have changed.
        // Back from a message box or another program: nothing has, but a
        // window that had the activation meanwhile (the main window, which
        // a busy window manager can activate for a moment) may have named
        // another component the current one.
        if (needsRefill_) {
          Activate();
        } else {
          TakeCurrentComponent();
        }
      },
      [this](bool keep) { LostActivation(keep); });
}

SpecEditorWindow::~SpecEditorWindow() = default;

// Button numbers are fixed: 0 is OK, 1 Help, 2 and 3 the library pair, while the spec chooses the
// number for Print. Numbers not used stay null in buttons_, for example 2 and 3 in an editor
// without a library whose Print is 4, so loops over buttons_ must expect null.
void SpecEditorWindow::BuildButtons() {
  AddButton(0, QStringLiteral("OK"));
  AddButton(1, QStringLiteral("Help"));
  if (spec_.hasLibrary) {
    AddButton(2, QStringLiteral("Retrieve from Library"));
    AddButton(3, QStringLiteral("Save to Library"));
  }
  // An editor without a printout has no print button.
  if (spec_.printButton >= 0) {
    AddButton(spec_.printButton, QStringLiteral("Print"));
    connect(Command1(spec_.printButton), &QPushButton::clicked, this,
            &SpecEditorWindow::PressPrint);
  }
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    // Escape presses OK with the focus still in the box typed into.
    boxes_->LeaveFocused();
    // RefusesOk may put a question to the user, and the editor deletes itself when closed, so the
    // pointer is tested before any member is touched again.
    const QPointer<SpecEditorWindow> self(this);
    if (RefusesOk() || !self) return;
    StoreSpecs();
    close();
  });
  connect(buttons_[1], &QPushButton::clicked, this, &SpecEditorWindow::PressHelp);
  if (spec_.hasLibrary) {
    connect(buttons_[2], &QPushButton::clicked, this, [this] {
      StoreSpecs();
      PopUpAtButton(*openMenu_, *buttons_[2]);
    });
    connect(buttons_[3], &QPushButton::clicked, this, &SpecEditorWindow::PressSave);
  }
  if (spec_.escapePressesOk) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape clicks OK, so it stores the values and closes; it does not discard what was typed.
    connect(escape, &QShortcut::activated, buttons_[0], &QPushButton::click);
  }
}

QPushButton* SpecEditorWindow::AddButton(int index, const QString& caption) {
  // Grows the vector to reach the index and fills the gap with null, so buttons can be added in
  // any order and with numbers left out.
  if (index >= static_cast<int>(buttons_.size())) {
    buttons_.resize(static_cast<std::size_t>(index) + 1, nullptr);
  }
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QStringLiteral("Command1_%1").arg(index));
  button->setAutoDefault(false);
  button->installEventFilter(this);
  buttons_[static_cast<std::size_t>(index)] = button;
  return button;
}

// Call it once, after the editor has placed its controls: a widget takes a single top-level
// layout. ShowPrintFooter works on the layout made here, so printing depends on this call.
void SpecEditorWindow::SetBody(QLayout* body) {
  auto* window = new QVBoxLayout(this);
  window->addLayout(body, 1);
  auto* row = new QHBoxLayout;
  std::vector<int> order = buttonOrder_;
  // With no order given, the buttons stand in the order of their numbers.
  if (order.empty()) {
    for (int k = 0; k < static_cast<int>(buttons_.size()); ++k) order.push_back(k);
  }
  for (int k : order) {
    QPushButton* button = Command1(k);
    // A button the editor placed in one of its frames stays there.
    if (button && button->parentWidget() == this) row->addWidget(button);
  }
  window->addLayout(row);
  window->addWidget(label3_);
  UpdateButtonStates();
}

// Puts caption, entry and, where there is one, the "Clc" button in columns 0, 1 and 2. The item
// must exist, because the caption and entry are added without a null test.
void SpecEditorWindow::AddSpecRow(QGridLayout* grid, int row, int item) {
  grid->addWidget(SpecName(item), row, 0);
  grid->addWidget(EntryOf(item), row, 1);
  if (QPushButton* clc = ClcButton(item)) grid->addWidget(clc, row, 2);
}

// Rows follow the position in the list, not the item number: items 4 and 7 land in rows 0 and 1.
// The entry column takes the spare width.
QGroupBox* SpecEditorWindow::SpecFrame(const char* name, const char* caption,
                                       const std::vector<int>& items) {
  QGroupBox* frame = EditorFrame(name, caption, this);
  auto* grid = new QGridLayout(frame);
  for (std::size_t row = 0; row < items.size(); ++row) {
    AddSpecRow(grid, static_cast<int>(row), items[row]);
  }
  grid->setColumnStretch(1, 1);
  return frame;
}

QLabel* SpecEditorWindow::SpecName(int item) const {
  return item >= 0 && item < spec_.specCount ? specName_[static_cast<std::size_t>(item)] : nullptr;
}
// Null means either a number out of range or an item that is a choice list, so callers test the
// result.
QLineEdit* SpecEditorWindow::SpecData(int item) const {
  return item >= 0 && item < spec_.specCount ? specData_[static_cast<std::size_t>(item)] : nullptr;
}
QComboBox* SpecEditorWindow::CmbSpecData(int item) const {
  return item >= 0 && item < spec_.specCount ? cmbSpecData_[static_cast<std::size_t>(item)]
                                             : nullptr;
}
QPushButton* SpecEditorWindow::ClcButton(int item) const {
  return item >= 0 && item < spec_.specCount ? clcButton_[static_cast<std::size_t>(item)] : nullptr;
}
QPushButton* SpecEditorWindow::Command1(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size())
             ? buttons_[static_cast<std::size_t>(index)]
             : nullptr;
}

// Takes the item out of the normal check on both sides: ownText_ is read by the verdict function
// given to boxes_, and boxes_ itself is told about the line edit.
void SpecEditorWindow::ReadsOwnText(int item) {
  if (item < 0 || item >= spec_.specCount) return;
  ownText_[static_cast<std::size_t>(item)] = true;
  if (QLineEdit* box = SpecData(item)) boxes_->ReadsOwnText(box);
  if (QComboBox* combo = CmbSpecData(item); combo && combo->isEditable()) {
    boxes_->ReadsOwnText(combo->lineEdit());
  }
}

QWidget* SpecEditorWindow::EntryOf(int item) const {
  if (QLineEdit* box = SpecData(item)) return box;
  return CmbSpecData(item);
}

// A caption counts as its item too, so eventFilter can send a click on it to the entry. Any other
// object, such as a button or the comment box, gives -1.
int SpecEditorWindow::ItemOf(const QObject* control) const {
  for (int i = 0; i < spec_.specCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (control == specData_[at] || control == cmbSpecData_[at] || control == specName_[at]) {
      return i;
    }
  }
  return -1;
}

void SpecEditorWindow::ShowHelpText(const QString& text) { helpPanel_->setText(text); }

// Activate rewrites the tags before it calls AfterFill, so a text set here lasts until the next
// fill and has to be set again after it.
void SpecEditorWindow::SetHelpTag(int item, const QString& text) {
  if (item >= 0 && item < spec_.specCount) helpTags_[static_cast<std::size_t>(item)] = text;
}

QString SpecEditorWindow::HelpTag(int item) const {
  return item >= 0 && item < spec_.specCount ? helpTags_[static_cast<std::size_t>(item)]
                                             : QString();
}

// Flag 0 is set on each change by the user, the component's own flag only if the spec asks for it.
// Changes made by a fill are ignored.
void SpecEditorWindow::MarkChanged() {
  if (filling_) return;
  if (spec_.marksOwnFlag) engine_.ChangedFlags[static_cast<std::size_t>(spec_.component)] = 1;
  engine_.ChangedFlags[0] = 1;
}

// Returns one value for each item, in item order. Boxes and editable lists give their text; a
// plain list gives its index and any text kept because no choice stood for it.
std::vector<SpecControlValue> SpecEditorWindow::ControlValues() const {
  std::vector<SpecControlValue> values;
  for (int i = 0; i < spec_.specCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    SpecControlValue value;
    value.kind = ItemKind(spec_, i);
    if (QLineEdit* box = specData_[at]) {
      value.text = FromQ(box->text());
    } else if (value.kind == kKindEditableChoice) {
      value.text = FromQ(cmbSpecData_[at]->currentText());
    } else {
      value.listIndex = cmbSpecData_[at]->currentIndex();
      value.keptText = keptText_[at];
    }
    values.push_back(std::move(value));
  }
  return values;
}

void SpecEditorWindow::ShowValues(const std::vector<SpecControlValue>& values) {
  for (int i = 0; i < spec_.specCount && i < static_cast<int>(values.size()); ++i) {
    const auto at = static_cast<std::size_t>(i);
    const SpecControlValue& value = values[at];
    if (QLineEdit* box = specData_[at]) {
      // Setting the same text again would still move the cursor and drop the selection and undo
      // history, so an unchanged box is left alone.
      if (box->text() != ToQ(value.text)) box->setText(ToQ(value.text));
    } else if (value.kind == kKindEditableChoice) {
      // Clearing the index also empties the edit field, so it has to come before the text is set.
      // It also keeps an earlier choice from staying selected under a different text.
      cmbSpecData_[at]->setCurrentIndex(-1);
      cmbSpecData_[at]->setEditText(ToQ(value.text));
      // A text longer than the box shows its beginning, where its number is.
      cmbSpecData_[at]->lineEdit()->setCursorPosition(0);
    } else {
      cmbSpecData_[at]->setCurrentIndex(value.listIndex);
      // Set after the index, because outside a fill the list's index handler would clear it again.
      keptText_[at] = value.keptText;
    }
  }
}

// Both lists stay in step with the item numbers. A box holding 9.5 followed by a plain list at
// choice 2 gives the indexes -1 and 2, with the text 9.5 only for the first.
EditorLiveValues SpecEditorWindow::LiveValues() const {
  EditorLiveValues live;
  for (const SpecControlValue& value : ControlValues()) {
    live.texts.push_back(value.text);
    live.listIndexes.push_back(value.kind == kKindChoiceList ? value.listIndex : -1);
  }
  return live;
}

// Refills the whole window from the engine data, replacing what the controls show. Typed values
// must therefore be stored first, which LostActivation does before it sets needsRefill_.
void SpecEditorWindow::Activate() {
  // Whatever the fill has to tell (a help file missing, a cam file that can
  // not be read) waits until the activation is over.
  const HeldMessages held(*this);
  const auto c = static_cast<std::size_t>(spec_.component);
  // Both flags are put back after the fill, so showing the values cannot make the component or the
  // engine look changed, even if AfterFill touches the flags.
  engine_.SavedChangedFlags[c] = engine_.ChangedFlags[c];
  engine_.SavedChangedFlags[0] = engine_.ChangedFlags[0];
  filling_ = true;

  // Read anew at each fill, so captions, help and the limits LeaveBox uses follow the current
  // choice of units.
  help_ = ReadEditorHelp(spec_, prefs_.MetricUnits(), folder_);
  for (int i = 0; i < spec_.specCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // An editor's fixed help goes before the help file's. With neither, the item shows its design
    // caption and the note about the missing help.
    const std::optional<SpecHelp> fixed = FixedHelp(i);
    const SpecHelp* help = fixed ? &*fixed : help_.For(i);
    specName_[at]->setText(help ? ToQ(help->caption) : designCaptions_[at]);
    helpTags_[at] = MessageToQ(help ? help->help : help_.missingNote);
  }
  if (text1_) {
    const QString comment = CommentToQ(engine_.ComponentComments[c]);
    if (text1_->toPlainText() != comment) text1_->setPlainText(comment);
  }
  ShowHelpText(MessageToQ(help_.missingNote.empty() ? kHelpPanelRest : help_.missingNote));
  TakeCurrentComponent();
  setWindowTitle(ToQ(spec_.captionLead +
                     engine_.ComponentFileNames[static_cast<std::size_t>(spec_.fileComponent)]));

  std::vector<int> choiceCounts;
  // Items without a list count as 0. A list the editor fills itself must already have its choices
  // here, because AfterFill runs too late for this count.
  for (QComboBox* combo : cmbSpecData_) choiceCounts.push_back(combo ? combo->count() : 0);
  ShowValues(FillSpecControls(spec_, engine_, choiceCounts));
  heldWithoutChoice_.clear();
  for (int i = 0; i < spec_.specCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (cmbSpecData_[at] && keptText_[at])
      heldWithoutChoice_.push_back({FromQ(specName_[at]->text()), *keptText_[at]});
  }
  AfterFill();

  filling_ = false;
  engine_.ChangedFlags[c] = engine_.SavedChangedFlags[c];
  engine_.ChangedFlags[0] = engine_.SavedChangedFlags[0];
  shell_.ChildWindowFlag = 0;
  openedChild_ = false;
  // From here on the controls hold the current values, so the next loss of activation or close
  // will store them.
  needsRefill_ = false;
  UpdateButtonStates();
  AfterActivate();
  // The fill may have replaced the text of the box that holds the focus.
  boxes_->Refilled();
  TellHeldWithoutChoice();
}

// Shows one notice for the stored texts that match no choice. It is compared by its wording, so a
// different set of items or texts is told again, and closeEvent forgets the last one.
void SpecEditorWindow::TellHeldWithoutChoice() {
  if (heldWithoutChoice_.empty()) return;
  const Message notice = NoChoiceNotice(heldWithoutChoice_);
  // Each return to the front refills; the user is told once.
  if (ToQ(notice.text) == toldWithoutChoice_) return;
  toldWithoutChoice_ = ToQ(notice.text);
  // After the window has come to the front, over it.
  QTimer::singleShot(0, this, [this, notice] {
    if (isVisible()) CurrentPrompter().Show(notice);
  });
}

// The shell state is shared with other windows, so this is repeated at each fill, on each return
// and before the library dialogs rather than done once.
void SpecEditorWindow::TakeCurrentComponent() {
  shell_.CurrentComponent = spec_.component;
  // An editor of no component file leaves the library's words alone.
  if (!spec_.componentTitle.empty()) {
    shell_.ComponentTitle = spec_.componentTitle;
    shell_.LibraryFolder = spec_.libraryFolder;
  }
}

// Writes the comment, the item values and last the editor's own slots, so StoreOwnSlots has the
// final word on a slot that both write.
void SpecEditorWindow::StoreSpecs() {
  if (text1_) {
    engine_.ComponentComments[static_cast<std::size_t>(spec_.component)] =
        CommentFromQ(text1_->toPlainText());
  }
  std::vector<SpecControlValue> values = ControlValues();
  for (int i = 0; i < spec_.specCount; ++i) {
    if (WritesItem(i)) continue;
    SpecControlValue& value = values[static_cast<std::size_t>(i)];
    // An item that must not be written gets back the text already in its slot, so the store leaves
    // it as it was. The slot is the section's start plus the item number: start 40 and item 3 give
    // slot 43.
    value.text = engine_.SpecStore[static_cast<std::size_t>(SectionStart[spec_.section] + i)];
    value.keptText = value.text;
  }
  StoreControlValues(values);
  StoreOwnSlots();
}

void SpecEditorWindow::StoreControlValues(const std::vector<SpecControlValue>& values) {
  StoreSpecControls(spec_, values, engine_);
}

void SpecEditorWindow::UpdateButtonStates() {
  const EditorHooks& hooks = EditorWindowHooks();
  const FileLibraryHooks& files = FileHooks();
  // A button whose window is not part of the program yet stays in view,
  // disabled.
  buttons_[1]->setEnabled(static_cast<bool>(hooks.ShowHelp));
  if (spec_.hasLibrary) {
    buttons_[2]->setEnabled(static_cast<bool>(files.ShowLibraryBrowser));
    buttons_[3]->setEnabled(static_cast<bool>(files.ShowSaveFileDialog));
  }
  // SetCalcButton indexes without a range test, so the loop must stay within specCount.
  for (int item = 0; item < spec_.specCount; ++item) SetCalcButton(item);
}

// A "Clc" button is live while its window is part of the program, the
// editor's own rule set by EnableCalcButton allows it, and the item allows
// it now; refilling re-applies all three, so no rule is undone.
void SpecEditorWindow::SetCalcButton(int item) {
  const auto at = static_cast<std::size_t>(item);
  if (QPushButton* clc = clcButton_[at]) {
    clc->setEnabled(CalcWindowOpensFor(item) && calcRule_[at] && CalcButtonAllowed(item));
    // Every such button reads "Clc": its description says which estimate
    // it opens, to a screen reader and under the mouse.
    QString opens = ToQ(CalcButtonDescription(CalcMenusOf(item), prefs_.MetricUnits(), folder_));
    // simplified() turns line breaks and runs of spaces in the caption into single spaces, so it
    // reads as one phrase in the tip.
    if (!opens.isEmpty() && specName_[at])
      opens += QStringLiteral(", for ") + specName_[at]->text().simplified();
    clc->setAccessibleDescription(opens);
    clc->setToolTip(opens);
  }
  // Runs for items without a "Clc" button too, thus once for each item in UpdateButtonStates, and
  // must bear being repeated. Calling EnableCalcButton from UpdateOwnButtons would lead straight
  // back here without end.
  UpdateOwnButtons();
}

// One live menu among the item's menus is enough; an item with no menus gives false.
bool SpecEditorWindow::CalcWindowOpensFor(int item) const {
  const std::vector<int> menus = CalcMenusOf(item);
  return std::any_of(menus.begin(), menus.end(), [](int n) { return CalcButtonLive(n); });
}

// Judges the text a box is left with against the text it had on entry. An empty result means there
// is nothing to check or replace; otherwise the verdict carries the text to show, any warning and
// a follow-up step.
std::optional<SpecBoxVerdict> SpecEditorWindow::LeaveBox(int item, const QString& text,
                                                         const QString& entered) {
  const auto at = static_cast<std::size_t>(item);
  QComboBox* combo = cmbSpecData_[at];
  // MatchFixedString ignores case, so a choice typed in small letters is still found. The result
  // of -1 stands for no match, and also for a plain box.
  const int listIndex = combo ? combo->findText(text, Qt::MatchFixedString) : -1;
  // Empty text is not kept this way and goes on to the normal check.
  if (combo && !text.isEmpty() && KeepsComboText(item, listIndex)) {
    ShowHelpText(MessageToQ(kHelpPanelRest));
    return std::nullopt;
  }
  const std::optional<SpecHelp> fixed = FixedHelp(item);
  // Fixed limits replace those of the help file. SpecLimits takes the maximum before the minimum,
  // so the order of the arguments matters.
  const std::optional<SpecLimits> limits =
      fixed ? SpecLimits{fixed->max, fixed->min, fixed->wholeNumbers} : help_.LimitsOf(item);
  // The state is built afresh at each leave from the text on entry, so nothing carries over from
  // one box to another.
  SpecEntryState state;
  state.DecimalComma = DecimalCommaInUse();
  EnterSpecBox(state, FromQ(entered));
  const LeaveOutcome out =
      LeaveSpecBox(state, FromQ(text), limits, FromQ(specName_[at]->text()), listIndex >= 0);
  if (out.showRestingHelp) ShowHelpText(MessageToQ(kHelpPanelRest));
  SpecBoxVerdict verdict{ToQ(out.text), out.warning, {}};
  // The step is handed back with the verdict, not run here, and is set only for a text box that
  // passed, not for an editable list.
  if (out.passed && specData_[at]) verdict.then = [this, item] { AfterSpecChecked(item); };
  return verdict;
}

// Handles captions first, then entries, then the comment box and buttons. Apart from the keys that
// step between fields, events are passed on, so the controls keep their normal behaviour.
bool SpecEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const int item = ItemOf(watched);
  if (item >= 0 && watched == specName_[static_cast<std::size_t>(item)]) {
    if (type == QEvent::MouseButtonPress) {
      ShowHelpText(helpTags_[static_cast<std::size_t>(item)]);
      QWidget* entry = EntryOf(item);
      // Not a click into the box itself: its text is selected at once.
      if (entry->isEnabled()) entry->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  if (item >= 0) {
    const auto at = static_cast<std::size_t>(item);
    // Set only for a list that cannot be typed into; for boxes and editable lists it stays null
    // and no starting choice is noted.
    QComboBox* list =
        specData_[at] == nullptr && !cmbSpecData_[at]->isEditable() ? cmbSpecData_[at] : nullptr;
    if (type == QEvent::FocusIn) {
      ShowHelpText(helpTags_[at]);
      // Coming back with the window's activation counts as taking the
      // focus; coming back from a drop-down list does not.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Notes the choice the list starts from, against which its index handler decides whether a
      // new choice is a change.
      if (list && reason != Qt::PopupFocusReason) EnterChoiceList(entry_, list->currentIndex());
    } else if (type == QEvent::KeyPress) {
      // A list keeps the choice it had.
      const int step = FocusStepOf(*static_cast<QKeyEvent*>(event));
      if (step != 0) {
        focusNextPrevChild(step > 0);
        return true;
      }
    }
    return false;
  }
  if (type == QEvent::FocusIn) {
    std::optional<std::string> hint;
    if (watched == text1_) hint = CommentHint();
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
      if (watched == buttons_[k]) hint = ButtonHint(static_cast<int>(k));
    }
    if (hint) ShowHelpText(MessageToQ(*hint));
  }
  return QWidget::eventFilter(watched, event);
}

void SpecEditorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  activation_->Shown();
  // The fill comes before the first box is looked for, since filling can change which boxes are
  // enabled. Later shows stop at opened_ and leave the focus where it was.
  if (needsRefill_) Activate();
  if (opened_) return;
  opened_ = true;
  // The editor opens in its first number box, not on a choice list: digits
  // typed as it opens would pick a list's choice by its first character,
  // a change the user never looked at. The box takes the keyboard as the
  // window is activated.
  if (QLineEdit* box = FirstNumberBox()) box->setFocus(Qt::OtherFocusReason);
}

// Follows the tab order rather than the item numbers. The focus chain is a ring, so the walk ends
// when it comes back to the window. The line edits of editable lists are not in specData_ and are
// passed over.
QLineEdit* SpecEditorWindow::FirstNumberBox() const {
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    auto* box = qobject_cast<QLineEdit*>(w);
    if (!box || !box->isVisibleTo(this) || !box->isEnabled() || box->isReadOnly()) continue;
    if (std::find(specData_.begin(), specData_.end(), box) != specData_.end()) return box;
  }
  return nullptr;
}

void SpecEditorWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) activation_->ActivationChanged(printing_);
}

// A window already hidden has been through closeEvent and is left alone. The focused box is left
// before the store, so a text corrected by its check is what gets stored.
void SpecEditorWindow::LostActivation(bool keepOpen) {
  if (!isVisible()) return;
  // The box typed into is left with the window.
  boxes_->LeaveFocused();
  if (!needsRefill_) {
    StoreSpecs();
    // Guards against a second store, here or in closeEvent, and asks for a fill on the way back.
    needsRefill_ = true;
  }
  // A window of the editor's own gives the activation back to it as it
  // closes (ReturnActivationOnClose).
  if (!keepOpen) close();
}

void SpecEditorWindow::closeEvent(QCloseEvent* event) {
  // Stored already when the activation went elsewhere; storing again could
  // overwrite what a window of the program has written since.
  if (!needsRefill_) {
    boxes_->LeaveFocused();
    StoreSpecs();
  }
  // Stays set after the close, so a later loss of activation stores nothing and showing the window
  // again refills it.
  needsRefill_ = true;
  toldWithoutChoice_.clear();
  event->accept();
}

// The rule is kept in calcRule_, so it survives refills; the button is enabled only if the other
// two conditions hold as well.
void SpecEditorWindow::EnableCalcButton(int item, bool enabled) {
  if (item < 0 || item >= spec_.specCount) return;
  calcRule_[static_cast<std::size_t>(item)] = enabled;
  SetCalcButton(item);
}

// Both flags must be set before open runs, because the new window can take the activation during
// the call and the follower then asks whether a child is open. No member is used after open, since
// the editor may be closed in the meantime.
void SpecEditorWindow::OpenChild(const std::function<void()>& open) {
  shell_.ChildWindowFlag = 1;
  openedChild_ = true;
  open();
}

// The slot is an index into the whole spec store, not an item number. An empty result means the
// stored text stands for neither button, and its caption and text are then passed to
// NoChoiceShown.
std::optional<bool> SpecEditorWindow::ShowSpecSwitch(int slot, QRadioButton& on, QRadioButton& off) {
  const std::optional<bool> shown = SwitchShown(engine_, slot);
  ShowSwitch(on, off, shown);
  if (!shown) NoChoiceShown({SwitchCaption(slot), engine_.SpecStore[slot]});
  return shown;
}

// The same for a switch shown as one check box, with the same empty result when the stored text
// fits neither state.
std::optional<bool> SpecEditorWindow::ShowSpecSwitch(int slot, SwitchCheckBox& box) {
  const std::optional<bool> shown = SwitchShown(engine_, slot);
  ShowSwitch(box, shown);
  if (!shown) NoChoiceShown({SwitchCaption(slot), engine_.SpecStore[slot]});
  return shown;
}

}  // namespace vm
