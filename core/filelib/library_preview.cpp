/*
 * Builds the two text panels of a preview from the strings the opener leaves in shell.LineBuffer.
 * PreviewLibraryFile clears that buffer, runs the opener in preview mode and, unless the file is
 * refused, hands over to BuildPreviewDigest, which picks a function by file generation and
 * component. Those functions append lines to the left and right panels, reading items by fixed
 * positions that differ between layouts. The buffer, the generation, the metric flag and the
 * comments are shared through ShellState, so a digest must be built before another open overwrites
 * them.
 */
#include "filelib/library_preview.h"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/valve_counts.h"
#include "filelib/combo_list.h"
#include "filelib/engine_inertia.h"
#include "filelib/open_engine_file.h"
#include "filelib/std_engine_import.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"

namespace vm {

namespace {

// The items of the previewed file by position.
class Items {
 public:
  // Keeps a reference to the shell's buffer, not a copy, so an Items must not outlive the shell
  // and shows whatever the buffer holds at the time.
  explicit Items(const ShellState& shell) : buffer_(shell.LineBuffer) {}
  // A position outside the buffer gives an empty text, so callers may compute positions without
  // checking them. The empty string is static because a reference to it is returned.
  const std::string& Stored(int n) const {
    static const std::string kNone;
    return n >= 0 && static_cast<std::size_t>(n) < buffer_.size()
               ? buffer_[static_cast<std::size_t>(n)]
               : kNone;
  }
  double Value(int n) const { return LeadingNumber(Stored(n)); }
  // The item read as a number and written back in its shortest form.
  std::string Number(int n) const { return SignedText(Value(n)); }

 private:
  const std::array<std::string, 361>& buffer_;
};

// A stored choice position rounded to a whole number; nothing when it does
// not fit.
std::optional<int> WholeNumber(double value) {
  int32_t whole = 0;
  if (ToInt32(value, whole) != 0) return std::nullopt;
  return whole;
}

// The text of choice `index` of the list of menu `menu`, spec `spec`; empty
// when the list can not be read or holds no such choice.
std::string ChoiceText(int menu, int spec, double index, const std::filesystem::path& folder) {
  std::array<std::string, kMaxComboLines + 1> list;
  // Starting at -1 makes every position fail the check below if the loader leaves the count alone.
  // The count is the last valid position, not the number of lines: with 3, positions 0 to 3 are
  // accepted.
  int count = -1;
  LoadComboList(list, menu, spec, count, folder);
  auto position = WholeNumber(index);
  if (!position || *position < 0 || *position > count) return "";
  return list[static_cast<std::size_t>(*position)];
}

bool Metric(const ShellState& shell) { return shell.MetricFileFlag == 1; }

std::string UnitLine(const ShellState& shell) {
  return Metric(shell) ? "(millimeters)" : "(inches)";
}

// Bore squared times stroke times cylinders times 0.7854, as the items hold them.
double RawDisplacement(const Items& items, int bore, int stroke, int cylinders) {
  // 0.7854 is a quarter of pi, which turns bore squared into the area of the bore. Bore 4, stroke
  // 3.5 and 8 cylinders give 16 * 3.5 * 8 * 0.7854, about 351.86 cubic inches.
  return items.Value(bore) * items.Value(bore) * items.Value(stroke) * items.Value(cylinders) *
         0.7854;
}

std::string DisplacementLine(double raw, const ShellState& shell) {
  // A metric file gives cubic millimetres, and a thousandth of that is cubic centimetres: bore
  // 100, stroke 90 and 8 cylinders make 5654880, shown as 5654.9.
  if (Metric(shell)) return "CCs: " + FormatMask(raw * 0.001, "#####.#");
  return "CID: " + FormatMask(raw, "#####.#");
}

void TotalEngine(const Items& items, bool layout210, const ShellState& shell, PreviewDigest& d) {
  // A total engine file holds spec slot s at element 7 + s.
  auto at = [](int section, int item, bool old) {
    return 7 + (old ? OldSectionStart : SectionStart)[static_cast<std::size_t>(section)] + item;
  };
  // These are spec slots 0, 1 and 2 after the offset of 7, and they hold in both layouts.
  const int bore = 7, stroke = 8, cylinders = 9;
  d.left.push_back("Bore: " + items.Number(bore));
  d.left.push_back("Stroke: " + items.Number(stroke));
  d.left.push_back("# Cylinders: " + items.Number(cylinders));
  d.left.push_back(DisplacementLine(RawDisplacement(items, bore, stroke, cylinders), shell));
  d.left.push_back("C.R.: " + items.Stored(at(2, 6, layout210)));

  d.right.push_back("Int Valve: " + items.Stored(at(2, 1, layout210)));
  d.right.push_back("Exh Valve: " + items.Stored(at(2, 9, layout210)));
  d.right.push_back("CFM Rating: " + items.Stored(at(3, layout210 ? 6 : 7, layout210)));
  // The cam file flag moved within its section between the layouts, from item 15 to item 11, while
  // the duration stayed at item 1.
  const int useCamFile = layout210 ? at(6, 15, true) : at(6, 11, false);
  const int duration = at(6, 1, layout210);
  d.right.push_back(items.Stored(useCamFile) == "1" ? "Int Cam File"
                                                    : "Int Dur: " + items.Stored(duration));

  std::string charger;
  if (layout210) {
    // The last item of the valve-train dynamics section.
    const double type = items.Value(at(8, 15, true));
    // In this layout 0 means none and any number outside 0 to 2 reads as a turbocharger. The
    // current layout below numbers the turbocharger 3, adds a type 4, and shows unknown numbers as
    // no supercharger, so the two chains can not be merged.
    charger = type == 0   ? "No S/C"
              : type == 1 ? "Roots S/C"
              : type == 2 ? "Cent S/C"
                          : "Turbocharger";
  } else {
    // The opener copies the supercharger type here, clear of the flow lines.
    const double type = items.Value(174);
    charger = type == 1   ? "Roots S/C"
              : type == 2 ? "Cent S/C"
              : type == 3 ? "Turbocharger"
              : type == 4 ? "Cent/Roots S/C"
                          : "No S/C";
  }
  d.right.push_back(charger);
}

// A standard-edition engine file as its reader leaves the items: file
// item n at element n.
void StdTotalEngine(const Items& items, const ShellState& shell, PreviewDigest& d) {
  // Items count from 1 here, so these positions can not be shared with the short block, which
  // counts from 0.
  const int bore = 1, stroke = 2, cylinders = 3;
  d.left.push_back("Bore: " + items.Number(bore));
  d.left.push_back("Stroke: " + items.Number(stroke));
  d.left.push_back("# Cylinders: " + items.Number(cylinders));
  d.left.push_back(DisplacementLine(RawDisplacement(items, bore, stroke, cylinders), shell));
  d.left.push_back("C.R.: " + items.Stored(17));
  d.right.push_back("Int Valve: " + items.Stored(19));
  d.right.push_back("Exh Valve: " + items.Stored(25));
  d.right.push_back("CFM Rating: " + items.Stored(42));
  const double type = items.Value(90);
  // Roots is 2 and centrifugal 3 in this numbering, one higher than in the v2.1 layout.
  d.right.push_back(type == 0   ? "No S/C"
                    : type == 2 ? "Roots S/C"
                    : type == 3 ? "Cent S/C"
                                : "Turbocharger");
}

void ShortBlock(const Items& items, const ShellState& shell, const Preferences& prefs,
                PreviewDigest& d) {
  d.left.push_back("Bore: " + items.Number(0));
  d.left.push_back("Stroke: " + items.Number(1));
  d.left.push_back("# Cylinders: " + items.Number(2));
  const double raw = RawDisplacement(items, 0, 1, 2);
  d.left.push_back(DisplacementLine(raw, shell));
  d.right.push_back("Rod Length: " + items.Stored(4));
  // The estimate wants cubic inches, whatever units the file holds.
  const double cubicInches = Metric(shell) ? raw * 0.001 / units::kCm3PerIn3 : raw;
  d.right.push_back(
      "Inertia: " +
      FormatMask(EstimateEngineInertia(cubicInches, items.Stored(11), prefs), "####.00"));
}

// Each side owns eight items, the intake 0 to 7 and the exhaust 8 to 15, followed by one flow flag
// per side at 16 and 17.
void HeadSide(const Items& items, int side, std::vector<std::string>& lines) {
  int valves = 0, ports = 0;
  // The stored item is a code, not a count, and GetValveCounts turns it into valves and ports. A
  // code that does not fit a whole number leaves the count at 0.
  if (auto code = WholeNumber(items.Value(8 * side))) GetValveCounts(*code, valves, ports);
  lines.push_back("# Valves:" + SignedText(valves));
  lines.push_back("Valve Dia: " + items.Stored(8 * side + 1));
  // Only a stored "0" means a full table; any other text, an empty one included, shows the single
  // coefficient from item 4 or 12.
  lines.push_back(items.Stored(16 + side) == "0" ? "Full Flow Table"
                                                 : "1 Flw Cf: " + items.Stored(8 * side + 4));
  // The sixth place of each half holds different things: compression ratio at item 6 for the
  // intake, material at item 14 for the exhaust.
  if (side == 0) {
    lines.push_back("C.R.: " + items.Stored(6));
  } else {
    lines.push_back(std::string("Mtrl: ") + (items.Value(14) > 1 ? "Aluminum" : "Cast Iron"));
  }
}

// From the runner length on, each item read here stands one place later in the current layout than
// in v2.1, as in 1 to 2 and 6 to 7. The choice list is the same for both.
void Intake(const Items& items, bool layout210, const std::filesystem::path& folder,
            PreviewDigest& d) {
  d.left.push_back("Runner Dia: " + items.Stored(0));
  d.left.push_back("Runner Len: " + items.Stored(layout210 ? 1 : 2));
  d.left.push_back("Runner Coef: " + items.Stored(layout210 ? 2 : 3));
  d.right.push_back("Manifold Type:");
  d.right.push_back(ChoiceText(3, 5, items.Value(layout210 ? 4 : 5), folder));
  d.right.push_back("CFM: " + items.Stored(layout210 ? 6 : 7));
}

// The diameter and length share positions in both layouts, but the others move by different
// amounts (3 to 7, 5 to 8, 9 to 12), so no single offset would do.
void Exhaust(const Items& items, bool layout210, PreviewDigest& d) {
  d.left.push_back("Runner Dia: " + items.Stored(1));
  d.left.push_back("Runner Len: " + items.Stored(2));
  d.left.push_back("Runner Coef: " + items.Stored(layout210 ? 3 : 7));
  d.right.push_back("Muffler Rating:");
  const bool open = items.Stored(layout210 ? 9 : 12) == "1";
  d.right.push_back(open ? "Open Exhaust" : items.Stored(layout210 ? 5 : 8) + " CFM");
}

void CamSide(const Items& items, bool layout210, int side, std::vector<std::string>& lines) {
  // A side takes 6 items in v2.1 and 13 in the current layout. The v2.1 cam file flags stand
  // apart, after both sides: for the exhaust the flag is item 16 and the file name item 11,
  // against 24 and 25 in the current layout.
  const int base = (layout210 ? 6 : 13) * side;
  lines.push_back("CntrLine: " + items.Stored(base));
  const bool camFile = items.Stored(layout210 ? 15 + side : base + 11) == "1";
  if (camFile) {
    lines.push_back("Cam File:");
    lines.push_back("    " + items.Stored(base + (layout210 ? 5 : 12)));
  } else {
    lines.push_back("Durtn: " + items.Stored(base + 1));
    lines.push_back("Lobe Lift: " + items.Stored(base + (layout210 ? 2 : 4)));
  }
  // In v2.1 item 14 decides this for both sides together; the current layout has an item for each
  // side, 8 and 21, with a different limit.
  const bool hydraulic = layout210 ? items.Value(14) < 2 : items.Value(base + 8) < 4;
  lines.push_back(hydraulic ? "Lash: Hyd" : "Lash: " + items.Stored(base + (layout210 ? 3 : 5)));
}

// Like the centrifugal and turbo functions, this takes no layout flag: the current and v2.1 files
// are read at the same positions. In all three, the spec number given to ChoiceText equals the
// position of the item holding the choice.
void Roots(const Items& items, const std::filesystem::path& folder, PreviewDigest& d) {
  d.left.push_back(ChoiceText(9, 7, items.Value(7), folder));
  d.left.push_back("Vol/Rev: " + items.Stored(0));
  d.left.push_back("Belt Ratio: " + items.Stored(3));
  d.right.push_back("Intrclr Eff: " + ChoiceText(9, 8, items.Value(8), folder));
}

void Centrifugal(const Items& items, const std::filesystem::path& folder, PreviewDigest& d) {
  d.left.push_back(ChoiceText(10, 10, items.Value(10), folder));
  d.left.push_back("Island CFM: " + items.Stored(0));
  d.left.push_back("Island PR: " + items.Stored(1));
  d.left.push_back("Island Eff: " + items.Stored(2) + "%");
  d.right.push_back(ChoiceText(10, 11, items.Value(11), folder));
  d.right.push_back("Intrnl Gear: " + items.Stored(4));
  d.right.push_back("Belt Ratio: " + items.Stored(5));
}

void Turbo(const Items& items, const std::filesystem::path& folder, PreviewDigest& d) {
  d.left.push_back(ChoiceText(11, 14, items.Value(14), folder));
  d.left.push_back("1st Stg CFM: " + items.Stored(0));
  d.left.push_back("1st Stg PR: " + items.Stored(1));
  d.left.push_back("1st Stg Eff: " + items.Stored(2) + "%");
  d.right.push_back(ChoiceText(11, 15, items.Value(15), folder));
  d.right.push_back("Mx Boost: " + items.Stored(13));
}

// Files of earlier versions, by their own item numbers (cam items as the
// reader turned them into lobes).
void EarlierTotalEngine(const Items& items, const ShellState& shell, PreviewDigest& d) {
  d.left.push_back("Bore: " + items.Number(13));
  d.left.push_back("Stroke: " + items.Number(14));
  d.left.push_back("# Cylinders: " + items.Number(15));
  d.left.push_back(DisplacementLine(RawDisplacement(items, 13, 14, 15), shell));
  d.left.push_back("C.R.: " + items.Stored(33));
  d.right.push_back("Int Valve: " + items.Stored(27));
  d.right.push_back("Exh Valve: " + items.Stored(37));
  d.right.push_back("CFM Rating: " + items.Stored(52));
  // These files mark a cam file with "Y", not "1". Otherwise the duration is the sum of two items
  // and 180, so 30 and 70 show 280.
  d.right.push_back(items.Stored(80) == "Y"
                        ? "Int Cam File"
                        : "Int Dur: " + FormatMask(items.Value(76) + items.Value(77) + 180, "###"));
  const std::string& kind = items.Stored(102);
  // The type is a capital letter here, compared exactly; anything but N, C or R, even an empty
  // item, reads as a turbocharger.
  d.right.push_back(kind == "N"   ? "No S/C"
                    : kind == "C" ? "Cent S/C"
                    : kind == "R" ? "Roots S/C"
                                  : "Turbocharger");
}

void EarlierHeadSide(const Items& items, int side, std::vector<std::string>& lines) {
  // The exhaust items follow the intake's by 14, which also holds for the last line: compression
  // ratio at 64, material at 78.
  const int base = 14 * side;
  lines.push_back("# Valves: " + items.Stored(base + 55));
  lines.push_back("Valve Dia: " + items.Stored(base + 56));
  // One item serves two purposes: the word TABLE, or the coefficient itself.
  lines.push_back(items.Stored(base + 60) == "TABLE" ? "Full Flow Table"
                                                     : "1 Flw Cf: " + items.Stored(base + 60));
  if (side == 0) {
    lines.push_back("C.R.: " + items.Stored(64));
  } else {
    lines.push_back(std::string("Mtrl: ") + (items.Stored(78) == "A" ? "Aluminum" : "Cast Iron"));
  }
}

void EarlierCamSide(const Items& items, int side, std::vector<std::string>& lines) {
  const int base = 17 * side;
  const bool camFile = items.Stored(base + 5) == "Y";
  // Two strides are at work: the cam's own items repeat every 17, the cam file's items every 7.
  // With a cam file, the exhaust centerline comes from item 50 and the file name from item 46, not
  // from items 17 and on.
  lines.push_back("CntrLine: " + items.Stored(camFile ? 7 * side + 43 : base));
  if (camFile) {
    lines.push_back("Cam File:");
    lines.push_back("    " + items.Stored(7 * side + 39));
  } else {
    lines.push_back("Durtn: " + items.Stored(base + 1));
    lines.push_back("Lobe Lift: " + items.Stored(base + 3));
  }
  // A lash of zero stands for hydraulic lifters here; no separate lifter type is read.
  lines.push_back(items.Value(base + 4) == 0 ? "Lash: Hyd" : "Lash: " + items.Stored(base + 4));
}

// The centrifugal and turbo compressor's count, island and intercooler
// lines; `first` is the island CFM item.
void EarlierCompressor(const Items& items, const std::string& label, int first,
                       PreviewDigest& d) {
  // The count and the intercooler item are common to both compressors; only the three island
  // items, which stand in a row from `first`, differ.
  d.left.push_back("# S/Cs: " + items.Stored(3));
  d.left.push_back(label + "CFM: " + items.Stored(first));
  d.left.push_back(label + "PR: " + items.Stored(first + 1));
  d.left.push_back(label + "Eff: " + items.Stored(first + 2) + "%");
  d.right.push_back("Intrclr Eff: " + items.Stored(6));
}

void EarlierComponent(int component, const Items& items, const ShellState& shell,
                      const std::filesystem::path& folder, PreviewDigest& d) {
  switch (component) {
    case kTotalEngine:
      EarlierTotalEngine(items, shell, d);
      break;
    case kHead:
      EarlierHeadSide(items, 0, d.left);
      EarlierHeadSide(items, 1, d.right);
      break;
    case kIntake: {
      d.left.push_back("Runner Dia: " + items.Stored(0));
      d.left.push_back("Runner Len: " + items.Stored(1));
      d.left.push_back("Runner Coef: " + items.Stored(2));
      // The earlier files count the manifold type from 1 and lack one type.
      double index = items.Value(3) - 1;
      if (index > 3) index += 1;
      d.right.push_back("Manifold Type:");
      d.right.push_back(ChoiceText(3, 5, index, folder));
      d.right.push_back("CFM: " + items.Stored(9));
      break;
    }
    case kExhaust:
      d.left.push_back("Runner Dia: " + items.Stored(0));
      d.left.push_back("Runner Len: " + items.Stored(1));
      d.left.push_back("Runner Coef: " + items.Stored(2));
      d.right.push_back("Muffler Rating:");
      // An open exhaust has no flag of its own in these files: a rating above 90000 marks it.
      d.right.push_back(items.Value(3) > 90000 ? "Open Exhaust" : items.Stored(3) + " CFM");
      break;
    case kCamValveTrain:
      EarlierCamSide(items, 0, d.left);
      EarlierCamSide(items, 1, d.right);
      break;
    case kRootsSupercharger:
      d.left.push_back("# S/Cs: " + items.Stored(3));
      d.left.push_back("Vol/Rev: " + items.Stored(26));
      d.left.push_back("Belt Ratio: " + items.Stored(29));
      d.right.push_back("Intrclr Eff: " + items.Stored(6));
      break;
    case kCentrifugalSupercharger:
      EarlierCompressor(items, "Island ", 17, d);
      d.right.push_back("Intrnl Gear: " + items.Stored(21));
      d.right.push_back("Belt Ratio: " + items.Stored(22));
      break;
    case kTurbocharger:
      EarlierCompressor(items, "1st Stg ", 9, d);
      // The stored boost is divided by 2.04 before it is shown, so 20.4 becomes 10.
      d.right.push_back("Mx Boost: " + FormatMask(items.Value(2) / 2.04, "###.0"));
      break;
    // The short block does not come here, because BuildPreviewDigest sends it to ShortBlock for
    // this generation too.
    default:
      break;
  }
}

bool IsSupercharger(int component) {
  return component == kRootsSupercharger || component == kCentrifugalSupercharger ||
         component == kTurbocharger;
}

}  // namespace

std::string PreviewHeader(int fileGeneration) {
  switch (fileGeneration) {
    case kCurrentLayout:
      return "Preview:";
    case kLayout210:
      return "Preview (VM Pro v2.1):";
    case kEarlierVersionFile:
      return "Preview (v1.2):";
    case kStdEdition30:
      return "Preview (VM v3):";
    case kStdEdition32:
      return "Preview (VM v3.2):";
    case kStdEdition32Plus:
      return "Preview (VM v3.2+):";
    default:
      return "Preview";
  }
}

PreviewDigest BuildPreviewDigest(int component, const ShellState& shell, const Preferences& prefs,
                                 const std::filesystem::path& folder) {
  PreviewDigest d;
  const Items items(shell);
  const bool layout210 = shell.FileGeneration == kLayout210;
  const bool ownLayout = layout210 || shell.FileGeneration == kCurrentLayout;

  // Both panels open with the same number of lines, a blank one where there is nothing to say, so
  // that the spec lines after them start level. A head or cam adds one more line to each for the
  // side names.
  d.left = {PreviewHeader(shell.FileGeneration), ""};
  if (IsSupercharger(component)) {
    d.right = {"", ""};
  } else {
    d.right = {UnitLine(shell), ""};
  }
  if (component == kHead || component == kCamValveTrain) {
    d.left.push_back("Intake");
    d.right.push_back("Exhaust");
  }
  // The layouts of this program are handled by component. A standard-edition file shows specs only
  // as a total engine, and an unknown generation shows none, yet the headings above and the
  // comments below are still filled in.
  if (ownLayout) {
    switch (component) {
      case kTotalEngine:
        TotalEngine(items, layout210, shell, d);
        break;
      case kShortBlock:
        ShortBlock(items, shell, prefs, d);
        break;
      case kHead:
        HeadSide(items, 0, d.left);
        HeadSide(items, 1, d.right);
        break;
      case kIntake:
        Intake(items, layout210, folder, d);
        break;
      case kExhaust:
        Exhaust(items, layout210, d);
        break;
      case kCamValveTrain:
        CamSide(items, layout210, 0, d.left);
        CamSide(items, layout210, 1, d.right);
        break;
      case kRootsSupercharger:
        Roots(items, folder, d);
        break;
      case kCentrifugalSupercharger:
        Centrifugal(items, folder, d);
        break;
      case kTurbocharger:
        Turbo(items, folder, d);
        break;
      default:
        break;
    }
  } else if (component == kTotalEngine && shell.FileGeneration >= kStdEdition30 &&
             shell.FileGeneration <= kStdEdition32Plus) {
    // The range test before this relies on the standard-edition generation numbers standing
    // together, with no other kind of file between them.
    StdTotalEngine(items, shell, d);
  } else if (shell.FileGeneration == kEarlierVersionFile) {
    // The short block keeps its positions in every layout.
    if (component == kShortBlock) {
      ShortBlock(items, shell, prefs, d);
    } else {
      EarlierComponent(component, items, shell, folder, d);
    }
  }
  if (component >= 0 && static_cast<std::size_t>(component) < shell.PreviewComments.size()) {
    d.comments = shell.PreviewComments[static_cast<std::size_t>(component)];
  }
  return d;
}

std::optional<PreviewDigest> PreviewLibraryFile(const FileLibraryContext& ctx) {
  ShellState& shell = ctx.shell;
  EngineData& engine = ctx.engine;
  const int component = shell.CurrentComponent;
  // Cleared before the opener runs because the flag is tested afterwards: a 1 left by an earlier
  // failure would make a readable file look refused.
  shell.OpenFailedFlag = 0;
  if (component >= 0 && static_cast<std::size_t>(component) < engine.ChangedFlags.size()) {
    engine.SavedChangedFlags[static_cast<std::size_t>(component)] =
        engine.ChangedFlags[static_cast<std::size_t>(component)];
  }
  // Entry 0 is saved whatever the component, besides the component's own entry above. Both copies
  // must be taken before the opener runs to hold the state from before the preview.
  engine.SavedChangedFlags[0] = engine.ChangedFlags[0];
  // Without this, a file with fewer items than the last one would show the earlier file's values
  // at the positions it does not fill.
  shell.LineBuffer.fill("");
  int mode = kOpenPreview;
  OpenEngineFile(mode, ctx);
  if (shell.OpenFailedFlag == 1) {
    // Emptying the path leaves no file chosen, so a refused file is not still named as the choice.
    shell.ChosenPath.clear();
    return std::nullopt;
  }
  return BuildPreviewDigest(component, shell, ctx.prefs, ctx.folder);
}

}  // namespace vm
