/*
 * Turns the shell's help topic and page number into what the help window displays, and moves that
 * number within the topic's pages. Paging changes only the shell, so a view built earlier goes
 * stale until ShowHelpPage runs again.
 */
#include "help/help_page.h"

#include "help/help_text.h"
#include "help/help_topics.h"

namespace vm {

namespace {

int LastPage(int topic) {
  auto entry = FindHelpTopic(topic);
  return entry ? entry->lastPage : 0;
}

}  // namespace

HelpPageView ShowHelpPage(const ShellState& shell, const std::filesystem::path& folder) {
  HelpPageView view;
  const auto entry = FindHelpTopic(shell.HelpTopic);
  // An unknown topic counts as having page 0 alone, so at page 0 both paging buttons are off and
  // the close button reads "OK (done)".
  view.lastPage = entry ? entry->lastPage : 0;
  if (entry) {
    HelpText text =
        ReadHelpText(entry->prefix + std::to_string(shell.HelpPage) + ".txt", shell.HelpPage,
                     shell.CurrentComponent, shell.ComponentTitle, folder);
    view.fileName = text.fileName;
    view.caption = std::move(text.title);
    if (shell.HelpTopic == kCalcMenuHelpTopic) {
      view.caption += " (p " + shell.CalcMenuHelpTopic + " )";
    }
    // The title read from the page file selects the diagram; the test needs "Draw Pic" at the very
    // start.
    view.diagram = view.caption.rfind("Draw Pic", 0) == 0;
    if (view.diagram) {
      view.caption = "Diagram of How Various Types of Files Are Saved";
    } else {
      view.body = std::move(text.body);
    }
  }
  view.previousEnabled = shell.HelpPage != 0;
  view.nextEnabled = shell.HelpPage != view.lastPage;
  view.closeCaption = shell.HelpPage == view.lastPage ? "OK (done)" : "Cancel";
  return view;
}

HelpFrame TextPageFrame(int labelHeight) {
  HelpFrame frame;
  frame.left = 1000;
  frame.height = labelHeight + 1200;
  frame.width = kHelpLabelWidth + 400;
  // The bottom edge stays at 6500 twips and the window grows upward: a label of 3000 gives height
  // 4200 and top 2300.
  frame.top = 7000 - frame.height - 500;
  frame.buttonsTop = labelHeight + 300;
  return frame;
}

HelpFrame DiagramPageFrame() { return {100, 7000 - 6400 - 500, 9400, 6400, 5500}; }

void NextHelpScreen(ShellState& shell) {
  if (shell.HelpPage < LastPage(shell.HelpTopic)) ++shell.HelpPage;
}

void PreviousHelpScreen(ShellState& shell) {
  if (shell.HelpPage > 0) --shell.HelpPage;
}

bool HelpShownModal(int topic) { return topic == 900 || topic == 564 || topic == 566; }

}  // namespace vm
