#pragma once
// The main window's "Calc HP" and "Past Tests": a calculation on the
// current engine shown in the results window, and the results window on
// whatever results were last shown.
#include <functional>
#include <memory>

#include "app/calc_hp.h"

namespace vm {

class MainWindow;

// The engine model a calculation runs with: the program's own models;
// tests put a model of their own in its place. Unset, "Calc HP" is not
// offered.
CycleModelsMaker& CalcModelsMaker();

// Checks the input specs, runs the calculation with its progress window and
// shows the results (an abandoned run shows none): RunCalcHp with the
// program's windows.
void CalcHp(MainWindow& main);
// The run shared by "Calc HP" and the calculation conditions window: the
// input check, then `closeCaller` (the window the run was started from),
// then the run and its results. False when the input check or a run under
// way stopped it.
bool StartCalculation(MainWindow& main, const std::function<void()>& closeCaller);
// Shows the last results again.
void PastTests(MainWindow& main);

}  // namespace vm
