#pragma once
// The history log: after every single run the run is entered at the top of
// the history index, saved as a numbered test in the HISTORY folder
// (nn.DAT, nn.SPC, nn.PLT) and the configuration file is written, so the
// log outlives the program's run.
#include <ctime>
#include <filesystem>
#include <string>

#include "results/results_context.h"
#include "saving/file_set.h"
#include "saving/opened_folder.h"
#include "settings/history_index.h"

namespace vm {

// The entry's title: "Thu Apr 20 06  2:05 pm: Untitled".
std::string HistoryTitle(const std::tm& now, const std::string& engineName);
// The graph title: "2:05 pm Untitled", the engine name cut to 16.
std::string HistoryGraphTitle(const std::tm& now, const std::string& engineName);

// The name of the engine that made entry `entry`'s run, as its title keeps
// it after the time ("Thu Apr 20 06  2:05 pm: V8 STREET.QRV"); when the user
// has retitled the entry, as its graph title keeps it ("2:05 pm V8 STREET",
// cut short); a graph title not of that form is taken whole.
std::string HistoryEngineName(const HistoryIndex& index, int entry);

// The entry dropped to make room: the oldest of entries 0..count-1 not
// marked "Save"; the oldest, count-1, when all are.
int HistorySlotToDrop(const HistoryIndex& index, int historyCount);
// The lowest number that none of the stored entries 1..99 uses and whose
// files are not in the History folder, as two digits; entries past the
// log's length count, so their files stay theirs. `released` (the entry the
// log just dropped) may be taken over although its files are there. Only
// when every number has files is the lowest one the index does not list
// taken. `history` is the History folder as the run's save opened it.
std::string FreeHistoryNumber(const HistoryIndex& index, const std::string& released,
                              const OpenedFolder& history);

// Copies all twelve fields of entry `from` over entry `to`.
void CopyHistoryEntry(HistoryIndex& index, int from, int to);
// Empty texts and both marks 0.
void EmptyHistoryEntry(HistoryIndex& index, int entry);

// What the user is told when a run could not be added to the log because
// its test could not be saved (`cause` says why: "the disk is full").
std::string HistoryEntryNotKept(const std::string& cause);

// What the user is told when an entry was added but the configuration file
// that keeps the index could not be written (`error` says why).
std::string HistoryIndexNotSaved(const std::string& error);

// Adds the results shown, with the peak summary they were shown with, as entry
// 0 of the log and saves them as its test. When the test can not be saved the
// index stays as it was and the user is told with HistoryEntryNotKept. When the
// index can not be saved, the entry stays in memory and the user is told so
// with HistoryIndexNotSaved. What else the run could not write and has not told
// (view.UntoldUnkept: its cycles, its error log) goes into the same message, or
// one of its own when the log kept the run: one message whatever the run could
// not keep. True when added. The run's files and the index are put in place as
// one change, which a start after a crash finishes or undoes as a whole,
// through one opening of the History folder, the one its name leads to as
// the run begins (made there where there is none). Once the run's files
// are in place, and again once the index is in, the run proves that the
// name still leads to the folder it wrote them in, a plain one or one the
// user keeps elsewhere through a link: where it no longer does (swapped for
// a link, a link turned elsewhere), the index goes back as it was, the run
// is undone (a History folder it made going with it) and the user is told
// why.
// `mover` is for tests that cut it off.
bool AddToHistoryLog(const ResultsContext& context, FileMover* mover = nullptr);

}  // namespace vm
