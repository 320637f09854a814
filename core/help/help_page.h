#pragma once
// The page the help window shows: its caption and text, or the diagram of
// how the program's files are kept, where the window stands and how large it
// is (twips), and which paging buttons can be pressed. The topic and page
// come from the shell's HelpTopic and HelpPage, which the paging changes.
#include <filesystem>
#include <string>

#include "engine/shell_state.h"

namespace vm {

struct HelpPageView {
  std::string fileName;  // the page file read, upper case
  std::string caption;
  std::string body;      // empty on the diagram page
  bool diagram = false;  // the page shows the diagram instead of text
  int lastPage = 0;      // HelpLastPage: the topic's last page
  bool previousEnabled = false;
  bool nextEnabled = false;
  std::string closeCaption;  // "OK (done)" on the last page, else "Cancel"
};

// Where the window stands and how large it is, in twips.
struct HelpFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int buttonsTop = 0;
};

// The text label's fixed width; its height follows its wrapped text.
inline constexpr int kHelpLabelWidth = 7000;

// Reads the page HelpPage of topic HelpTopic. A topic the table does not
// hold, like a missing page file, gives an empty page with only its close
// button to press. The pages are read from the program folder `folder`.
HelpPageView ShowHelpPage(const ShellState& shell, const std::filesystem::path& folder);

// The frame of a text page whose label is `labelHeight` twips high.
HelpFrame TextPageFrame(int labelHeight);
// The frame of the diagram page.
HelpFrame DiagramPageFrame();

// "Next Screen" and "Previous Screen": one page on, or back, within the
// topic; the caller shows the page again.
void NextHelpScreen(ShellState& shell);
void PreviousHelpScreen(ShellState& shell);

// The topics whose opener waits until the help window is closed.
bool HelpShownModal(int topic);

}  // namespace vm
