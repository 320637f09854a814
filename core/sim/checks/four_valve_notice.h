#pragma once
// The four-valve notes of the input check: how to enter the specs of a side
// with two valves per cylinder. The check shows them beside its own
// questions, each at most once for an engine file while the program runs,
// so they inform a user new to such a head without coming back at every
// calculation.
#include "sim/checks/input_check.h"

namespace vm {

// The intake notice (27) when the intake side has two valves and this
// engine file has not had it yet, else the exhaust notice (28) on the same
// terms; 0 when neither is due. The notice chosen counts as shown.
int TakeFourValveNotice(const EngineData& engine, AcceptedWarnings& memory);

// Opens the notice due through the context's notice opener, if it has one.
void OfferFourValveNotice(const InputCheckContext& context);

}  // namespace vm
