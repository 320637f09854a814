// The spec editor frame's command buttons: Help, Retrieve from Library,
// Save to Library, Print and the "Clc" buttons.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>

#include "calcmenus/compute_estimate.h"
#include "editors/editor_texts.h"
#include "editors/spec_editor_window.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "filelib/file_library_hooks.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "printouts/print_picture.h"
#include "printouts/program_printer.h"

namespace vm {

FileLibraryContext SpecEditorWindow::FileContext() const {
  return {engine_, shell_, prefs_, FileHooks(), folder_, asOpened_};
}

void SpecEditorWindow::PressHelp() {
  StoreSpecs();
  shell_.CurrentComponent = spec_.component;
  shell_.HelpTopic = spec_.helpTopic;
  shell_.HelpPage = 0;
  const EditorHooks& hooks = EditorWindowHooks();
  if (!hooks.ShowHelp) return;
  OpenChild([&] { hooks.ShowHelp(spec_.helpTopic, 0); });
}

void SpecEditorWindow::Retrieve(bool example) {
  BeforeRetrieve();
  StoreSpecs();
  // The library browser names the component in its captions: the main
  // window's activation (behind a tip, a message) may have left the
  // engine's words there since this editor last took the activation.
  TakeCurrentComponent();
  if (!FileHooks().ShowLibraryBrowser) return;
  OpenChild([&] { RetrieveComponent(FileContext(), example); });
}

void SpecEditorWindow::PressSave() {
  StoreSpecs();
  TakeCurrentComponent();
  const auto c = static_cast<std::size_t>(spec_.component);
  const QPointer<SpecEditorWindow> self(this);
  const Answer answer =
      CurrentPrompter().Show(SaveQuestion(SaveQuestionWording(), ChangedForSave(),
                                          spec_.componentTitle, engine_.ComponentFileNames[c]));
  // Closed behind the question: its values are stored, nothing is saved.
  if (!self || (answer != Answer::Yes && answer != Answer::No)) return;
  // A save that asks for a name opens the save dialog, a window of the
  // editor's own; one that writes at once opens nothing.
  OpenChild([&] { SaveComponent(FileContext(), answer); });
  openedChild_ = shell_.ChildWindowFlag == 1;
}

bool SpecEditorWindow::ChangedForSave() const {
  return engine_.ChangedFlags[static_cast<std::size_t>(spec_.component)] != 0;
}

void SpecEditorWindow::PressCalc(int item) {
  if (auto refusal = CalcRefusal(item)) {
    ShowMessage(*refusal, "");
    return;
  }
  const EditorHooks& hooks = EditorWindowHooks();
  if (!hooks.OpenCalcWindow) return;
  CalcMenuRequest request;
  const QPointer<SpecEditorWindow> self(this);
  // The menu may be chosen through a question, behind which the editor
  // can be closed.
  request.CalcMenuNumber = CalcMenuOf(item);
  if (!self) return;
  // A question before the menu answered with Cancel: nothing opens.
  if (request.CalcMenuNumber <= 0 || !CalcMenuAvailable(request.CalcMenuNumber)) return;
  request.CalcMenuSide = CalcSideOf(item);
  if (StoresBeforeCalc(item)) {
    StoreSpecs();
    shell_.CurrentComponent = spec_.component;
  }
  request.component = spec_.component;
  request.item = item;
  request.openerForm = spec_.formName;
  request.live = LiveValues();
  request.ReadLive = [editor = QPointer<SpecEditorWindow>(this), snapshot = request.live] {
    return editor ? editor->LiveValues() : snapshot;
  };
  // After a write the editor refills at once: its activation may not come
  // back to it.
  request.Reactivate = [editor = QPointer<SpecEditorWindow>(this)] {
    if (!editor) return;
    editor->Activate();
    editor->raise();
    editor->activateWindow();
  };
  // Otherwise no store here: the loss of the activation to the calculation
  // window stores, and the window reads the boxes as they are.
  OpenChild([&] { hooks.OpenCalcWindow(request); });
}

void SpecEditorWindow::PressLayout() {
  StoreSpecs();
  shell_.CurrentComponent = spec_.component;
  const EditorHooks& hooks = EditorWindowHooks();
  if (!hooks.ShowLayout) return;
  OpenChild([&] { hooks.ShowLayout(); });
}

void SpecEditorWindow::ShowPrintFooter(bool shown, const QString& footer) {
  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    if (buttons_[k]) buttons_[k]->setVisible(!shown || ShownWhilePrinting(static_cast<int>(k)));
  }
  label3_->setText(footer);
  label3_->setVisible(shown);
  PrintFooterShown(shown);
  layout()->activate();
  resize(width(), qMax(height(), layout()->minimumSize().height()));
}

void SpecEditorWindow::PressPrint() {
  StoreSpecs();
  shell_.CurrentComponent = spec_.component;
  const QPointer<SpecEditorWindow> self(this);
  const auto comment = CurrentPrompter().InputBox(PrintCommentPrompt, "Printed Comment", " ");
  if (!self || !comment || comment->empty()) return;
  QPrinter& printer = ProgramPrinter();
  if (!printerSetup_(printer, this) || !self) return;

  const std::string footer =
      PrintFooter(engine_.ComponentFileNames[0], spec_.componentTitle,
                  engine_.ComponentFileNames[static_cast<std::size_t>(spec_.fileComponent)],
                  clock_(), *comment);
  const QSize size = this->size();
  printing_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowPrintFooter(true, MessageToQ(footer));
  const bool printed = PrintPictureFitPage(printer, CaptureFormImage(this));
  ShowPrintFooter(false, QString());
  resize(size);
  QApplication::restoreOverrideCursor();
  printing_ = false;
  if (!printed) {
    ShowMessage("The printer could not be started, so nothing was printed.", "Print",
                Icon::Exclamation);
  }
}

}  // namespace vm
