#pragma once
// The four-valve notes of the input check: how to enter the specs of a side
// with two valves per cylinder. The check shows them beside its own
// questions, each until the user has closed it once for an engine file
// while the program runs, so they inform a user new to such a head without
// coming back at every calculation.
#include "sim/checks/input_check.h"

namespace vm {

// The intake notice (27) when the intake side has two valves and the user
// has not yet closed it for this engine file, else the exhaust notice (28)
// on the same terms; 0 when neither is due.
int DueFourValveNotice(const EngineData& engine, const AcceptedWarnings& memory);

// Opens the notice due through the context's notice opener, if it has one;
// it counts as shown for the engine file once the user has closed it.
void OfferFourValveNotice(const InputCheckContext& context);

}  // namespace vm
