#pragma once
// Opening the help window, the tips and the document viewers from any
// window: what the Help buttons, the Help menus and the hooks of windows
// built apart from these call.
#include <QPointer>
#include <QWidget>

#include "app/program_state.h"
#include "help/viewers.h"

namespace vm {

class HelpWindow;

// Opens the help window on page `page` of `topic` above `opener` (the
// window whose Help was pressed), paging through `shell`'s help topic and
// page. The results window's, the See-Engine's and the graph title
// editor's topics wait until it is closed; the others leave the opener
// working. A help window already open gives way.
// The pages are read from the program folder `folder`.
HelpWindow* OpenHelpWindow(ShellState& shell, const std::filesystem::path& folder, int topic,
                           int page, QWidget* opener);

// The spec windows' Help: marks a child window open in `shell` (so the
// opener stays when the help takes the activation) and opens the help
// window above the active window.
void ShowHelp(ShellState& shell, const std::filesystem::path& folder, int topic, int page);

// The input-help introduction, first-use tip 0, for the head editor's
// introduction `topic` (2): shown modally when its state in `config` lets
// it.
void ShowIntroHelp(ShellState& shell, ConfigData& config, int topic);

// First-use tip `number`, modal above `parent`, its state kept in `config`;
// the caller has checked and set that state. `shell` records the tip up.
void ShowHelpTip(int number, ShellState& shell, ConfigData& config, QWidget* parent = nullptr);
// First-use tip `number` over `owner`, the window it explains. When that
// window has gone or is hidden by the time the tip's turn comes (closed
// while the results were still being shown, say) the tip is given back, to
// come at a later occasion, instead of landing over another window.
void ShowHelpTipOver(int number, ShellState& shell, ConfigData& config,
                     const QPointer<QWidget>& owner);
// Gives back first-use tip `number`, asked for but not shown, so that it
// comes at a later occasion.
void GiveTipBack(ConfigData& config, int number);

// The help window now open, or nullptr.
HelpWindow* LoadedHelpWindow();
// True while a help window opened over `opener` is on the screen.
bool HelpOpenOver(const QWidget* opener);

// The viewers on the program's configuration and the desktop's opener.
ViewerContext ProgramViewers(ProgramState& program);

}  // namespace vm
