/*
 * Produces a requested number of varied engines and hands each to a callback, together with the
 * road it came by, its component and its unit. The constructor loads the shipped total engines as
 * starting points; Make then takes some engines from imported texts and fills the rest with edited
 * copies of the shipped ones. Edits go through setting ranges, choice lists, the flow table sheet
 * or comments. The makers draw from one random generator, so adding, removing or reordering a draw
 * changes what follows. Imports also overwrite the engine, shell state and unit preference of the
 * shared context.
 */
#include "round_trip_files.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "editors/flow_table_sheet.h"
#include "engine/flow_coef.h"
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "engine/spec_slots.h"
#include "filelib/combo_list.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "filelib/open_engine_file.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// The menus whose settings a component's file holds.
std::vector<int> MenusOf(int component) {
  // Intake and cam files each span two sections, and the total engine takes in ten. For the other
  // components the component number is also the menu number.
  switch (component) {
    case kTotalEngine: return {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    case kIntake: return {3, 4};
    case kCamValveTrain: return {6, 8};
    default: return {component};
  }
}

// Settings the editors show but the user does not type into as numbers of
// a range: the gross valve lifts (lobe lift times rocker ratio), the flow
// tables' test pressures (the flow table window's own box) and the RPM
// range (held by the run conditions).
bool TypedInRange(int slot) {
  // EditValues leaves these slots out of its candidates, so they keep the value of the engine it
  // started from.
  switch (slot) {
    case slot::IntakeValveLift:
    case slot::ExhaustValveLift:
    case slot::IntakeFlowTestPressure:
    case slot::ExhaustFlowTestPressure:
      return false;
    default:
      return true;
  }
}

// The first line has to be read before the body, both to learn the unit and to leave the reader
// where the body starts. When the file cannot be read the result is empty and metric is left as it
// was.
std::optional<EngineData> ReadTotalEngine(const fs::path& path, bool& metric) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  TextReader reader(*bytes);
  std::string lineOne;
  reader.ReadLine(lineOne);
  metric = IsMillimetreFile(lineOne);
  EngineData engine;
  LoadImageIntoEngine(ReadEngineFileBody(reader, kTotalEngine, false), engine);
  return engine;
}

// Each menu and unit is read once and kept for the whole run, so the folder matters only on the
// first call for that pair. A failed read is kept too, as an empty entry, and gives null each
// time. The returned pointers stay valid because a map does not move its entries when others are
// added.
const std::vector<SpecHelp>* HelpOf(int menu, bool metric, const fs::path& folder) {
  static std::map<std::pair<int, bool>, std::optional<std::vector<SpecHelp>>> read;
  auto [at, fresh] = read.try_emplace({menu, metric});
  if (fresh) at->second = ReadSpecHelpFile(menu, metric, folder);
  return at->second ? &*at->second : nullptr;
}

}  // namespace

// Any component not named here gets the turbocharger library, so a new component needs its own
// case.
const char* LibraryOf(int component) {
  switch (component) {
    case kTotalEngine: return "Users Total Engine Files";
    case kShortBlock: return "Users Short Block Files";
    case kHead: return "Users Head Files";
    case kIntake: return "Users Intake Files";
    case kExhaust: return "Users Exhaust Files";
    case kCamValveTrain: return "Users Cam Valve Train Files";
    case kRootsSupercharger: return "Users Roots SC Files";
    case kCentrifugalSupercharger: return "Users Centrifugal SC Files";
    default: return "Users Turbocharger Files";
  }
}

// Make walks this list by remainder, so its order decides which component each edited file gets.
const std::vector<int>& RoundTripComponents() {
  static const std::vector<int> components = {kTotalEngine, kShortBlock, kHead, kIntake, kExhaust,
                                              kCamValveTrain, kRootsSupercharger,
                                              kCentrifugalSupercharger, kTurbocharger};
  return components;
}

RoundTripMaker::RoundTripMaker(const FileLibraryContext& context) : context_(context) {
  std::vector<fs::path> paths = {ResolvePath(kCurrentEngineFile, context_.folder)};
  for (const auto& entry :
       fs::directory_iterator(ResolvePath("Example Total Engine Files", context_.folder)))
    paths.push_back(entry.path());
  // Directory entries come in no fixed order. Sorting keeps each index of shipped_ on the same
  // engine from run to run, which the random picks and shipped_.front() rely on.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    bool metric = false;
    // Files that cannot be read are passed over, but at least one must load: Edited takes a
    // remainder by the size of shipped_, and the importers use its first entry.
    if (auto engine = ReadTotalEngine(path, metric)) shipped_.emplace_back(std::move(*engine), metric);
  }
}

// Rounds to the given decimals before making the text: 2.3456 at 3 decimals becomes 2346 / 1000,
// so 2.346.
std::string RoundTripMaker::FlowCell(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return PlainText(std::round(value * scale) / scale, 7);
}

// Changes one to four number boxes of a menu, to the low end, the high end or a value between
// them, a third of the time each. Without help for the menu, or without a box that qualifies, the
// file stays as it is.
void RoundTripMaker::EditValues(MadeFile& file, int menu) {
  const std::vector<SpecHelp>* help = HelpOf(menu, file.metric, context_.folder);
  if (!help) return;
  // The shorter of the section and its help list sets the limit, so neither is read past its end.
  const int items = std::min<int>(SectionStart[menu + 1] - SectionStart[menu],
                                  static_cast<int>(help->size()));
  std::vector<int> typed;
  for (int item = 0; item < items; ++item) {
    const int slot = SectionStart[menu] + item;
    if (SpecKinds[slot] == kKindTextBox && TypedInRange(slot) &&
        (*help)[static_cast<std::size_t>(item)].max < 1e8)
      typed.push_back(item);
  }
  if (typed.empty()) return;
  const int changes = std::uniform_int_distribution<int>(1, 4)(random_);
  for (int n = 0; n < changes; ++n) {
    // The same box can be drawn twice; the later value then stands.
    const int item = typed[std::uniform_int_distribution<std::size_t>(0, typed.size() - 1)(random_)];
    const SpecHelp& h = (*help)[static_cast<std::size_t>(item)];
    const double low = h.min;
    const double high = h.UpperLimit();
    double value = 0;
    switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
      case 0: value = low; break;
      case 1: value = high; break;
      default: value = std::uniform_real_distribution<double>(low, high)(random_); break;
    }
    // The lower bound is rounded up so that a whole number never falls under the range: with a low
    // end of 1.2, the value 1.2 rounds to 1 and is lifted to 2. This needs a whole number
    // somewhere between the two ends.
    if (h.wholeNumbers) value = std::clamp(std::round(value), std::ceil(low), high);
    // A required setting of 0 is not given: the check asks for it by name.
    if (value == 0) value = h.wholeNumbers ? 1 : std::min(high, 0.001);
    // An end of the range is written without rounding to three decimals, which could carry it
    // outside: a high end of 0.0625 would become 0.063. Values between the ends are rounded as
    // typed cells.
    const bool end = value == low || value == high;
    file.engine.SpecStore[static_cast<std::size_t>(SectionStart[menu] + item)] =
        end ? PlainText(static_cast<double>(static_cast<float>(value)), 7) : FlowCell(value, 3);
  }
}

// Changes one to three lists of a menu. The number of choices is looked up once per slot and kept
// for later calls. A list that is missing or has no choices is left out, so the remainder and
// count - 1 below always have a choice to work with.
void RoundTripMaker::ChooseFromLists(MadeFile& file, int menu) {
  std::vector<std::pair<int, int>> lists;  // slot, choices
  for (int slot = SectionStart[menu]; slot < SectionStart[menu + 1]; ++slot) {
    if (SpecKinds[slot] != kKindChoiceList) continue;
    static std::map<int, std::optional<int>> counts;
    auto [at, fresh] = counts.try_emplace(slot);
    if (fresh) at->second = ComboChoiceCount(menu, slot - SectionStart[menu], context_.folder);
    if (at->second && *at->second > 0) lists.emplace_back(slot, *at->second);
  }
  if (lists.empty()) return;
  const int changes = std::uniform_int_distribution<int>(1, 3)(random_);
  for (int n = 0; n < changes; ++n) {
    const auto [slot, count] = lists[random_() % lists.size()];
    // The list stores its position with a blank before it, or -1 when
    // nothing is chosen.
    const int pick = static_cast<int>(random_() % 8);
    // One draw in eight takes the first choice, one the last and one no choice at all; the other
    // five take any position.
    const int position = pick == 0 ? 0 : pick == 1 ? count - 1 : pick == 2 ? -1
                                                     : static_cast<int>(random_() % count);
    file.engine.SpecStore[static_cast<std::size_t>(slot)] = SignedText(position);
  }
}

// Fills one side's flow table through the sheet's own entry steps, as a user leaving the boxes
// would, and stores the sheet back into the engine. Side 0 is the intake and 1 the exhaust.
void RoundTripMaker::MakeFlowTable(MadeFile& file, int side) {
  EngineData& e = file.engine;
  // The head editor: the largest valve it takes, a third of the time.
  const int diameterSlot = side == 0 ? slot::IntakeValveDiameter : slot::ExhaustValveDiameter;
  if (const auto* help = HelpOf(kHead, file.metric, context_.folder); help && random_() % 3 == 0)
    e.SpecStore[diameterSlot] =
        PlainText((*help)[static_cast<std::size_t>(diameterSlot - SectionStart[kHead])].max, 7);
  // Without a valve diameter there is nothing to relate a lift to, so the side keeps the table it
  // had.
  if (e.Number(diameterSlot) == 0) return;

  FlowTableSheet sheet = LoadFlowTableSheet(e, side, file.metric);
  // Taken from the engine before the sheet is cleared and typed into, and used at the end to store
  // the result.
  FlowTableOrigin origin(e, side);
  ClearAll(sheet);
  // The list names eight rows, so kFlowTableRows has to stay 8; a larger size would fill up with
  // zeros and repeat row 0.
  std::array<int, kFlowTableRows> order = {0, 1, 2, 3, 4, 5, 6, 7};
  // Rows are filled in shuffled order, so with fewer than eight of them the table can have gaps
  // and lifts that do not rise.
  std::shuffle(order.begin(), order.end(), random_);
  const int rows = std::uniform_int_distribution<int>(1, kFlowTableRows)(random_);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); };
  for (int n = 0; n < rows; ++n) {
    const int row = order[static_cast<std::size_t>(n)];
    // Road 0 types a lift, 1 and 2 type a lift over diameter, 3 gives a reading alone, and 4 moves
    // on with nothing typed. The first row gets only 0 or 1, so a table starts with a lift.
    const int road = n == 0 ? static_cast<int>(random_() % 2) : static_cast<int>(random_() % 5);
    if (road == 0) {
      // The lift box: .01 to 3 in, its ends too.
      const int pick = static_cast<int>(random_() % 4);
      const double lift = pick == 0 ? 0.01 : pick == 1 ? 3 : uniform(0.01, 3);
      LeaveLift(sheet, row, FlowCell(lift, 3), "");
    } else if (road == 1 || road == 2) {
      // The L/D box: .001 to 1.0 of the valve's diameter.
      const int pick = static_cast<int>(random_() % 4);
      const double ld = pick == 0 ? 1.0 : pick == 1 ? 0.001 : uniform(0.001, 1.0);
      LeaveLiftOverDiameter(sheet, row, FlowCell(ld, 3), "");
    }
    FlowTableRow& r = sheet.rows[static_cast<std::size_t>(row)];
    // Read back from the sheet, because after an entry in the L/D box only the sheet has the lift.
    const double lift = LeadingNumber(r.lift);
    if (road == 4 && n > 0) continue;  // a lift left without its reading
    std::string flow;
    if (lift > 0) {
      // Any reading whose coefficient stays below 1.
      double count = LeadingNumber(sheet.valveCountText);
      double one = 1;
      double coef = 0;
      // Works out the coefficient of a reading of 1. The coefficient grows in step with the
      // reading, so 1 / coef is the reading that reaches 1: a result of 0.004 gives 250, and the
      // usual draw then falls between 12.5 and 245.
      CalcFlowCoef(sheet.testPressure, count, sheet.valveDiameterInches, lift, one, coef);
      // Mostly what ports flow; now and then a small reading, at times the
      // same number as a lift of the tables, as a lift read as a reading
      // would be: the editor takes every one a bench reads.
      const double most = coef > 0 ? 1 / coef : 500;
      // Holds at least the lift of the current row, which is above 0 here, so the random pick
      // below has something to choose from. The loop over the engine's table adds the lifts of the
      // opposite side.
      std::vector<std::string> lifts;
      for (const FlowTableRow& other : sheet.rows)
        if (LeadingNumber(other.lift) > 0) lifts.push_back(other.lift);
      for (const std::string& other : e.FlowTable[1 - side][0])
        if (LeadingNumber(other) > 0) lifts.push_back(other);
      const int pick = static_cast<int>(random_() % 100);
      flow = pick == 0   ? lifts[random_() % lifts.size()]
             : pick == 1 ? FlowCell(uniform(0.01, std::min(3.0, most)), 2)
                         : FlowCell(uniform(0.05, 0.98) * most, 1);
    } else {
      // A reading and no lift: any size.
      flow = random_() % 3 == 0 ? FlowCell(uniform(0.1, 3), 1) : FlowCell(uniform(3, 600), 0);
    }
    // Entered after the lift, so the sheet already has the lift when the reading arrives.
    LeaveFlow(sheet, row, flow, "");
  }
  origin.Store(sheet, e);
}

// Joins up to five lines that resemble other parts of a file, such as plain numbers, blank lines
// and the -9999 that ends a comment block. With no lines the comment is empty; a single blank line
// can become just a line end.
std::string RoundTripMaker::Comment() {
  static const std::vector<std::string> lines = {
      "Street engine", "350", "12.5", " 1", "", "   ", "-9999", "  -9999", "Dyno, 1994, \"pulls\"",
      "0", ".550", "with commas, quotes \" and ~ tildes", "\tTabbed", "Last changed by the shop"};
  const int count = static_cast<int>(random_() % 6);
  std::string comment;
  for (int n = 0; n < count; ++n) {
    if (n > 0) comment += "\r\n";
    comment += lines[random_() % lines.size()];
  }
  // The box's text ends with a line end or without one.
  if (count > 0 && random_() % 2 == 0) comment += "\r\n";
  return comment;
}

MadeFile RoundTripMaker::Edited(int component) {
  const auto& [base, metric] = shipped_[random_() % shipped_.size()];
  MadeFile file{"editors", component, metric, true, base};
  // The total engine and the head: half of them through the flow table.
  const bool table = component == kTotalEngine || component == kHead;
  // For the total engine and the head the flow table comes up five times in eight: half outright,
  // and a quarter of the other half. For the other components the four cases are equally likely.
  const int what = table && random_() % 2 == 0 ? 1 : static_cast<int>(random_() % 4);
  if (what == 3) {
    // A choice can leave settings the run then needs to be filled in,
    // which the check asks for: these files are not checked.
    file.road = "choices";
    file.edited = false;
    for (int menu : MenusOf(component))
      if (component != kTotalEngine || random_() % 3 == 0) ChooseFromLists(file, menu);
    return file;
  }
  // Components without a flow table have values edited in cases 0, 1 and 2. For the total engine
  // and the head only case 0 does so. Each menu of a total engine is taken one time in three, so
  // now and then none is touched.
  if (what == 0 || (component != kTotalEngine && component != kHead)) {
    for (int menu : MenusOf(component))
      if (component != kTotalEngine || random_() % 3 == 0) EditValues(file, menu);
  }
  if (what == 1 && (component == kTotalEngine || component == kHead)) {
    file.road = "flow table";
    for (int side = 0; side < 2; ++side) MakeFlowTable(file, side);
  }
  // Case 2 always writes comments, the cases before it one time in four. The road is renamed only
  // in case 2, so a file with a flow table or edited values and an extra comment keeps its first
  // name.
  if (what == 2 || random_() % 4 == 0) {
    if (file.road == "editors" && what == 2) file.road = "comments";
    if (component == kTotalEngine)
      for (int c : kFileComponents) file.engine.ComponentComments[static_cast<std::size_t>(c)] = Comment();
    else
      file.engine.ComponentComments[static_cast<std::size_t>(component)] = Comment();
  }
  return file;
}

// Writes the bytes into the library and opens the file the way the program does, with into as the
// engine open beforehand and as the result. It is overwritten even when the opening fails, so
// callers use it only on true.
bool RoundTripMaker::Import(const std::string& library, const std::string& name,
                            const std::string& bytes, int component, EngineData& into) {
  const fs::path path = ResolvePath(library, context_.folder) / name;
  fs::create_directories(path.parent_path());
  WriteWholeFile(path, bytes, false);
  context_.engine = into;
  context_.shell.CurrentComponent = component;
  context_.shell.ComponentTitle = ComponentKindTitle(component);
  context_.shell.LibraryFolder = library;
  context_.shell.ChosenPath = name;
  // Cleared first, so the value tested at the end comes from this opening and not from an earlier
  // one.
  context_.shell.OpenFailedFlag = 0;
  context_.prefs.Prefs[kPrefMetricUnits] = 0;
  int mode = kOpenLoad;
  OpenEngineFile(mode, context_);
  into = context_.engine;
  return context_.shell.OpenFailedFlag == 0;
}

// Goes through the sorted fixture files in turn and gives each a new flow list where it has one.
// Refused files are left out, so the result can be shorter than count.
std::vector<MadeFile> RoundTripMaker::StandardImports(int count) {
  std::vector<MadeFile> made;
  made.reserve(static_cast<std::size_t>(count));
  const fs::path folder = fs::path(velmora_tests::FixtureFolderPath()) / "stdfiles";
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); };
  for (int n = 0; n < count; ++n) {
    std::string bytes = *ReadFileBytes(files[static_cast<std::size_t>(n) % files.size()]);
    // The head's flow list: lifts in the order typed, equal ones too, and
    // readings of any size.
    const std::size_t list = bytes.find("\"28 ~ ");
    if (list != std::string::npos) {
      // The search starts one past the opening quote, or it would find that quote again.
      const std::size_t end = bytes.find('"', list + 1);
      std::string text = "\"28 ~ ";
      std::array<std::string, 8> lifts, flows;
      const int rows = std::uniform_int_distribution<int>(1, 8)(random_);
      for (int r = 0; r < rows; ++r) {
        // After the first row, one lift in four repeats the one before it, which gives the
        // importer equal lifts to deal with.
        lifts[static_cast<std::size_t>(r)] =
            r > 0 && random_() % 4 == 0 ? lifts[static_cast<std::size_t>(r) - 1]
                                        : FlowCell(uniform(0.05, 0.8), 3);
        flows[static_cast<std::size_t>(r)] = FlowCell(uniform(2, 300), 0);
      }
      // Every seventh file is sure to have two equal lifts. If only one row was drawn, the second
      // lift has no reading.
      if (n % 7 == 0) lifts[0] = lifts[1] = ".400";
      // All eight lifts go first and then all eight readings. Unused rows leave empty fields, so
      // the number of fields stays the same.
      for (const auto& l : lifts) text += l + " ~ ";
      for (const auto& f : flows) text += f + " ~ ";
      text += " ~  ~  ~ \"";
      // The length counts both quotes, as the new text brings its own.
      bytes.replace(list, end - list + 1, text);
    }
    MadeFile file{"standard import", kTotalEngine, false, false, shipped_.front().first};
    if (Import("Users Total Engine Files", "STDIMP" + std::to_string(n), bytes, kTotalEngine,
               file.engine))
      made.push_back(std::move(file));
  }
  return made;
}

// Three files in four are total engines with new flow tables and comments; each fourth is a
// component fixture taken unchanged. Refused files are left out here too.
std::vector<MadeFile> RoundTripMaker::EarlierImports(int count) {
  std::vector<MadeFile> made;
  made.reserve(static_cast<std::size_t>(count));
  const fs::path folder = fs::path(velmora_tests::FixtureFolderPath()) / "oldfiles";
  const struct {
    const char* name;
    int component;
  } components[] = {{"OLDSHORT.SHO", kShortBlock}, {"OLDHEAD.HEA", kHead},
                    {"OLDINTAK.INT", kIntake},     {"OLDEXHST.EXH", kExhaust},
                    {"OLDCAM.CAM", kCamValveTrain}, {"OLDROOTS.ROO", kRootsSupercharger},
                    {"OLDCENT.CEN", kCentrifugalSupercharger}, {"OLDTURBO.TUR", kTurbocharger}};
  const std::string total = *ReadFileBytes(folder / "OLDTOTAL.350");
  std::vector<std::string> lines;
  // Splits the fixture into lines. Each line, the last one included, has to end in CRLF, because
  // the next start is reckoned from the line end found.
  for (std::size_t at = 0; at < total.size();) {
    const std::size_t end = total.find("\r\n", at);
    lines.push_back(total.substr(at, end - at));
    at = end + 2;
  }
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); };
  for (int n = 0; n < count; ++n) {
    MadeFile file{"earlier import", kTotalEngine, false, false, shipped_.front().first};
    if (n % 4 == 3) {
      // n is 3, 7, 11 and so on here, so n / 4 counts 0, 1, 2 and steps through the eight fixtures
      // in turn.
      const auto& c = components[static_cast<std::size_t>(n / 4) % std::size(components)];
      file.component = c.component;
      if (Import(LibraryOf(c.component), "OLDIMP" + std::to_string(n),
                 *ReadFileBytes(folder / c.name), c.component, file.engine))
        made.push_back(std::move(file));
      continue;
    }
    // The total engine's flow table (file lines 78 to 101, 27 items a
    // side) with lifts in any order, equal ones too, and its comment lines
    // (102 to 129, taken whole) of any text.
    std::vector<std::string> out(lines.begin(), lines.begin() + 77);
    for (int side = 0; side < 2; ++side) {
      // Three items here and three in each of the eight rows make the 27 of a side. They go out as
      // nine lines a side, 18 in all in place of 24, with commas parting the items.
      out.push_back("28,0,0");
      std::string last = ".100";
      for (int r = 0; r < 8; ++r) {
        const std::string lift = random_() % 5 == 0 ? last : FlowCell(uniform(0.05, 0.9), 3);
        out.push_back(lift + ",0," + FlowCell(uniform(2, 300), 0));
        last = lift;
      }
    }
    static const std::vector<std::string> commentLines = {"", "  ", "350", "-9999", "Old engine"};
    for (std::size_t i = 101; i < lines.size(); ++i)
      out.push_back(i < 129 && random_() % 4 == 0 ? commentLines[random_() % commentLines.size()]
                                                  : lines[i]);
    std::string bytes;
    for (const std::string& line : out) bytes += line + "\r\n";
    if (Import("Users Total Engine Files", "OLDIMP" + std::to_string(n), bytes, kTotalEngine,
               file.engine))
      made.push_back(std::move(file));
  }
  return made;
}

// Writes files of the "2.10" layout as text and reads them with the body reader, alternating total
// engine and cam. Nothing is refused on this road, so the result has exactly count entries.
std::vector<MadeFile> RoundTripMaker::Layout210Files(int count) {
  std::vector<MadeFile> made;
  made.reserve(static_cast<std::size_t>(count));
  auto number = [&] { return FlowCell(std::uniform_real_distribution<double>(0, 500)(random_), 2); };
  for (int n = 0; n < count; ++n) {
    const int component = n % 2 == 0 ? kTotalEngine : kCamValveTrain;
    // Twelve characters keep the fixed part and the two-letter kind, as in "VMPRO-QRV-En"; the
    // version follows them.
    std::string bytes = EngineFileSignature(component, false).substr(0, 12) + "2.10\r\n";
    auto line = [&](const std::string& text) { bytes += text + "\r\n"; };
    if (component == kTotalEngine) {
      for (int i = 0; i < 9; ++i) line("NAME" + std::to_string(i));
      // Item 114 is the supercharger type, which has to be one of a few small numbers, so it gets
      // 0 and not a random value.
      for (int s = 0; s < 200; ++s) line(s == 114 ? "0" : number());
      for (int side = 0; side < 2; ++side) {
        for (int h = 0; h < 3; ++h) line("Header " + std::to_string(h));
        for (int r = 0; r < 8; ++r)
          line(FlowCell(std::uniform_real_distribution<double>(0.05, 0.8)(random_), 3));
        for (int r = 0; r < 8; ++r)
          line(FlowCell(std::uniform_real_distribution<double>(20, 300)(random_), 0));
      }
      for (int c = 0; c < 9; ++c) {
        const std::string comment = Comment();
        TextWriter writer;
        WriteCommentBlock(writer, comment);
        bytes += writer.Bytes();
      }
      for (int t = 0; t < 7; ++t) line(number());
    } else {
      for (int s = 0; s < 20; ++s) line(number());
      // Fifteen dynamics lines, the earlier program's last of them blank,
      // then the supercharger type.
      for (int d = 0; d < 15; ++d) line(d == 14 ? "" : number());
      line("0");
      TextWriter writer;
      WriteCommentBlock(writer, Comment());
      bytes += writer.Bytes();
    }
    TextReader reader(bytes);
    std::string lineOne;
    // Takes the signature line off first, so the body reader starts at the first line after it.
    // The last argument of ReadEngineFileBody, true here, goes with the earlier layout;
    // ReadTotalEngine passes false for the current one.
    reader.ReadLine(lineOne);
    MadeFile file{"earlier layout", component, false, false, shipped_.front().first};
    LoadImageIntoEngine(ReadEngineFileBody(reader, component, true), file.engine);
    made.push_back(std::move(file));
  }
  return made;
}

// Calls use exactly count times when count is not negative. A tenth goes to imports, shared 4, 4
// and 2: a count of 1000 asks for 40, 40 and 20 and leaves 900 edited files. A count below 10
// gives edited files only.
void RoundTripMaker::Make(int count, const std::function<void(const MadeFile&)>& use) {
  const int imports = count / 10;
  int made = 0;
  // The file belongs to a list that is gone once its maker's turn is over, so use must copy
  // whatever it wants to keep.
  auto hand = [&](const std::vector<MadeFile>& files) {
    for (const MadeFile& file : files) {
      use(file);
      ++made;
    }
  };
  hand(StandardImports(imports * 4 / 10));
  hand(EarlierImports(imports * 4 / 10));
  hand(Layout210Files(imports * 2 / 10));
  const auto& components = RoundTripComponents();
  // Goes on from the number really handed over, so edited files make up for refused imports. The
  // same number picks the component, giving each of the nine its turn.
  for (; made < count; ++made)
    use(Edited(components[static_cast<std::size_t>(made) % components.size()]));
}

}  // namespace vm::testing
