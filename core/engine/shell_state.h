#pragma once
// The small values the main window, the editors and the file library share,
// grouped by what they are about: the component in front, results and runs,
// the next open or save, the last open, windows and help. The program's
// state owns it and hands it down. Values kept between runs live with their
// files instead: the tip states in the configuration, the external drive
// letter in the preferences.
#include <array>
#include <string>
#include <vector>

#include "saving/written_record.h"

namespace vm {

// ResultsState values.
inline constexpr int kResultsNone = 0;
inline constexpr int kResultsCurrent = 1;
inline constexpr int kResultsSavedTest = 2;
inline constexpr int kResultsHistoryTest = 3;

// FileGeneration values of the file just read.
inline constexpr int kCurrentLayout = 0;
inline constexpr int kLayout210 = 21;
inline constexpr int kFileRefused = -2;
// Recognised, but the file ends before all of it could be read.
inline constexpr int kFileDamaged = -3;
// An earlier version's file, read and converted.
inline constexpr int kEarlierVersionFile = 1;

// Which component is in front of the main window and where its library lies.
struct FrontComponentState {
  int CurrentComponent = 0;    // 0..15, or 20 while a saved test is shown
  std::string ComponentTitle;  // "Engine", "Cylinder Head", ...
  std::string LibraryFolder;   // "Users Head Files", below the program folder
};

// The results shown and the runs that make them.
struct RunsState {
  int ResultsState = kResultsNone;  // 0 none, 1 current engine, 2 saved test, 3 history test
  std::string TestTitle;
  int NewResultsFlag = 0;
  int HistoryRowIndex = 0;
  int CalcCount = 0;
  int PastTestsFlag = 0;
  int InputErrorFlag = 0;
  int StopRequest = 0;  // 0 run on, 1 stop and keep, 2 abandon
  int ChainFlag = 0;    // 0 single run, else the chain step
  int SuperchargedFlag = 0;
  int FuelInjectedFlag = 0;
  int AutoLinkPendingFlag = 0;
  int HistoryPendingFlag = 0;  // 1: the results display adds the run to the history log
  int StaleResultsFlag = 0;    // 1 after Back from new results, until the next run
  // 1 while a calculation runs: the commands that would start another one,
  // or change the engine under it, are refused.
  int RunInProgress = 0;
  int ChainAverageFlag = 0;
  // The RPM whose recorded cycle the cycle views show (the See-Engine and
  // the cycle graphs); 0 until one is chosen.
  int CycleRpm = 0;
};

// How the next open or save goes: set by the window that asks, read by the file library.
struct NextFileState {
  int SaveMode = 0;  // <=0 ask, 1 current engine, 2 library file, 3/4 ChosenPath
  std::string ChosenPath;
  int FileDialogFlag = 0;
  int ExternalDriveFlag = 0;  // the drive letter is the preferences' ExternalDriveLetter
  int ExampleLibraryFlag = 0;
  std::string ExampleComboFolder;  // set by the example windows before they read lists
  int CommentsOnSaveFlag = 0;
};

// What the last open found, and what this run knows of the files it opened and wrote.
struct LastOpenState {
  int OpenFailedFlag = 0;
  int EngineLoads = 0;  // files read into the engine in this run
  int FileGeneration = kCurrentLayout;
  int MetricFileFlag = 0;
  int FileCheckState = 0;  // 0 readable, 1 invalid name or folder, 2 other failure
  // Files opened with signs of damage in this run, until the program first
  // writes bytes of its own over them; the copies kept of them, and what
  // the program wrote there, are recorded on the disk
  // (filelib/suspect_files.h).
  std::vector<std::string> SuspectFiles;
  // This run's own entries of that record, kept here too, so that the run
  // knows its own bytes where the record on the disk can not be written.
  WrittenRecord WrittenInRun;
  // The user has been told that the record on the disk can not be written.
  bool WrittenRecordFailureTold = false;
  // The first item an import of an earlier version's file could not read
  // as a number (its line, 0 for none), its text and what was taken; or,
  // ended, the line after the last the file holds.
  int ImportSuspectLine = 0;
  bool ImportSuspectEnded = false;
  std::string ImportSuspectValue;
  std::string ImportSuspectReason;
  // The items of one previewed file by position, and its comments.
  std::array<std::string, 361> LineBuffer;
  std::array<std::string, 16> PreviewComments;
  // Work buffer of the importers of earlier files, in the "2.10" layout.
  std::array<std::string, 301> OldLayoutSpecs;
};

// Which windows are open over the others, and the help they show.
struct WindowsHelpState {
  int ChildWindowFlag = 0;
  // 1 once the intake editor has told of a supercharged engine in this run.
  int SuperchargedNoticeShown = 0;
  int ExtraFormHeight = 0;
  // The compressor map window: 0 the map editor, 1 a view-only map during a
  // run, 2 just opened from the progress window.
  int CompressorMapViewMode = 0;
  int HelpTopic = 0;
  int HelpPage = 0;
  // The history window: 1 while it is in front after the results window's
  // "History"; 1 when it was opened to pick the tests the graphs overlay.
  int HistoryShownFlag = 0;
  int HistoryPickFlag = 0;
  // The manual page of the open calculation, named by its help's caption.
  std::string CalcMenuHelpTopic;
  // The calculator the calculation window shows, and its side: 0 intake,
  // 1 exhaust (or the second turbo stage).
  int CalcMenuNumber = 0;
  int CalcMenuSide = 0;
  int TipNumber = 0;
  int IntroTopic = 0;  // which input-help introduction tip 0 gives
  int IntroAltTextFlag = 0;
  int NoticeCode = 0;
  // 1 from the analysis report's build until its notice is acknowledged.
  int AnalysisNoticePending = 0;
  std::string SoughtFile;
};

// The shell's state: its groups side by side, each field named as always
// (shell.ResultsState), so a function that needs one group can take it alone.
struct ShellState : FrontComponentState, RunsState, NextFileState, LastOpenState, WindowsHelpState {};

}  // namespace vm
