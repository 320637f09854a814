#pragma once
// What sets the spec editors apart from one another, as data: which
// component and spec-store section each edits, its help file and choice
// lists, its titles and library, and its buttons. The editor windows and
// the frame they share read their constants from here.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct EditorSpec {
  std::string formName;        // the window's id, "frmShortBlock"
  std::string designCaption;   // the caption before the first activation
  int component = 0;           // CurrentComponent, ChangedFlags and names index
  int section = 0;             // spec i is slot SectionStart[section] + i
  int menu = 0;                // help<menu>.txt and COMBO\CMB<menu>-<i>
  int specCount = 0;           // items 0 .. specCount - 1, at most 31
  std::string componentTitle;  // ComponentTitle while the editor is in front
  std::string libraryFolder;   // LibraryFolder while the editor is in front
  // The component whose file name the caption shows (the fuel delivery the
  // intake file's, the dynamics the cam file's).
  int fileComponent = 0;
  // The words before the file name in the caption.
  std::string captionLead;
  bool hasLibrary = true;  // Retrieve and Save, a comment box and the open popup
  bool metricHelp = true;  // reads help<menu>-m.txt in millimetres
  int helpTopic = 550;     // the topic its Help button asks for
  int printButton = 4;     // index of the "Print" button among its buttons, -1 none
  bool escapePressesOk = true;
  std::vector<int> calcButtons;  // items with a "Clc" button
  // An edit marks the component's own changed flag beside the engine's; an
  // editor of a section only the total engine file carries marks the
  // engine's alone.
  bool marksOwnFlag = true;
  // Items shown as a choice list the editor fills itself, whatever the
  // kind of the slot they share.
  std::vector<int> ownLists;
};

inline constexpr int kMaxEditorSpecs = 31;

// The calculation conditions' item whose "Clc" button opens the dew point
// calculator (its pressure and elevation buttons show notes instead).
inline constexpr int kDewPointCalcItem = 3;
// How item `item` of `editor` is edited: its own list, else by its slot's
// SpecKinds.
int ItemKind(const EditorSpec& editor, int item);

// Every spec editor, in the order the main window's buttons reach them.
const std::vector<EditorSpec>& SpecEditors();

// The editor of that window id, or nullptr.
const EditorSpec* FindSpecEditor(std::string_view formName);

}  // namespace vm
