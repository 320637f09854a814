// The preference captions and item lists, and the tab layout as data.
#include "prefs/pref_catalogue.h"

#include <array>

#include "platform/number_forms.h"

namespace vm {

namespace {

// One row of the table. A row carries no number of its own: its position is the element number.
struct Entry {
  const char* caption;
  std::vector<std::string> items;  // empty: generated in PrefItems
};

// The two lists differ in which position means "Yes": 1 here, 0 in kYesNo. Since the position is
// what gets stored, exchanging them would reverse the meaning of saved settings.
const std::vector<std::string> kNoYes = {"No", "Yes"};
const std::vector<std::string> kYesNo = {"Yes", "No"};

// Row n describes element n, so rows must not be reordered or removed. A new row goes at the end
// together with a higher kPrefListCount; raising the count alone still compiles but leaves a null
// caption, from which PrefCaption would build a string.
const std::array<Entry, kPrefListCount>& Catalogue() {
  static const std::array<Entry, kPrefListCount> table = {{
      {"Jet Recommendations", {"Jet Diameter, inches", "Holley Jet #"}},
      {"Lifter Pump Up Shows HP Loss", {"Always", "Ask"}},
      {"Calculation Repeatability", {"Standard", "Higher", "Highest"}},
      {"Ask to Save Latest Test Results", {"No", "Yes", "In Menu"}},
      {"Examples to Use", {"Supplied with Pro", "From my std. V.M."}},
      {"Show Comparison to Current Specs", kYesNo},
      {"Results Summary", {"Current Avg+Peaks@RPM", "Compare Avg+Peak"}},
      {"Allow Entering Cam File Name Directly", kNoYes},
      {"Printed Graph Width, % of Page", {}},
      {"Offer Sorvel Heads", kYesNo},
      {"Valve Toss (solids) Shows HP Loss", kYesNo},
      {"Lift for Rating Advertised Events", {".003", ".000"}},
      {"Perf. Calculations", {"New v3.3 Calculations", "Closely match old v2.1 results"}},
      {"Dot Matrix Graph Printer", kNoYes},
      {"Printer Fonts",
       {"Arial Font", "MSSansSerif Font", "Universal Font", "Times New Roman Font"}},
      {"Cycle Data", {"Show Carb Metering Signal", "Show BTU Heat Release"}},
      {"Font Preference",
       {"Courier", "Fixed System", "Terminal", "System", "Other (uneven columns)"}},
      {"Font Size", {"Standard Size", "Larger Font", "Smaller Font", "Much Smaller Font"}},
      {"", {"No", "Yes"}},
      {"Estimate 'Starting Point Suggestions'", kNoYes},
      {"Exhaust Header 'Anti-Reversion'", {"None", "Some", "Moderate", "High", "Very High"}},
      {"Always Autoscale a New Graph", kYesNo},
      {"Engine Dimensions", {"Inches", "Millimeters"}},
      {"Graph Labels Font",
       {"default font", "Roman", "Helvetica", "Modern", "Script", "Decorative"}},
      {"Intake Port Area Reduction, %", {"0 %", "10 %", "20 %", "30 %", "40 %", "50 %"}},
      {"Use Old v2.1's 'Common List' as Method of Picking which Saved Files to Graph", kNoYes},
      {"Desired Piston-Valve Clearance, Intake", {}},
      {"Desired Piston-Valve Clearance, Exhaust", {}},
      {"Increase Lifter Stiffness by...", {}},
      {"Increase 'OHC' RAR Stiffness by...", {}},
      {"Default External Drive (floppy or CD)", {}},
      {"Auto-Link to Vehicle Program",
       {"None, Don't Auto-Link to Any Program", "Auto-Link to Dravek v3.2",
        "Auto-Link to Dravek Pro v2.0", "Auto-Link to Tornel v3.2",
        "Auto-Link to User Defined Program", "Not Used", "Auto-Link to Mileon"}},
      {"Send Power Curve to Vehicle Program",
       {"Allow a Choice Each Time", "Automatically Jump to Dravek v3.2",
        "Automatically Jump to Dravek Pro v2.0", "Automatically Jump to Tornel v3.2",
        "Automatically Jump to User Defined Program", "Automatically Jump to Cogwell Plus",
        "Automatically Jump to Mileon"}},
      {"", {"Experienced User", "Beginner User"}},
      {"Number of Tests Held in History Log", {"25", "50", "75", "100"}},
      {"Write Errors to Error Log File", kNoYes},
      {"Show 'Special Calculations' Section", {"Standard", "Small", "Very Small"}},
      {"Allow 'Chassis Dyno Losses' Factor", kNoYes},
  }};
  // Built on the first call, copying kNoYes and kYesNo, so it must not be called before those two
  // are constructed. After that the same table serves for the rest of the run.
  return table;
}

// Item 0 is the full page, then 70 % to 130 % in steps of 5.
std::vector<std::string> GraphWidths() {
  // "100%" occurs twice, at position 0 and in the sequence. A position p from 1 to 13 stands for
  // 65 + 5p percent: 1 is 70%, 7 is 100% and 13 is 130%.
  std::vector<std::string> items = {"100%"};
  for (int percent = 70; percent <= 130; percent += 5)
    items.push_back(std::to_string(percent) + "%");
  return items;
}

// 1.0 to 7.0 in steps of 0.5.
std::vector<std::string> StiffnessFactors() {
  std::vector<std::string> items;
  // Counting in whole halves gives exactly 13 items: 2 becomes 1.0, 3 becomes 1.5 and 14 becomes
  // 7.0. Position i is therefore the factor 1 + i / 2.
  for (int half = 2; half <= 14; ++half) items.push_back(FormatWithDecimals(half / 2.0, 1));
  return items;
}

// The position is the letter's distance from A, so "C:" is position 2. All 26 letters are listed
// whether or not such a drive exists.
std::vector<std::string> DriveLetters() {
  std::vector<std::string> items;
  for (char letter = 'A'; letter <= 'Z'; ++letter) items.push_back(std::string(1, letter) + ":");
  return items;
}

// Item 0 is the default goal; item k counts k - 1 steps of 0.010 in or
// 0.1 mm.
std::vector<std::string> Clearances(bool metric) {
  // There are 22 items in either unit, so a stored position stays valid when the units change. The
  // default has the same value as item 11, which is ten steps: 0.100 inch or 1.0 mm.
  std::vector<std::string> items = {metric ? "1.00" : ".100"};
  const double step = metric ? 0.1 : 0.010;
  // Each value is multiplied out from k, not added up, so rounding errors do not build up along
  // the list. The last, k = 21, is 0.200 inch or 2.0 mm.
  for (int k = 1; k <= 21; ++k) items.push_back(FormatMask((k - 1) * step, ".000"));
  return items;
}

}  // namespace

// The range is checked before the cast, which would turn a negative element into a huge index.
std::string PrefCaption(int element) {
  if (element < 0 || element >= kPrefListCount) return {};
  return Catalogue()[static_cast<std::size_t>(element)].caption;
}

// The generated lists must be caught by the switch, because their rows in the table are empty; a
// new generated list needs both an empty row and a case here.
std::vector<std::string> PrefItems(int element, bool metric) {
  switch (element) {
    case kPrefPrintedGraphWidth:
      return GraphWidths();
    case kPrefLifterStiffnessFactor:
    case kPrefOhcRockerStiffnessFactor:
      return StiffnessFactors();
    case kPrefExternalDriveIndex:
      return DriveLetters();
    case kPrefIntakeValveClearanceGoal:
    case kPrefExhaustValveClearanceGoal:
      return Clearances(metric);
    default:
      break;
  }
  // An unknown element gets an empty list, not an error. In PrefForm an empty list accepts no
  // position, so its choice stays at -1.
  if (element < 0 || element >= kPrefListCount) return {};
  return Catalogue()[static_cast<std::size_t>(element)].items;
}

std::string PrefBoxCaption(int box) {
  switch (box) {
    case kPrefBoxTitle1:
      return "First Line";
    case kPrefBoxTitle2:
      return "Second Line";
    case kPrefBoxStdEditionPath:
      return "Path to my Velmora v3.2";
    case kPrefBoxFlowBenchFolder:
      return "Path to Sorvel v3.0";
    case kPrefBoxTestPressure:
      return "Default Test Pres. for Flow Data";
    default:
      return {};
  }
}

int PrefBoxLimit(int box) {
  // Every number other than the two path boxes gets 28, including numbers that belong to no box.
  return box == kPrefBoxStdEditionPath || box == kPrefBoxFlowBenchFolder ? 40 : 28;
}

// The numbers in `lists` are catalogue rows: the first tab starts with 34, "Number of Tests Held
// in History Log". Each of the elements 0 to 37 stands on exactly one tab, and a new element has
// to be added to one as well.
const std::vector<PrefTab>& PrefTabs() {
  static const std::vector<PrefTab> tabs = {
      {"General Operation", {34, 3, 25, 30, 6, 19, 36, 33, 18}, {}},
      {"Gen. Operation, cont", {31, 32, 37}, {}},
      {"Printing / Graphing", {23, 13, 14, 8, 21, 16, 17}, {kPrefBoxTitle1, kPrefBoxTitle2}},
      {"Calculations", {22, 26, 27, 0, 2, 1, 10, 11}, {kPrefBoxTestPressure}},
      {"Reading Data Files", {7, 4, 5, 9}, {kPrefBoxStdEditionPath, kPrefBoxFlowBenchFolder}},
      {"Calculations, cont", {12, 15, 20, 24, 28, 29, 35}, {}},
  };
  return tabs;
}

// These two have items but an empty caption. PrefForm still loads and stores them with the other
// lists, so hiding them does not take them out of the saved settings.
bool PrefListHidden(int element) {
  return element == kPrefEnlargeMainScreen || element == kPrefUserExperience;
}

}  // namespace vm
