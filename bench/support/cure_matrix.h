#pragma once
// The runs the notes' cures are checked over, and the trials' cost timed
// over: the shipped engines, each over six RPM ranges as shipped and with
// one of six settings changed, and each with every number setting the run
// reads at each end of its range over three ranges that reach above the
// engines' own top (1000 / 20 / 500, 500 / 20 / 500, 12000 / 16 / 500).
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/user_calc_hp.h"

namespace vm::bench {

struct RpmRange {
  int start = 0, steps = 0, step = 0;  // a start of 0: the engine's own range
  std::string Label() const;           // "1000 / 20 / 500", "own range"
};

// Spec texts written into slots before the run.
using SlotTexts = std::vector<std::pair<int, std::string>>;

struct MatrixRow {
  std::filesystem::path engine;
  RpmRange range;
  std::string variant;  // "as shipped", "Total CFM Rating 60", "Bore, in 8"
  SlotTexts settings;
  // The settings stand in the engine's file as the user opened it, not
  // changed since: the engine as opened is itself broken.
  bool inFile = false;
  std::string Label() const;  // engine file name, range and variant
};

// The ranges of the table, and those the settings' ends are run at.
std::vector<RpmRange> TableRanges();
std::vector<RpmRange> EndsRanges();

// The table's variants: as shipped and one setting changed each.
std::vector<std::pair<std::string, SlotTexts>> TableVariants();

// Every engine of `engines` over every range and variant of the table.
std::vector<MatrixRow> TableRows(const std::vector<std::filesystem::path>& engines);

// Every engine of `engines` over each of `ranges` with each number setting it runs
// with (as its editor takes it typed: not a list, a switch, a file name or
// the RPMs tested) at its lower and at its upper end; an engine file that
// does not load (in the program folder `folder`) gives none.
std::vector<MatrixRow> EndRows(const std::vector<std::filesystem::path>& engines,
                               const std::vector<RpmRange>& ranges,
                               const std::filesystem::path& folder);

// The ranges the marks of figures that are not physical are checked over:
// each engine's own, and three others from idle to past any engine's power.
std::vector<RpmRange> MarksRanges();

// Every engine of `engines` over each of MarksRanges, as shipped and with
// each number setting it runs with at its lower and at its upper end.
std::vector<MatrixRow> MarksRows(const std::vector<std::filesystem::path>& engines,
                                 const std::filesystem::path& folder);

// Every engine of `engines` over each of MarksRanges on custom weather:
// the barometer, the inlet air's temperature, the dew point and the
// elevation each at the lower and the upper end of its editor's range (the
// others at a standard day's), a cold day (the inlet air and the dew point
// at their lowest) and a hot wet one (both at their highest); then each
// fuel choice of the engine's kind on a standard day, on the cold day and
// on the hot wet one.
std::vector<MatrixRow> WeatherRows(const std::vector<std::filesystem::path>& engines,
                                   const std::filesystem::path& folder);

// Five engines broken to fool the judgement of a cure, each at 1000 / 20 /
// 500: two faults at once (the 2.0L 16V EFI's exhaust and carburettor, the
// 350 V8's exhaust and lobe lift, each at the low end of its range), a
// fault only at some RPMs (the 350 V8's exhaust at 15 cfm, which fails
// from 3500 RPM), and faults whose cure lies in a window opened from
// another (the 2.0L Turbo's exhaust valve mass and its wastegate limit at
// the high end).
std::vector<MatrixRow> BrokenRows(const std::filesystem::path& folder);

// The row's engine loaded, its settings and its range written in, ready
// for Calc HP in the program folder `folder`; nothing when the file does
// not load. Settings in the file (MatrixRow::inFile) are the engine as
// opened too.
std::unique_ptr<UserCalcHp> LoadRow(const MatrixRow& row, const std::filesystem::path& folder);

// Which rows a sweep runs, from its command line: --engine NAME and
// --variant TEXT keep rows whose engine file name or variant holds the
// text (any of several given); --range S/N/STEP keeps rows over that
// range (any of several given); --table or --ends keep that half alone
// (both when neither is given); --broken keeps the broken engines alone,
// --marks MarksRows alone, --weather WeatherRows alone; --in-file puts
// each row's settings in the engine's file as opened rather than changing
// them since; --part K/N keeps every Nth row from the Kth.
struct RowChoice {
  std::vector<std::string> engines, variants;
  std::vector<RpmRange> ranges;
  bool table = false, ends = false, broken = false, marks = false, weather = false,
       inFile = false;
  int part = 1, parts = 1;
};
inline constexpr char kRowOptions[] =
    "[--engine NAME]... [--variant TEXT]... [--range S/N/STEP]... [--table] [--ends] "
    "[--broken] [--marks] [--weather] [--in-file] [--part K/N]";

// Reads the row option at argv[i], moving i past its value; false when
// argv[i] is none, or its value is missing or wrong.
bool ReadRowOption(int argc, char** argv, int& i, RowChoice& choice);

// The shipped engines' rows `choice` keeps, in the scratch program folder
// `folder`.
std::vector<MatrixRow> ChosenRows(const RowChoice& choice, const std::filesystem::path& folder);

}  // namespace vm::bench
