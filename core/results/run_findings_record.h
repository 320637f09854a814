#pragma once
// What a single run knew beyond its table, kept with its saved test: the
// points at which it could not follow the engine and what it could not hold
// there, those at which a step of the calculation failed, how it failed when it did (stopped on an
// error answered No, the turbocharger finding no way at a point), and the cure tried after it (a
// setting moved in, a lower range, with the warnings its check asked
// again). A test put back so shows the marks and
// the notes it showed at the run. The preferences the notes read go with
// it (the engine's specs the notes read are in the test's own .SPC).
//
// The record is one line, the first cell of the results file's spare row
// (the row after the rows in use, which every reader of a test file reads
// and drops), so the file keeps its layout line for line and a reader that
// knows nothing of the record reads the test as before. Results that keep
// nothing beyond their table (no marks, no preferences of their notes)
// write no record and their file is as before.
//
//   Run findings|held=2,4|stepfailed=3|hold=2,<what>|failed=turbo,9|cures=0,3
//   |setting=<slot>,power,20,...|mended=<failed>,<mended>,5500-8500...
//   |range=1000,20,500,20,12,1000-3000|warned=<warning>,...
//   |passed=<warning as let pass>,...|opened=same|undone=1
//   |prefs=<dyno losses allowed>,<repeatability>|gas=3,intake,2.4,13.9
//
// A setting's cure is followed by the RPMs the run failed at, how many of
// them it mended and where; one kept before they were counted has none.
// (Records of a few runs carry those counts at the end of `setting=`
// instead; they are read too.) "opened" tells what the engine as the user
// last opened or saved it gave at the RPMs that failed (unchanged: not run,
// nothing changed; notrun; same: no power there either; power), "undone=1"
// that the setting's cure undoes the user's change; a record without them
// was kept before the engine as opened was tried. "past=1" tells that no
// run made at the RPMs that failed gave power there and one ran clean
// there: they lie past what the engine gives; "clean=1" that some run
// made ran clean there. "rangestop=10500" the RPM
// at which an error the range's run asked about, answered No, ended it.
//
// "gas" keeps, for a point whose gas the run read where no engine holds it,
// that place's gas (intake, exhaust or cylinder) at its temperature and
// pressure, deg R and psia, in digits that read back as the same numbers,
// so that the point opens void as the run showed it, in the same words; a
// test without it opens judged by its table.
//
// Each field is a name, "=" and its values; "%", "|", "," and control
// characters in a text are written as "%" and two hex digits. A reader
// passes over a field it does not know or can not read, and an earlier
// reader can not read a field that holds more values than it knew: what a
// field gains goes into a field of its own, so that a test saved now opens
// whole in a release before.
#include <string>

#include "sim/table/results_table.h"

namespace vm {

// The record of `results`; empty when the run knew nothing beyond its table.
std::string RunFindingsLine(const RunResults& results);

// Puts back what the record `line` holds into `results`, whose table holds
// `points` RPM points: the held points among them, the run's failure, the
// cure tried and the preferences its notes read. Nothing changes for a line that is no record. True when
// `line` is one.
bool ReadRunFindings(const std::string& line, int points, RunResults& results);

}  // namespace vm
