/*
 * Puts help windows and first-use tips on the screen and remembers the open help window. ShowHelp
 * raises the child-window flag and passes to OpenHelpWindow, which closes any earlier window
 * first. Tips go through ShowHelpTip, which lets one up at a time; a tip that cannot be shown then
 * goes to GiveTipBack, so its state permits another try.
 */
#include "help/help_screens.h"

#include <QApplication>
#include <QPointer>

#include "app/form_registry.h"
#include "engine/shell_state.h"
#include "help/desktop_opener.h"
#include "help/help_page.h"
#include "help/help_tip_window.h"
#include "help/help_window.h"
#include "platform/guarded_modal.h"
#include "platform/handler_deletion_guard.h"
#include "settings/config_data.h"

namespace vm {

namespace {

// The pointer clears itself when the window is destroyed, as it is after closing, so callers get
// nullptr rather than a dangling address.
QPointer<HelpWindow>& Loaded() {
  static QPointer<HelpWindow> window;
  return window;
}

// The input-help introduction.
constexpr int kIntroTip = 0;

}  // namespace

HelpWindow* OpenHelpWindow(ShellState& shell, const std::filesystem::path& folder, int topic,
                           int page, QWidget* opener) {
  if (Loaded()) Loaded()->close();
  shell.HelpTopic = topic;
  shell.HelpPage = page;
  auto* window = new HelpWindow(shell, folder, opener);
  Loaded() = window;
  RegisterForm(QStringLiteral("HelpForm"), window);
  if (HelpShownModal(topic)) {
    // exec() deletes a delete-on-close dialog before it returns, so the guard yields nullptr after
    // a modal showing.
    QPointer<HelpWindow> guard(window);
    window->exec();
    return guard.data();
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void ShowHelp(ShellState& shell, const std::filesystem::path& folder, int topic, int page) {
  shell.ChildWindowFlag = 1;
  OpenHelpWindow(shell, folder, topic, page, QApplication::activeWindow());
}

void ShowIntroHelp(ShellState& shell, ConfigData& config, int topic) {
  if (!TipMayShow(config, kIntroTip)) return;
  shell.IntroTopic = topic;
  shell.ChildWindowFlag = 1;
  RunWaitingEvents();
  ShowHelpTip(kIntroTip, shell, config, QApplication::activeWindow());
  shell.ChildWindowFlag = 0;
}

void GiveTipBack(ConfigData& config, int number) {
  int& state = config.HelpTipStates[static_cast<std::size_t>(number)];
  // Only a tip marked as shown this run is reset; one in another state keeps it.
  if (state == kTipShownThisRun) state = kTipMayShow;
}

void ShowHelpTip(int number, ShellState& shell, ConfigData& config, QWidget* parent) {
  // One tip at a time: one asked for while another is up is given back.
  static bool tipUp = false;
  if (tipUp) return GiveTipBack(config, number);
  // Clears the flag however the function is left, an exception included; otherwise no tip would
  // show again in this run.
  const struct Up {
    Up() { tipUp = true; }
    ~Up() { tipUp = false; }
  } up;
  shell.TipNumber = number;
  GuardedModal<HelpTipWindow> tip(number, config, parent);
  tip.Exec();
}

void ShowHelpTipOver(int number, ShellState& shell, ConfigData& config,
                     const QPointer<QWidget>& owner) {
  if (!owner || !owner->isVisible()) return GiveTipBack(config, number);
  ShowHelpTip(number, shell, config, owner.data());
}

HelpWindow* LoadedHelpWindow() { return Loaded().data(); }

bool HelpOpenOver(const QWidget* opener) {
  return Loaded() && Loaded()->isVisible() && Loaded()->parentWidget() == opener;
}

ViewerContext ProgramViewers(ProgramState& program) {
  return {ProgramOpener(), program.config, program.viewers, program.folder};
}

}  // namespace vm
