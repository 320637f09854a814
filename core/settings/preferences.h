#pragma once
// The user's preference settings, kept in the file "pref".
#include <array>
#include <string>

namespace vm {

// Named elements of Prefs.
inline constexpr int kPrefCycleChannelChoice = 15;  // 1: cycle channel 21 is "BTU Heat"
inline constexpr int kPrefMetricUnits = 22;         // 1: millimetres
inline constexpr int kPrefExternalDriveIndex = 30;

// The other elements set by the preferences window; each holds the 0-based
// position of the item chosen in its list.
inline constexpr int kPrefJetRecommendationStyle = 0;
inline constexpr int kPrefPumpUpLossMode = 1;
inline constexpr int kPrefCalcRepeatability = 2;
inline constexpr int kPrefAskSaveLatestResults = 3;
inline constexpr int kPrefExampleSource = 4;
inline constexpr int kPrefSkipExampleComparison = 5;
inline constexpr int kPrefResultsSummaryMode = 6;
inline constexpr int kPrefAllowTypedCamFile = 7;
inline constexpr int kPrefPrintedGraphWidth = 8;
inline constexpr int kPrefHideFlowBenchHeads = 9;
inline constexpr int kPrefValveTossLossMode = 10;
inline constexpr int kPrefAdvertisedLiftIndex = 11;
inline constexpr int kPrefOldCalcMatch = 12;
inline constexpr int kPrefDotMatrixGraphPrinter = 13;
inline constexpr int kPrefPrinterFontChoice = 14;
inline constexpr int kPrefFixedFontChoice = 16;
inline constexpr int kPrefPrintFontSize = 17;
inline constexpr int kPrefEnlargeMainScreen = 18;
inline constexpr int kPrefEstimateStartingPoints = 19;
inline constexpr int kPrefHeaderAntiReversion = 20;
inline constexpr int kPrefAutoscaleNewGraph = 21;
inline constexpr int kPrefGraphLabelFont = 23;
inline constexpr int kPrefIntakePortAreaReduction = 24;
inline constexpr int kPrefCommonListMode = 25;
inline constexpr int kPrefIntakeValveClearanceGoal = 26;
inline constexpr int kPrefExhaustValveClearanceGoal = 27;
inline constexpr int kPrefLifterStiffnessFactor = 28;
inline constexpr int kPrefOhcRockerStiffnessFactor = 29;
inline constexpr int kPrefAutoLinkProgram = 31;
inline constexpr int kPrefSendCurveMode = 32;
inline constexpr int kPrefUserExperience = 33;
inline constexpr int kPrefHistoryLogSize = 34;  // 0..3: 25, 50, 75, 100 tests
inline constexpr int kPrefWriteErrorLog = 35;
inline constexpr int kPrefSpecialCalcsSize = 36;
inline constexpr int kPrefAllowChassisDynoLoss = 37;

struct Preferences {
  std::array<int, 61> Prefs{};
  // The two program title comment lines printed in report headers.
  std::array<std::string, 3> TitleComments;

  // Folder of the standard edition, whose examples the browser can offer.
  std::string StdEditionPath;
  // Folder of the flow-bench program.
  std::string FlowBenchFolder;
  // Default flow-bench test pressure, as typed.
  std::string DefaultTestPressure;
  // 1: graph lines take UserLineColors[set 1..3][line 1..50], colour codes
  // 0..15; 0: the default colours.
  int UserColorsFlag = 0;
  std::array<std::array<int, 51>, 4> UserLineColors{};
  // 1: do not display the output named by OutputLabels at that index.
  std::array<int, 121> HiddenDataFlags{};

  // Derived from HistoryLogSize and ExternalDriveIndex whenever the file is
  // read or written.
  int HistoryCount = 25;
  std::string ExternalDriveLetter = "A";

  // Never stored: the file showed signs of damage at the start and no copy
  // of it could be kept, so nothing writes over it in this run.
  bool LeftAsItWas = false;

  bool MetricUnits() const { return Prefs[kPrefMetricUnits] == 1; }
};

}  // namespace vm
