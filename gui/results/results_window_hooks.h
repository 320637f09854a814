#pragma once
// The program's one results window, a child of the main window opened
// maximized, and the hooks through which the results display reaches it.
class QMdiArea;
class QWidget;

namespace vm {

struct ProgramState;
class ResultsWindow;

// Makes the results display load the window inside `area` when it shows
// results; the main window's panels `hidden` and tool bar `enabledAgain`
// are hidden once the window has the keyboard, and stay hidden while it is
// open (`enabledAgain` is enabled again when it closes), and when it
// closes they take the keyboard focus. What the window and its hooks work on is
// `program`'s.
void InstallResultsWindow(QMdiArea& area, QWidget& hidden, QWidget& enabledAgain,
                          ProgramState& program);

// The results window while it is loaded.
ResultsWindow* LoadedResultsWindow();
// Closes it (an abandoned run).
void CloseResultsWindow();

}  // namespace vm
