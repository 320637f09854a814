#pragma once
// Which point of a run a cause is sought for, and the sentence that names
// the causes a trial found (cause_trial.h).
#include <string>

#include "sim/table/cause_trial.h"
#include "sim/table/results_table.h"

namespace vm {

// The RPM of the point whose failure the notes tell, where they would name
// a cause: the lowest RPM whose figures no engine gives, else the point the
// turbocharger failed at, else the lowest RPM without brake power; 0 when
// every point shown gives power. A point whose RPM cell was not written
// lies where the range `startRpm` / `rpmStep` puts it.
int FailedRpmToTry(const RunResults& results, double startRpm, double rpmStep);

// The sentence naming the causes `trial` found, with what each mended and
// the value tried, asking the user to move it (them) in; empty when it
// found none.
std::string TriedCauseSentence(const CauseTrial& trial);

}  // namespace vm
