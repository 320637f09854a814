#pragma once
// The frame every spec editor window shares: captioned entry controls for
// the specs of one spec-store section, a help panel, a comment box and a
// row of command buttons. It fills the controls from the spec store each
// time it comes back to the front, writes them back when it closes or
// hands the activation to a window it opened, and closes itself when
// another window of the program takes the activation from it. The editors
// derive from it, lay its controls out in their own frames and add what is
// theirs through the virtual steps below.
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/editor_commands.h"
#include "editors/editor_context.h"
#include "editors/editor_help.h"
#include "editors/editor_hooks.h"
#include "editors/editor_table.h"
#include "editors/spec_entry.h"
#include "editors/spec_values.h"
#include "filelib/file_library_hooks.h"
#include "platform/spec_boxes.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vm {

class ActivationFollower;
class SwitchCheckBox;

class SpecEditorWindow : public QWidget {
  Q_OBJECT
 public:
  ~SpecEditorWindow() override;

  const EditorSpec& Spec() const { return spec_; }
  // The engine the editor was opened on, whose specs it shows and stores.
  EngineData& EditedEngine() const { return engine_; }
  // What the editor was opened on: its engine, the shell's state and the
  // preferences.
  EditorContext Context() const { return {engine_, shell_, prefs_, folder_, asOpened_}; }
  bool OpenedOn(const EditorContext& context) const { return SameState(Context(), context); }

  // The controls of item `item` (nullptr where the item has none of that kind).
  QLabel* SpecName(int item) const;
  QLineEdit* SpecData(int item) const;
  QComboBox* CmbSpecData(int item) const;
  QPushButton* ClcButton(int item) const;
  // The first box a number is typed into, in the order Tab walks, among
  // those shown and enabled; nullptr when the editor shows none.
  QLineEdit* FirstNumberBox() const;
  // Command button `index`, or nullptr.
  QPushButton* Command1(int index) const;
  QPlainTextEdit* Text1() const { return text1_; }
  QLabel* HelpPanel() const { return helpPanel_; }

  // The boxes as they stand, for a calculation window that reads them.
  EditorLiveValues LiveValues() const;

  // Fills everything from the spec store, as each return to the front does.
  void Activate();
  // Writes the comment and every spec back into the spec store.
  void StoreSpecs();

  // How Print picks its printer (the print dialog unless replaced), and
  // the clock its footer reads.
  using PrinterSetup = std::function<bool(QPrinter&, QWidget*)>;
  void SetPrinterSetup(PrinterSetup setup) { printerSetup_ = std::move(setup); }
  void SetClock(EditorClock clock) { clock_ = std::move(clock); }

  // The command buttons' actions.
  void PressHelp();
  void Retrieve(bool example);
  void PressSave();
  void PressPrint();
  void PressCalc(int item);
  // "See Layout": the drawing of the specs as just stored.
  void PressLayout();

 protected:
  // `designCaptions[i]`: item i's caption until its help file gives one.
  SpecEditorWindow(const EditorContext& context, const EditorSpec& spec,
                   const std::vector<QString>& designCaptions, QWidget* parent);

  // Puts item `item`'s caption, entry control and "Clc" button in `row`
  // of `grid`, columns 0, 1 and 2.
  void AddSpecRow(QGridLayout* grid, int row, int item);
  // A captioned frame (`name` its id) with the rows of `items` one under
  // another in its grid, the entry column taking the spare width.
  QGroupBox* SpecFrame(const char* name, const char* caption, const std::vector<int>& items);
  QGroupBox* CommentsFrame() const { return commentsFrame_; }
  QGroupBox* HelpFrame() const { return helpFrame_; }
  // Adds an editor's own button at `index` of the button row.
  QPushButton* AddButton(int index, const QString& caption);
  // The order of the button row, by index; index order unless given.
  void SetButtonOrder(std::vector<int> order) { buttonOrder_ = std::move(order); }
  // Sets the editor's body above the button row; the frame's buttons and
  // print footer are placed once this is called.
  void SetBody(QLayout* body);

  // The editor's own steps of an activation, after the fill.
  virtual void AfterFill() {}
  // After the whole activation, the changed flags put back: what is done
  // here counts as an edit.
  virtual void AfterActivate() {}
  // A text box's value passed its range check.
  virtual void AfterSpecChecked(int /*item*/) {}
  // An editable combo holding one of its choices is left as it is.
  virtual bool KeepsComboText(int /*item*/, int /*listIndex*/) const { return false; }
  // Item `item`'s box or editable combo takes words (a file name, words
  // after its number), which the editor reads itself when it is left.
  void ReadsOwnText(int item);
  // Slots the editor stores beside its specs (option buttons and the like).
  virtual void StoreOwnSlots() {}
  // Writes the controls' values into the editor's slots; an editor whose
  // store has rules of its own replaces it.
  virtual void StoreControlValues(const std::vector<SpecControlValue>& values);
  // The calculation menu of item `item`'s button and why it can not open now.
  virtual int CalcMenuOf(int /*item*/) const { return 0; }
  // The calculators item `item`'s button may open, asked without a
  // question: one unless the button asks which.
  virtual std::vector<int> CalcMenusOf(int item) const { return {CalcMenuOf(item)}; }
  // True when item `item`'s button opens a calculator the window computes.
  bool CalcWindowOpensFor(int item) const;
  virtual int CalcSideOf(int /*item*/) const { return 0; }
  virtual std::optional<std::string> CalcRefusal(int /*item*/) const { return std::nullopt; }
  // Whether the editor's specs go into the spec store before the
  // calculation window of item `item` loads, which reads some of them there.
  virtual bool StoresBeforeCalc(int /*item*/) const { return false; }
  virtual SaveWording SaveQuestionWording() const { return SaveWording::SameFileName; }
  // Whether the save question speaks of changes: the component's own flag
  // unless its file carries more.
  virtual bool ChangedForSave() const;
  // The caption, help and limits of an item that the editor fixes itself,
  // whatever its help file says; nothing for the others.
  virtual std::optional<SpecHelp> FixedHelp(int /*item*/) const { return std::nullopt; }
  // OK refused by a rule of the editor's own, which has told the user why;
  // the window stays open as it is. The window may have gone meanwhile.
  virtual bool RefusesOk() { return false; }
  // An item the editor shows but never writes back keeps its stored text.
  virtual bool WritesItem(int /*item*/) const { return true; }
  // Whether item `item`'s "Clc" button may be used now (besides its window
  // being part of the program).
  virtual bool CalcButtonAllowed(int /*item*/) const { return true; }
  // The print footer is shown in place of the buttons, or hidden again.
  virtual void PrintFooterShown(bool /*shown*/) {}
  // What the help panel shows while a command button or the comment box
  // has the focus; nothing leaves it as it is.
  virtual std::optional<std::string> ButtonHint(int /*index*/) const { return std::nullopt; }
  virtual std::optional<std::string> CommentHint() const { return std::nullopt; }
  // Before a library retrieve replaces the component.
  virtual void BeforeRetrieve() {}
  // A command button that stays in the printed picture.
  virtual bool ShownWhilePrinting(int /*index*/) const { return false; }
  // The editor's own enabling, after the frame has set its buttons'.
  virtual void UpdateOwnButtons() {}

  // True while an activation fills the controls from the spec store.
  bool Filling() const { return filling_; }
  // From AfterFill: a setting of the editor's own controls is shown with
  // none of its choices; the activation tells the user, as it does of a
  // list holding none of its entries.
  void NoChoiceShown(const HeldText& setting) { heldWithoutChoice_.push_back(setting); }
  // From AfterFill: the switch in `slot` shown on its two options or its
  // box as the run reads it; a text the check refuses shows neither, is
  // told as above and gives nothing.
  std::optional<bool> ShowSpecSwitch(int slot, QRadioButton& on, QRadioButton& off);
  std::optional<bool> ShowSpecSwitch(int slot, SwitchCheckBox& box);

  // Marks that a window of the editor's own opens now; `open` opens it.
  void OpenChild(const std::function<void()>& open);

  void ShowHelpText(const QString& text);
  // The help file as the last activation read it.
  const EditorHelp& Help() const { return help_; }
  // Replaces the help text item `item` shows until the next activation.
  void SetHelpTag(int item, const QString& text);
  QString HelpTag(int item) const;
  void MarkChanged();
  // Enables item `item`'s "Clc" button by the editor's rule, while there is
  // a calculation window to open.
  void EnableCalcButton(int item, bool enabled);
  // Enables the buttons whose windows are part of the program.
  void UpdateButtonStates();

  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ItemOf(const QObject* control) const;
  QWidget* EntryOf(int item) const;
  std::vector<SpecControlValue> ControlValues() const;
  void ShowValues(const std::vector<SpecControlValue>& values);
  // The check of item `item`'s box or editable combo, left holding `text`
  // (`entered` as it took the focus).
  std::optional<SpecBoxVerdict> LeaveBox(int item, const QString& text, const QString& entered);
  // The activation went to another window of the program.
  void LostActivation(bool keepOpen);
  // Names this editor's component as the current one (and its library).
  void TakeCurrentComponent();
  // What the library's open and save work on: the editor's engine, shell's
  // state and preferences.
  FileLibraryContext FileContext() const;
  void BuildButtons();
  void SetCalcButton(int item);
  void ShowPrintFooter(bool shown, const QString& footer);
  // Tells, once while the window is open, of the settings the fill showed
  // with none of their choices.
  void TellHeldWithoutChoice();

  EngineData& engine_;
  ShellState& shell_;
  Preferences& prefs_;
  const std::filesystem::path& folder_;
  EngineData* asOpened_;
  const EditorSpec& spec_;
  std::vector<QString> designCaptions_;
  std::vector<QLabel*> specName_;
  std::vector<QLineEdit*> specData_;
  std::vector<QComboBox*> cmbSpecData_;
  std::vector<QPushButton*> clcButton_;
  std::vector<bool> ownText_;   // by item: words the editor reads itself
  std::vector<bool> calcRule_;  // by item: the editor's own rule for its "Clc" button
  std::vector<std::optional<std::string>> keptText_;
  std::vector<HeldText> heldWithoutChoice_;
  QString toldWithoutChoice_;  // the notice last shown since the window opened
  std::vector<QString> helpTags_;
  std::vector<QPushButton*> buttons_;
  std::vector<int> buttonOrder_;
  QPlainTextEdit* text1_ = nullptr;
  QGroupBox* commentsFrame_ = nullptr;
  QGroupBox* helpFrame_ = nullptr;
  QLabel* helpPanel_ = nullptr;
  QLabel* label3_ = nullptr;
  QMenu* openMenu_ = nullptr;

  SpecEntryState entry_;
  EditorHelp help_;
  PrinterSetup printerSetup_;
  EditorClock clock_ = LocalTimeNow;
  // True until the first fill and after every store on a loss of the
  // activation: the store may have changed since, so the next activation
  // refills and a close does not store again.
  bool needsRefill_ = true;
  // The window has been shown and given its opening focus.
  bool opened_ = false;
  bool filling_ = false;
  bool printing_ = false;
  // A window of the editor's own is open: losing the activation to it
  // stores and keeps the editor.
  bool openedChild_ = false;
  ActivationFollower* activation_ = nullptr;
  SpecBoxes* boxes_ = nullptr;
};

}  // namespace vm
