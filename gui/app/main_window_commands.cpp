// The main window's behaviour: activation, the summary, its commands and
// leaving the program.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "app/about_box.h"
#include "app/commands_summary_window.h"
#include "app/decimal_comma.h"
#include "app/decimal_comma_warning.h"
#include "app/form_registry.h"
#include "app/main_commands.h"
#include "app/main_exit.h"
#include "app/main_summary.h"
#include "app/main_window.h"
#include "app/notice_window.h"
#include "editors/editor_hooks.h"
#include "filelib/comment_text.h"
#include "filelib/file_dialogs.h"
#include "filelib/file_names.h"
#include "filelib/save_engine_file.h"
#include "help/help_screens.h"
#include "help/help_tips.h"
#include "help/settled_tip.h"
#include "platform/button_menu.h"
#include "platform/guarded_modal.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/window_services.h"
#include "prefs/preferences_window.h"
#include "results/calc_commands.h"

namespace vm {

namespace {

// A comment in a one-row label: its lines side by side.
QString CommentLabel(const std::string& comment) {
  return CommentToQ(comment)
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
      .join(QStringLiteral("  "));
}

void DefaultCursor() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace

bool MainWindow::Load() {
  if (!InitMainWindow(ctx_.names, ctx_.shell, GetWindowsVersionName().toStdString(), ctx_.folder))
    return false;
  UpdateMainCaption();
  return true;
}

void MainWindow::ActivateMain() {
  // A message box shown from here activates the window again when it closes.
  if (activating_ || ending_) return;
  activating_ = true;
  DefaultCursor();
  const ActivationSteps steps = vm::ActivateMain(ctx_, picture2_->isVisibleTo(this));
  if (steps.showNotice)
    ShowNotice(ctx_.shell.NoticeCode, [this] { ctx_.run.NoticeAnswered = true; });
  if (steps.showEngineComment) ShowEngineComment(ctx_.engine.ComponentComments[0]);
  RefreshSummary();
  if (steps.showReadmeTip) {
    ShowTipWhenSettled(kReadmeTip, ctx_.shell, ctx_.config, this,
                       [this] { ctx_.config.HelpTipStates[kReadmeTip] = kTipMayShow; });
  }
  if (steps.offerImport && ctx_.hooks.OfferImportFromOldVersion) {
    ctx_.hooks.OfferImportFromOldVersion();
  }
  if (steps.showManualTip)
    ShowTipWhenSettled(kManualTip, ctx_.shell, ctx_.config, this,
                       [this] { ManualTipMissed(ctx_.run); });
  UpdateCommandStates();
  activating_ = false;
}

void MainWindow::SplashClosed() {
  // The notice shows once more in front of the main window, unless the user
  // has answered it already: a window answered never comes back by itself.
  if (!ctx_.run.NoticeAnswered) ctx_.run.NoticeShown = 0;
  setEnabled(true);
  DefaultCursor();
  show();
  raise();
  // Already in front (the splash never took the focus), or one of its own
  // windows has the focus (the notice from its first activation has it once
  // the splash's three seconds are up): a request for the activation is
  // then taken as met already or dropped by the desktop, and the activation
  // that shows the notice again would not come by itself.
  if (isActiveWindow() || (windowHandle() && windowHandle()->isActive())) {
    ActivateMain();
  } else {
    activateWindow();
  }
  componentButtons_[0]->setFocus();
}

void MainWindow::ShowNotice(int noticeCode, const std::function<void()>& closedByUser) {
  if (notice_) notice_->close();
  notice_ = NoticeWindow::Load(noticeCode, program_.paragraphLines, program_.shell, program_.folder,
                               this);
  if (!notice_) return;
  if (closedByUser) connect(notice_, &NoticeWindow::closedByUser, this, closedByUser);
  notice_->setEnabled(true);
  notice_->show();
  notice_->raise();
  notice_->activateWindow();
}

void MainWindow::ShowEngineComment(const std::string& comment) {
  const QString text = CommentToQ(comment);
  // Putting the same text back is no change.
  if (text1_->toPlainText() != text) text1_->setPlainText(text);
}

void MainWindow::StoreEngineComment() {
  ctx_.engine.ComponentComments[0] = CommentFromQ(text1_->toPlainText());
}

void MainWindow::RefreshSummary() {
  UpdateEngineVolumes();
  UpdateMainCaption();
  UpdateComponentLabels();
}

void MainWindow::UpdateEngineVolumes() {
  panel3D1_[1]->setText(MessageToQ(EngineVolumesText(ctx_.engine, ctx_.prefs)));
  panel3D1_[0]->setText(MessageToQ(TitleCommentsText(ctx_.prefs)));
}

void MainWindow::UpdateMainCaption() {
  const MainCaption caption = vm::UpdateMainCaption(ctx_.engine, ctx_.shell);
  // The window in front inside the main window (the graph) keeps its caption.
  const QString front = FrontCaption(*mdiArea_);
  if (!front.isEmpty()) {
    setWindowTitle(front);
  } else if (caption.windowCaption) {
    setWindowTitle(ToQ(*caption.windowCaption));
  }
}

void MainWindow::UpdateComponentLabels() {
  const ComponentLabels labels = vm::UpdateComponentLabels(ctx_.engine);
  for (std::size_t i = 0; i < labels.Label1.size(); ++i)
    componentLabels_[i]->setText(ToQ(labels.Label1[i]));
  for (std::size_t i = 0; i < labels.Label2.size(); ++i) {
    label2_[i]->setText(CommentLabel(labels.Label2[i]));
  }
}

void MainWindow::UpdateCommandStates() {
  // Each command is enabled once the window or action it leads to is part
  // of the program; until then it is shown, but disabled.
  const bool browser = static_cast<bool>(ctx_.fileHooks.ShowLibraryBrowser);
  const bool nameDialog = static_cast<bool>(ctx_.fileHooks.ShowSaveFileDialog);
  const bool libraryName =
      LibraryFilePath("Users Total Engine Files", ctx_.engine.ComponentFileNames[0], ctx_.folder)
          .has_value();
  for (const char* name :
       {"mnuOpenExample", "mnuFilLoad", "mnuOpenExamplePopUp", "mnuOpenSavedPopUp"}) {
    actions_.value(QString::fromLatin1(name))->setEnabled(browser);
  }
  cmdOpen_->setEnabled(browser);
  actions_.value(QStringLiteral("mnuSaveAs"))->setEnabled(nameDialog);
  cmdSave_->setEnabled(nameDialog);
  actions_.value(QStringLiteral("mnuFilSave"))->setEnabled(nameDialog || libraryName);

  // A calculation needs the engine model; the results of earlier runs and
  // saved tests are there to show again in any case.
  const bool calculate = static_cast<bool>(CalcModelsMaker());
  actions_.value(QStringLiteral("mnuCalc"))->setEnabled(calculate);
  cmdRun_->setEnabled(calculate);
  command3D1_->setEnabled(true);

  actions_.value(QStringLiteral("mnuPref"))->setEnabled(true);
  cmdCmnts_->setEnabled(true);
  for (std::size_t k = 0; k < componentButtons_.size(); ++k) {
    componentButtons_[k]->setEnabled(SpecEditorOpeners().count(kComponentButtonForms[k]) > 0);
  }
}

void MainWindow::OpenComponentEditor(int button) {
  if (RefuseWhileRunning(ctx_.shell) || !DecimalCommaCheck()) return;
  const auto opener =
      SpecEditorOpeners().find(kComponentButtonForms[static_cast<std::size_t>(button)]);
  if (opener != SpecEditorOpeners().end()) opener->second();
}

bool MainWindow::DecimalCommaCheck() {
  if (!DecimalCommaInUse()) return true;
  GuardedModal<DecimalCommaWarning> warning(this);
  if (warning.Exec() != DecimalCommaWarning::kStopProgram) return true;
  EndProgram();
  return false;
}

void MainWindow::CallOpenFile() {
  UnloadForms();
  StoreEngineComment();
  vm::CallOpenFile(ctx_.File());
  UpdateCommandStates();
}

void MainWindow::OpenExampleEngine() {
  if (RefuseWhileRunning(ctx_.shell)) return;
  ctx_.shell.ExampleLibraryFlag = 1;
  ctx_.shell.ExternalDriveFlag = 0;
  CallOpenFile();
}

void MainWindow::OpenSavedEngine() {
  if (RefuseWhileRunning(ctx_.shell) || !DecimalCommaCheck()) return;
  StoreEngineComment();
  ctx_.shell.ExternalDriveFlag = 0;
  ctx_.shell.ExampleLibraryFlag = 0;
  CallOpenFile();
}

void MainWindow::OpenFromExternalDrive() {
  if (RefuseWhileRunning(ctx_.shell)) return;
  // The drive stays the one the preferences chose.
  ctx_.shell.ExternalDriveFlag = 1;
  ctx_.shell.ExampleLibraryFlag = 0;
  CallOpenFile();
}

void MainWindow::SaveEngine(int saveMode) {
  if (RefuseWhileRunning(ctx_.shell)) return;
  if (saveMode == kSaveLibraryFile) {
    if (!DecimalCommaCheck()) return;
    ctx_.shell.ResultsState = kResultsCurrent;
  }
  StoreEngineComment();
  ctx_.shell.ExternalDriveFlag = 0;
  ctx_.shell.FileDialogFlag = 0;
  ctx_.shell.ExampleLibraryFlag = 0;
  ctx_.shell.SaveMode = saveMode;
  SaveEngineFile(ctx_.File());
  UpdateCommandStates();
}

void MainWindow::SaveToExternalDrive() {
  if (RefuseWhileRunning(ctx_.shell)) return;
  StoreEngineComment();
  if (ctx_.prefs.Prefs[kPrefExternalDriveIndex] > 1) {
    ShowMessage(
        "Saving to a CD drive is not possible unless you have a Writable CD drive and have "
        "formatted the CD correctly using the Writable CD drive's software.",
        "");
  }
  ShellState& shell = ctx_.shell;
  shell.ExternalDriveFlag = 1;
  shell.FileDialogFlag = 1;
  shell.ExampleLibraryFlag = 0;
  shell.SaveMode = kSaveChosenPath;
  SaveEngineFile(ctx_.File());
  // The next save or open goes where its own command says, not here again.
  shell.ExternalDriveFlag = 0;
  shell.FileDialogFlag = 0;
}

void MainWindow::EndProgram() {
  ending_ = true;
  emit programEnding();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ActivateMain();
  if (event->type() == QEvent::WindowStateChange && isMinimized()) UnloadForms();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (ending_) {
    event->accept();
    return;
  }
  // Leaving in the middle of a run would store the engine with a chain
  // step's values in it.
  if (RefuseWhileRunning(ctx_.shell)) {
    event->ignore();
    return;
  }
  StoreEngineComment();
  if (!LeaveProgram(ctx_)) {
    event->ignore();
    return;
  }
  event->accept();
  EndProgram();
}

void MainWindow::ConnectCommands() {
  auto on = [this](const char* name, auto handler) {
    connect(actions_.value(QString::fromLatin1(name)), &QAction::triggered, this, handler);
  };
  on("mnuNew", [] { ShowMessage(NewEngineMessage(), "Building a New Engine", Icon::Information); });
  on("mnuOpenExample", [this] { OpenExampleEngine(); });
  on("mnuOpenExamplePopUp", [this] { OpenExampleEngine(); });
  on("mnuFilLoad", [this] { OpenSavedEngine(); });
  on("mnuOpenSavedPopUp", [this] { OpenSavedEngine(); });
  on("mnuFilSave", [this] { SaveEngine(kSaveLibraryFile); });
  on("mnuSaveAs", [this] { SaveEngine(kSaveAsk); });
  on("mnuOpenFloppy", [this] { OpenFromExternalDrive(); });
  on("mnuSaveFloppy", [this] { SaveToExternalDrive(); });
  on("mnuImportIndividual", [] { ShowMessage(ImportIndividualMessage(), "", Icon::Information); });
  on("mnuImportAll", [this] { ImportAllFromEarlier(); });
  on("mnuFilExit", [this] { close(); });
  on("mnuWinIntro", [this] {
    GuardedModal<CommandsSummaryWindow> intro(this);
    intro.Exec();
  });
  on("mnuAbout", [this] { AboutBox::ShowAbout(this); });
  on("mnuHelpHelp", [this] { OpenHelpWindow(ctx_.shell, ctx_.folder, 1000, 0, this); });
  on("mnuDisplayUsersManual", [this] { ShowManual(ProgramViewers(program_), "VMPMan"); });
  on("mnuDisplaySupplement", [this] { ShowManual(ProgramViewers(program_), "Supp"); });
  on("mnuReadme", [this] { ShowReadme(ProgramViewers(program_)); });
  on("mnuReadmeDocOld", [this] { ShowOldReadme(ProgramViewers(program_)); });
  on("mnuWeb", [this] { ShowWebPage(ProgramViewers(program_), kMakerWebAddress, kMakerWebAddress); });
  on("mnuRestartTips", [this] {
    RestartHelpTips(ctx_.config);
    ShowMessage(TipsRestartedMessage());
  });
  on("mnuOtherProducts", [this] { AboutBox::ShowAbout(this); });
  on("mnuPref", [this] {
    OpenPreferencesWindow(program_, [this] { RefreshSummary(); });
  });
  connect(cmdOpen_, &QPushButton::clicked, this,
          [this] { PopUpAtButton(*openPopup_, *cmdOpen_); });
  connect(cmdSave_, &QPushButton::clicked, this, [this] { SaveEngine(kSaveAsk); });
  connect(cmdCmnts_, &QPushButton::clicked, this, [this] {
    if (RefuseWhileRunning(ctx_.shell)) return;
    StoreEngineComment();
    ctx_.shell.CommentsOnSaveFlag = 0;
    OpenNamesAndComments(ctx_.File(), false);
  });
  on("mnuCalc", [this] { CalcHp(*this); });
  connect(cmdRun_, &QPushButton::clicked, this, [this] { CalcHp(*this); });
  connect(command3D1_, &QPushButton::clicked, this, [this] { PastTests(*this); });
  for (int k = 0; k < static_cast<int>(componentButtons_.size()); ++k) {
    connect(componentButtons_[k], &QPushButton::clicked, this,
            [this, k] { OpenComponentEditor(k); });
  }
}

}  // namespace vm
