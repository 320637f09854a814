/*
 * Turns the numbered items of an earlier engine or component file into the engine's current slots.
 * Most readers fill one section of a shared "2.10" buffer through Old(), recode or compute what
 * that layout wants, and then call Convert(), which carries the section into SpecStore. The flow
 * table, the shared supercharger values, the nitrous and the chain defaults skip the buffer and go
 * straight into the engine. The intake and exhaust readers take cylinder count, and the intake
 * also bore and stroke, from the engine, so those must be in place before they run.
 */
#include "filelib/old_section_readers.h"

#include <algorithm>
#include <cmath>

#include "filelib/spec_layout.h"
#include "platform/number_forms.h"

namespace vm {

namespace {

// The size of the "2.10" work buffer.
constexpr std::size_t kOldLayoutSize = 301;

// Area of a circle of diameter 1, as the earlier program rounded it.
constexpr double kQuarterPi = 0.7854;

}  // namespace

// Holds a view of the items and a reference to the engine, owning neither, so both must outlive
// this object. Only the buffer is its own.
OldImportWork::OldImportWork(std::span<const std::string> items, EngineData& engine)
    : items_(items), old_(kOldLayoutSize), engine_(engine) {}

// An item outside the file reads as empty text rather than failing, so short files need no checks
// in the readers. The empty string is static because a reference to it is returned.
const std::string& OldImportWork::X(int n) const {
  static const std::string kNone;
  return n >= 0 && static_cast<std::size_t>(n) < items_.size() ? items_[static_cast<std::size_t>(n)]
                                                               : kNone;
}

double OldImportWork::V(int n) const { return LeadingNumber(X(n)); }

// Unlike X(), this has no range check: the section's start plus n must fall within the 301 entries
// of the buffer.
std::string& OldImportWork::Old(int section, int n) {
  return old_[static_cast<std::size_t>(OldSectionStart[static_cast<std::size_t>(section)] + n)];
}

double OldImportWork::OldNumber(int section, int n) { return LeadingNumber(Old(section, n)); }

// Call it only after the last Old() write to the section, since later changes to the buffer do not
// reach the engine.
void OldImportWork::Convert(int section) {
  ConvertSpecLayout(section, section, old_, engine_.SpecStore, 0);
}

CamLobe CamEventsToLobe(std::span<const std::string> items, int base, int stride, int side) {
  auto v = [&](int n) {
    return n >= 0 && static_cast<std::size_t>(n) < items.size()
               ? LeadingNumber(items[static_cast<std::size_t>(n)])
               : 0.0;
  };
  // The exhaust events lie one stride after the intake's.
  const int b = base + stride * side;
  CamLobe lobe;
  lobe.duration = v(b) + v(b + 1) + 180;
  // Half the duration less the event next to top centre, which is the opening for the intake and
  // the closing for the exhaust. Intake events 30 and 70 give a duration of 280 and a centreline
  // of 140 - 30 = 110; exhaust events 70 and 30 give the same pair.
  lobe.centreline = lobe.duration / 2 - (side == 0 ? v(base) : v(base + stride + 1));
  return lobe;
}

void ReadOldShortBlock(OldImportWork& w, int k) {
  // These values pass over as text; the positions left out are filled below with list choices in
  // place of the file's measurements.
  for (int j : {0, 1, 2, 4, 6, 11, 13}) w.Old(1, j) = w.X(k + j);
  const double rings = w.V(k + 3);
  // Measurements become choice numbers by range, so the exact figure is lost: 3.0 gives "0", 2.5
  // gives "1" and 2.0 gives "2". The limits themselves, 2.2 and 2.7, fall in the middle choice.
  w.Old(1, 3) = rings > 2.7 ? "0" : (rings < 2.2 ? "2" : "1");
  const double skirt = w.V(k + 5);
  w.Old(1, 5) = skirt > 1.1 ? "0" : (skirt < 0.6 ? "2" : "1");
  const double top = w.V(k + 7);
  w.Old(1, 7) = top < 25 ? "0" : (top > 75 ? "2" : "1");
  const double leakage = w.V(k + 8);
  // Exactly zero is a choice of its own and has to be tested first, or it would land in "2" with
  // the small leakages.
  w.Old(1, 8) = leakage == 0 ? "3" : (leakage > 0.035 ? "1" : "2");
  w.Old(1, 9) = SignedText(w.V(k + 9) + 1);
  w.Old(1, 10) = SignedText(w.V(k + 10) + 1);
  w.Old(1, 12) = "1";
  w.Convert(1);
}

int OldFlowCellNotANumber(std::span<const std::string> items, int k) {
  for (int s = 0; s < 2; ++s) {
    const int block = k + 27 * s;
    for (int r = 0; r < 8; ++r) {
      // Each row is three items wide, and only its first and third are copied by ReadOldHead, so
      // only those are tested. The answer is the item's index in the file.
      for (int n : {block + 3 + 3 * r, block + 5 + 3 * r}) {
        double value = 0;
        if (n >= 0 && static_cast<std::size_t>(n) < items.size() &&
            !ReadsAsNumber(items[static_cast<std::size_t>(n)], value))
          return n;
      }
    }
  }
  return -1;
}

void ReadOldHead(OldImportWork& w, int k) {
  const bool total = k != 0;
  for (int s = 0; s < 2; ++s) {
    // Each side has a block of 27 items: one leading value, then from the fourth item on eight
    // rows of three, the last cell at block + 26.
    const int block = k + 27 * s;
    w.Old(2, 18 + s) = w.X(block);
    for (int r = 0; r < 8; ++r) {
      w.engine().FlowTable[s][0][r] = w.X(block + 3 + 3 * r);
      w.engine().FlowTable[s][1][r] = w.X(block + 5 + 3 * r);
    }
  }
  // The item numbers below are those of a single head file, and the negative base moves them to
  // their place in a total engine file. Valve count 55 is then item 26 for side 0 and 55 - 29 + 10
  // = 36 for side 1.
  int base = total ? -29 : 0;
  const int stride = total ? 10 : 14;
  for (int s = 0; s < 2; ++s) {
    auto y = [&](int i) -> const std::string& { return w.X(base + i + s * stride); };
    // One valve is stored as "0", two take the layout from the next-but-one item, three are "3".
    // With another count nothing is written here.
    const double valves = LeadingNumber(y(55));
    if (valves == 1) {
      w.Old(2, 8 * s) = "0";
    } else if (valves == 2) {
      w.Old(2, 8 * s) = y(57);
    } else if (valves == 3) {
      w.Old(2, 8 * s) = "3";
    }
    w.Old(2, 8 * s + 1) = y(56);
    w.Old(2, 8 * s + 2) = y(58);
    w.Old(2, 8 * s + 3) = y(59);
    // A zero here stores ".4" with the switch at 16 + s off; otherwise the file's own figure is
    // kept with the switch on.
    if (LeadingNumber(y(60)) == 0) {
      w.Old(2, 8 * s + 4) = ".4";
      w.Old(2, 16 + s) = "0";
    } else {
      w.Old(2, 16 + s) = "1";
      w.Old(2, 8 * s + 4) = y(60);
    }
    w.Old(2, 8 * s + 5) = y(61);
  }
  // The base moves again because the total engine file leaves out further items between these
  // groups.
  base = total ? -31 : 0;
  w.Old(2, 6) = w.X(base + 64);
  const double chamber = w.V(base + 65);
  w.Old(2, 7) = chamber > 0.8 ? "3" : (chamber > 0.25 ? "0" : "2");
  base = total ? -35 : 0;
  const double swirl = w.V(base + 79);
  w.Old(2, 15) = swirl > 0.6 ? "2" : (swirl > 0.25 ? "1" : "0");
  const int coated = w.V(base + 67) != 0 ? 1 : 0;
  // Two yes/no facts share one number: the coating adds 1 and an "A" adds 2, giving 0 to 3.
  w.Old(2, 14) = SignedText(w.X(base + 78) == "A" ? coated + 2 : coated);
  w.Convert(2);
}

void ReadOldIntake(OldImportWork& w, int k) {
  const bool total = k != 0;
  int b = k;
  for (int j = 0; j <= 4; ++j) w.Old(3, j) = w.X(b + j);
  // Item numbers follow the single intake file. The total engine file lacks some of those items,
  // so b drops at each gap, and every later read depends on the drops before it.
  if (total) b -= 2;
  // The file counts the manifold type and the intake heat from 1 and has
  // no taper.
  w.Old(3, 5) = SignedText(w.OldNumber(3, 4) - 1);
  // The shift runs from the highest position down: 4 was read into 5 before it is overwritten from
  // 3, and 3 is cleared last. Another order would lose a value.
  w.Old(3, 4) = SignedText(w.OldNumber(3, 3) - 1);
  w.Old(3, 3) = "0";
  if (total) b -= 1;
  w.Old(3, 6) = w.X(b + 9);
  // Thousands, rounded to the nearest: 6400 gives 6 and 6500 gives 7. Without a "Y" the figure is
  // ignored.
  w.Old(3, 7) = w.X(b + 10) != "Y" ? "0" : SignedText(std::floor(w.V(b + 11) * 0.001 + 0.5));
  if (total) b -= 1;
  w.Old(3, 8) = w.X(b + 13);
  w.Old(3, 13) = "1";

  const EngineData& engine = w.engine();
  const double cylinders = engine.Number(slot::CylinderCount);
  const double bore = engine.Number(slot::Bore);
  // Eight cylinders of 4.00 bore and 3.48 stroke give about 350, and 0.3 of that, 105, goes into
  // position 9.
  const double displacement = cylinders * bore * bore * kQuarterPi * engine.Number(slot::Stroke);
  const double runner = w.OldNumber(3, 0);
  const double area = cylinders * runner * runner * kQuarterPi / 2;
  w.Old(3, 9) = FormatMask(0.3 * displacement, "####");
  w.Old(3, 10) = FormatMask(w.OldNumber(3, 1) * 0.7, "###.#");
  // Neither this length nor the diameter after it is in the file; both are estimated from the
  // runner. The diameter has the area of half the runners together, so eight runners of 2.0 give
  // 4.0.
  w.Old(3, 11) = FormatMask(std::sqrt(area / kQuarterPi), "###.#");
  w.Old(3, 12) = "1";

  if (total) b -= 3;
  // Types above 3, after the change to counting from 0, are split by a separate item into "5" or
  // "6". The test below reads the result, so it must follow this.
  if (w.OldNumber(3, 4) > 3) w.Old(3, 4) = w.X(b + 18) == "N" ? "5" : "6";
  const double manifold = w.OldNumber(3, 4);
  w.Old(4, 13) = (manifold == 3 || manifold == 4 || manifold == 6) ? "0" : "1";
  for (int j = 0; j <= 5; ++j) w.Old(4, j) = w.X(b + 19 + j);
  w.Old(4, 3) = w.Old(4, 3) == "Y" ? "0" : "2";
  w.Old(4, 5) = SignedText(w.OldNumber(4, 5) - 1);
  if (total) b -= 1;
  for (int j = 6; j <= 12; ++j) w.Old(4, j) = w.X(b + 20 + j);
  w.Old(4, 10) = w.OldNumber(4, 10) == 0 ? "0" : "1";
  w.Old(4, 12) = SignedText(RoundHalfEven(w.OldNumber(4, 12) / 20 + 0.5));
  // One intake file feeds two sections, and both are converted only now because section 4 was
  // partly worked out from section 3.
  w.Convert(3);
  w.Convert(4);
}

void ReadOldExhaust(OldImportWork& w, int k) {
  w.Old(5, 1) = w.X(k);
  w.Old(5, 2) = w.X(k + 1);
  w.Old(5, 3) = w.X(k + 2);
  w.Old(5, 5) = w.X(k + 3);
  w.Old(5, 0) = "0";
  // The file has one primary diameter, which serves for both positions 1 and 4.
  w.Old(5, 4) = w.Old(5, 1);
  const double cylinders = w.engine().Number(slot::CylinderCount);
  const double primary = w.OldNumber(5, 1);
  double area = cylinders * primary * primary * kQuarterPi;
  // Above four cylinders the primaries are shared between two collectors. Eight primaries of 1.75
  // give an equal-area diameter of 3.5.
  if (cylinders > 4) area /= 2;
  // The collector length is estimated as 0.65 of the primary length, but never below 10: 32 gives
  // 20.8.
  const double length = std::max(w.OldNumber(5, 2) * 0.65, 10.0);
  w.Old(5, 6) = FormatMask(length, "###.#");
  w.Old(5, 7) = FormatMask(std::sqrt(area / kQuarterPi), "##.#");
  w.Old(5, 8) = "0";
  // A muffler rating above 10000 meant open headers.
  if (w.OldNumber(5, 5) > 10000) {
    w.Old(5, 9) = "1";
    w.Old(5, 5) = "3000";
  } else {
    w.Old(5, 9) = "0";
  }
  w.Old(5, 10) = "1";
  w.Convert(5);
}

void ReadOldCam(OldImportWork& w, int k) {
  const bool total = k != 0;
  const int stride = total ? 13 : 17;
  // The total engine file holds two items fewer per side before the rocker ratio.
  const int rocker = total ? 5 : 7;
  for (int side = 0; side < 2; ++side) {
    const int b = k + stride * side;
    // The lobe is given k rather than b, because CamEventsToLobe adds the stride for the side
    // itself.
    const CamLobe lobe = CamEventsToLobe(w.items(), k, stride, side);
    w.Old(6, 6 * side) = FormatMask(lobe.centreline, "###.0");
    w.Old(6, 6 * side + 1) = FormatMask(lobe.duration, "###.0");
    w.Old(6, 6 * side + 2) = w.X(b + 2);
    // A lash below 0.004 is replaced by the fixed ".028".
    w.Old(6, 6 * side + 3) = w.V(b + 3) < 0.004 ? ".028" : w.X(b + 3);
    const bool camFile = w.X(b + 4) == "Y";
    w.Old(6, 15 + side) = camFile ? "1" : "0";
    w.Old(6, 6 * side + 4) = w.X(b + rocker);
    w.Old(8, 7 * side) = w.V(b + rocker) == 1 ? "1" : "0";
    for (int j = 1; j <= 6; ++j) w.Old(8, 7 * side + j) = w.X(b + rocker + j);
    const int fileName = total ? 158 + 5 * side : 39 + 7 * side;
    w.Old(6, 6 * side + 5) = w.X(fileName);
    // With a cam file the centreline stored with the file name replaces the one computed from the
    // events, so this has to come after that write.
    if (camFile) w.Old(6, 6 * side) = w.X(fileName + 4);
    w.Old(6, 14) = w.V(k + stride + 3) == 0 ? "2" : "6";
  }
  w.Old(6, 13) = ".028";
  w.Old(6, 17) = "0";
  // Half the difference of the centrelines as finally stored. Intake 106 and exhaust 110 give -2,
  // written without its sign and with "Advance" after it.
  const double advance = (w.OldNumber(6, 0) - w.OldNumber(6, 6)) * 0.5;
  if (advance < 0) {
    w.Old(6, 12) = FormatMask(-advance, "##.0#") + " Advance";
  } else if (advance > 0) {
    w.Old(6, 12) = FormatMask(advance, "##.0#") + " Retard";
  } else {
    w.Old(6, 12) = "0 Straight Up";
  }
  w.Convert(6);
}

void ReadOldRoots(OldImportWork& w, int k) {
  w.Old(9, 0) = w.X(k + 26);
  // Tested from the top down, so each line needs only its lower limit: 45 fails the first test and
  // gives "1", 0 gives "2", -95 gives "5".
  const double leakage = w.V(k + 27);
  w.Old(9, 1) = leakage > 60     ? "0"
                : leakage > 20   ? "1"
                : leakage >= -40 ? "2"
                : leakage >= -70 ? "3"
                : leakage >= -90 ? "4"
                                 : "5";
  const double friction = w.V(k + 28);
  w.Old(9, 2) = friction > 120    ? "4"
                : friction > 60   ? "3"
                : friction >= -30 ? "2"
                : friction >= -70 ? "1"
                                  : "0";
  w.Old(9, 3) = w.X(k + 29);
  w.Old(9, 4) = w.V(k + 30) > 50 ? "1" : "0";
  w.Convert(9);
}

void ReadOldCentrifugal(OldImportWork& w, int k) {
  for (int j = 0; j <= 4; ++j) w.Old(10, j) = w.X(k + 17 + j);
  w.Old(10, 5) = w.X(k + 22);
  const double drive = w.V(k + 22);
  w.Old(10, 6) = drive < -75 ? "2" : (drive < -30 ? "1" : "0");
  // Starts at 1.5 times the item, counts only half of what exceeds 40000, and stops at 80000. An
  // item of 40000 gives 60000, which becomes 50000.
  double safeRpm = 1.5 * w.V(k + 20);
  if (safeRpm > 40000) safeRpm = 40000 + (safeRpm - 40000) * 0.5;
  safeRpm = std::min(safeRpm, 80000.0);
  w.Old(10, 7) = FormatMask(safeRpm, "#####");
  w.Convert(10);
}

void ReadOldTurbo(OldImportWork& w, int k) {
  for (int j = 0; j <= 3; ++j) w.Old(11, j) = w.X(k + 9 + j);
  const double turbine = w.V(k + 13);
  w.Old(11, 4) = turbine > 75 ? "1" : (turbine >= 60 ? "0" : "2");
  w.Old(11, 5) = w.X(k + 14);
  // Nothing in the file supplies positions 6 to 11, so they are handed to the conversion blank.
  for (int j = 6; j <= 11; ++j) w.Old(11, j).clear();
  w.Convert(11);
}

void ReadOldSuperchargerCommon(OldImportWork& w, int k, int first) {
  // Writes straight into the slots, so no Convert() follows; `first` must leave room for four
  // slots.
  auto& specs = w.engine().SpecStore;
  const auto at = [&](int offset) -> std::string& {
    return specs[static_cast<std::size_t>(first + offset)];
  };
  at(0) = w.X(k + 1) == "B" ? "1" : "0";
  // Inches of mercury to pounds per square inch.
  at(1) = FormatMask(w.V(k + 2) / 2.036, "###.0");
  at(2) = w.V(k + 3) == 2 ? "1" : "0";
  // Worked out in double precision, so no percentage can overflow it.
  at(3) = PlainText(std::min(std::floor(w.V(k + 6) / 25 + 0.5), 5.0));
}

void ReadOldConditions(OldImportWork& w) {
  w.Old(kCalcConditions, 0) = "2";
  for (int j = 1; j <= 5; ++j) w.Old(kCalcConditions, j) = w.X(127 + j);
  // The added 1 makes the number count from 1: below 50 it comes out as 1 and is stored as "0",
  // while 300 gives 4. A stored "1" therefore never arises.
  const double rate = std::floor(w.V(136) * 0.01 + 0.5 + 1);
  w.Old(kCalcConditions, 6) = rate == 1 ? "0" : SignedText(rate);
  for (int j = 7; j <= 9; ++j) w.Old(kCalcConditions, j) = w.X(126 + j);
  w.Old(kCalcConditions, 10) = w.X(145) == "A" ? "1" : "0";
  w.Old(kCalcConditions, 11) = w.X(144);
  w.Old(kCalcConditions, 12) = w.X(140);
  w.Convert(kCalcConditions);
}

void ReadOldNitrous(OldImportWork& w) {
  auto& specs = w.engine().SpecStore;
  std::string hp = w.X(141);
  // Zero power means no nitrous: the system is switched off, and 100 is filled in as the power for
  // the slots below.
  if (w.V(141) == 0) {
    specs[slot::NitrousOff] = "1";
    hp = "100";
  } else {
    specs[slot::NitrousOff] = "0";
  }
  const std::string& startRpm = w.X(142);
  const std::string& fullRpm = w.X(143);
  // Different start and full speeds are turned into two stages: 150 hp from 3000 to 4000 rpm
  // becomes 75 at 3000 and 150 at 4000. With equal speeds, stage 1 carries the full power.
  const bool twoStages = w.V(143) != w.V(142);
  specs[slot::NitrousStartPercent] = "0";
  specs[slot::NitrousStartRpm] = startRpm;
  specs[slot::NitrousFullHp] = hp;
  specs[slot::NitrousFullOnRpm] = fullRpm;
  specs[slot::NitrousSystemType] = twoStages ? "2" : "1";
  specs[slot::NitrousStage1Hp] = twoStages ? PlainText(LeadingNumber(hp) / 2) : hp;
  specs[slot::NitrousStage1Rpm] = startRpm;
  specs[slot::NitrousStage2Hp] = hp;
  specs[slot::NitrousStage2Rpm] = fullRpm;
  // Stage 3 repeats stage 2, since the file describes no third step.
  specs[slot::NitrousStage3Hp] = hp;
  specs[slot::NitrousStage3Rpm] = fullRpm;
}

void ReadOldSpark(OldImportWork& w) {
  w.Old(kSparkCurve, 4) = w.X(146) == "Y" ? "1" : "0";
  for (int j = 0; j <= 3; ++j) w.Old(kSparkCurve, j) = w.X(148 + j);
  w.Convert(kSparkCurve);
}

void SetOldChainDefaults(EngineData& engine) {
  // The scratch engine begins as a copy of the open one, so the ranges are written too, and not
  // just the switch; otherwise the previous engine's would stay.
  auto& specs = engine.SpecStore;
  specs[slot::ChainOff] = "1";
  specs[slot::ChainSpec1] = "0";
  specs[slot::ChainStart1] = "4";
  specs[slot::ChainSteps1] = "4";
  specs[slot::ChainStep1] = ".1";
  specs[slot::ChainSpec2] = "1";
  specs[slot::ChainStart2] = "3.5";
  specs[slot::ChainSteps2] = "4";
  specs[slot::ChainStep2] = ".1";
}

}  // namespace vm
