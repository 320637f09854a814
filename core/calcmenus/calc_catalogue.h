#pragma once
// Every calculator an editor can open: its description file, its page in
// the manual, the spec slot it writes and what it offers to change
// besides. Whether it can be computed yet is the dispatch's business.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// How "Use Calc Value" writes a calculator's result.
enum class CalcWrite {
  Output,            // output 0 as shown, into the slot of the side
  OutputCalculated,  // output 0 followed by " Calculated"
  SpringPair,        // output 0 into the spring rate, output 1 into the seated force
  ValveAngles,       // the marker and rows 1..8 into the head's angle slots
  ByComponent,       // the intercooler of the supercharger editor in front
};

// The second spec a calculator offers to change, from a row of its own.
enum class CalcFollowUp {
  None,
  PortLength,          // row 2 into the port length of the side
  RunnerLength,        // row 2 into the intake runner length
  StrokeAndCylinders,  // row 2 into the stroke, row 3 into the cylinder count
  BoreAndCylinders,    // row 2 into the bore, row 3 into the cylinder count
  TaperDiameter,       // the diameter the taper implies
};

struct CalcCatalogueEntry {
  int number = 0;
  std::string file;                  // description file name, without ".CLC"
  std::string reference;             // manual page the help caption names
  std::array<int, 2> slots{-1, -1};  // slot written on the intake and the exhaust side
  CalcWrite write = CalcWrite::Output;
  CalcFollowUp followUp = CalcFollowUp::None;
  std::optional<int> side;  // a side the calculator always takes
};

const std::vector<CalcCatalogueEntry>& CalcCatalogue();
// Nothing for a number no editor opens.
const CalcCatalogueEntry* FindCalcEntry(int number);

// The side the window works on: the calculator's own, else the opener's.
int CalcSideFor(int number, int openerSide);

// The intercooler slot of supercharger component 9, 10 or 11; -1 otherwise.
int IntercoolerSlotOf(int component);

}  // namespace vm
