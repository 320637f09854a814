// The graph scales window's rules and the saved sets; see graph_scales.h.
#include "graphs/graph_scales.h"

#include <algorithm>
#include <cmath>

#include "filelib/file_names.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "platform/trim_blanks.h"
#include "saving/save_file.h"

namespace vm {

namespace fs = std::filesystem;

namespace {

// Holds the range, span and file rules behind sixteen limit boxes, four to a frame, each upper
// limit directly followed by its lower one. TakeScreenScales fills pairs that hold nothing usable,
// and OpenScaleBoxes widens narrow ones and makes the texts. Typed text passes CheckScaleEntry box
// by box, and ScaleFrameProblem has to pass a frame before ApplyScaleBoxes makes it the zoom
// window. Saved sets take a separate path, one file per name in a folder chosen by the frame.
constexpr ScaleBoxSpec kBoxes[kScaleBoxCount] = {
    {"Max RPM", 0, 30000},
    {"Min RPM", 0, 30000},
    {"Max Recorded (Y) Data", -100, 10000},
    {"Min Recorded (Y) Data", -100, 10000},
    {"Max Degrees", 0, 1000},
    {"Min Degrees", 0, 1000},
    {"Max Y Data", -30000, 30000},
    {"Min Y Data", -30000, 30000},
    {"Max Cyl Vol", 0, 10000},
    {"Min Cyl Vol", 0, 10000},
    {"Max Y Data", -30000, 30000},
    {"Min Y Data", -30000, 30000},
    {"Max Time, sec", -10, 10},
    {"Min Time, sec", -10, 10},
    {"Max Y Data", -30000, 30000},
    {"Min Y Data", -30000, 30000},
};

constexpr const char* kFrameCaptions[kScaleFrameCount] = {
    "RPM Data", "Cycle Data: Degrees", "Cycle Data: Cyl Vol", "Cycle Data: Time"};

// The least an upper limit must stand above its lower one, by the upper
// box: as the window opens, and when OK checks a frame. The Y limits of
// cycle graphs only need to be in order.
struct Span {
  // Index of the upper box in kBoxes; the lower one is always upper + 1.
  int upper;
  double opening;
  double ok;
  // nullptr marks a pair whose upper limit need merely be greater; `ok` is then not used.
  const char* amount;  // OK's message: "500 RPM"
};

// The opening and OK spans differ for RPM graphs: limits of 5000 and 5000 open as 5000.1 and 5000,
// which OK then refuses, since it wants 5500.
constexpr Span kSpans[] = {
    {0, 0.1, 500, "500 RPM"},          {2, 5, 0.5, ".5 units of Y data"},
    {4, 0.5, 0.5, ".5 degrees"},       {6, 0, 0, nullptr},
    {8, 10, 10, "10 units of volume"}, {10, 0, 0, nullptr},
    {12, 0.01, 0.01, ".01 sec"},       {14, 0, 0, nullptr},
};

const char* const kUnusableName =
    "The program can not use this name.  Try again, using just letters and numbers (not special "
    "characters).";

// Reading, saving and deleting build their path here, so a name is trimmed alike for the three,
// and an empty result means the name was refused.
std::optional<fs::path> SetPath(int frame, const std::string& name, const fs::path& programFolder) {
  return LibraryFilePath(ScaleFolderName(frame), TrimBlanks(name), programFolder);
}

std::string RangeWarning(int box, const std::string& text) {
  const ScaleBoxSpec& b = kBoxes[box];
  return std::string(b.caption) + " you entered = " + text + ".  Value must be between " +
         SignedText(b.lowest) + " and " + SignedText(b.highest) + " .";
}

bool InRange(int box, double value) {
  return std::isfinite(value) && value >= kBoxes[box].lowest && value <= kBoxes[box].highest;
}

}  // namespace

const ScaleBoxSpec& ScaleBox(int box) { return kBoxes[std::clamp(box, 0, kScaleBoxCount - 1)]; }

const char* ScaleFrameCaption(int frame) {
  return kFrameCaptions[std::clamp(frame, 0, kScaleFrameCount - 1)];
}

// The axis is clamped before 1 is added, so ActiveCycleXAxis 2 gives frame 3 and an axis of 5
// gives 3 too.
int ScaleFrameOf(const GraphState& state) {
  if (state.CycleGraphFlag != 1) return 0;
  return 1 + std::clamp(state.ActiveCycleXAxis, 0, 2);
}

std::string ScaleFolderName(int frame) {
  return frame <= 0 ? "Scales-RPM" : "Scales-Cyc-" + std::to_string(std::min(frame, 3) - 1);
}

std::string ScaleNumberText(double value) { return PlainText(value); }

void TakeScreenScales(std::array<double, kScaleBoxCount>& scales, int frame, const AxisPlanAxis& x,
                      const AxisPlanAxis& value) {
  // A bad frame is ignored here rather than clamped, since clamping would overwrite the limits of
  // another frame.
  if (frame < 0 || frame >= kScaleFrameCount) return;
  const auto take = [&](int upper, const AxisPlanAxis& axis) {
    double& max = scales[static_cast<std::size_t>(upper)];
    double& min = scales[static_cast<std::size_t>(upper + 1)];
    if (!axis.Scaled() || max > min) return;
    // Each limit is held to its own box: an axis top of 12000 for the recorded data of RPM graphs
    // becomes 10000.
    max = std::clamp(axis.max, kBoxes[upper].lowest, kBoxes[upper].highest);
    min = std::clamp(axis.min, kBoxes[upper + 1].lowest, kBoxes[upper + 1].highest);
  };
  take(4 * frame, x);
  take(4 * frame + 2, value);
}

ScaleTexts OpenScaleBoxes(std::array<double, kScaleBoxCount>& scales) {
  for (const Span& s : kSpans) {
    double& upper = scales[static_cast<std::size_t>(s.upper)];
    const double lower = scales[static_cast<std::size_t>(s.upper + 1)];
    // Without the test on `opening`, a reversed cycle Y pair would be raised to its lower limit.
    // With volume limits 0 and 0, the upper one becomes 10.
    if (s.opening > 0 && upper < lower + s.opening) upper = lower + s.opening;
  }
  ScaleTexts texts;
  for (int k = 0; k < kScaleBoxCount; ++k)
    texts[static_cast<std::size_t>(k)] = ScaleNumberText(scales[static_cast<std::size_t>(k)]);
  return texts;
}

ScaleEntry CheckScaleEntry(int box, const std::string& typed, const std::string& focusText) {
  if (typed.empty()) return {typed, ""};
  // Too large to hold, a number lies beyond the range all the same, and is
  // named as typed, having no shorter form.
  if (TooLargeNumber(typed, false)) return {focusText, RangeWarning(box, TrimBlanks(typed))};
  const double value = LeadingNumber(typed);
  const std::string text = ScaleNumberText(value);
  if (InRange(box, value)) return {text, ""};
  return {focusText, RangeWarning(box, text)};
}

std::string ScaleFrameProblem(int frame, const ScaleTexts& texts) {
  const int first = 4 * std::clamp(frame, 0, kScaleFrameCount - 1);
  for (int k = first; k < first + 4; ++k) {
    const std::string& text = texts[static_cast<std::size_t>(k)];
    // An empty box counts as 0, which lies in every box's range, so it is left to the span check
    // below.
    if (!InRange(k, LeadingNumber(text))) return RangeWarning(k, text);
  }
  for (const Span& s : kSpans) {
    // Each frame owns two spans; for frame 2 `first` is 8, so the rows with upper 8 and 10 are
    // checked.
    if (s.upper < first || s.upper >= first + 4) continue;
    const std::string& upperText = texts[static_cast<std::size_t>(s.upper)];
    const std::string& lowerText = texts[static_cast<std::size_t>(s.upper + 1)];
    const double upper = LeadingNumber(upperText);
    const double lower = LeadingNumber(lowerText);
    // For RPM, 7000 over 6500 passes, the span being met exactly; equal cycle Y limits fail,
    // because they need a strict order.
    if (s.amount ? upper >= lower + s.ok : upper > lower) continue;
    const std::string upperCaption = kBoxes[s.upper].caption;
    const std::string lowerCaption = kBoxes[s.upper + 1].caption;
    const std::string rule = s.amount
                                 ? " must be at least " + std::string(s.amount) + " greater than "
                                 : " must be greater than ";
    return upperCaption + " = " + upperText + "\r" + lowerCaption + " = " + lowerText + "\r\r" +
           upperCaption + rule + lowerCaption;
  }
  return "";
}

void ApplyScaleBoxes(GraphState& state, int frame, const ScaleTexts& texts) {
  // Mode 0, which the zoom menu item sets, becomes 2; other modes stay as they are.
  if (state.GraphViewMode == 0) state.GraphViewMode = 2;
  const int first = 4 * std::clamp(frame, 0, kScaleFrameCount - 1);
  // The zoom window takes upper X, lower X, upper Y, lower Y. The values are not checked again
  // here, so ScaleFrameProblem has to run first.
  for (int i = 0; i < 4; ++i)
    state.ZoomWindow[static_cast<std::size_t>(i)] =
        LeadingNumber(texts[static_cast<std::size_t>(first + i)]);
  // A shift or zoom step still pending would otherwise act on the limits the user has just typed.
  state.ScaleShiftStep = 0;
  state.ScaleZoomStep = 0;
  state.ScaleStepVertical = 0;
}

void StoreScaleBoxes(const ScaleTexts& texts, std::array<double, kScaleBoxCount>& scales) {
  for (int k = 0; k < kScaleBoxCount; ++k)
    scales[static_cast<std::size_t>(k)] = LeadingNumber(texts[static_cast<std::size_t>(k)]);
}

std::vector<std::string> ListScaleSets(int frame, const fs::path& programFolder) {
  std::vector<std::string> names;
  const fs::path folder = ResolvePath(ScaleFolderName(frame), programFolder);
  std::error_code error;
  fs::create_directories(folder, error);
  // A file system error ends the walk without throwing, and the names gathered so far are
  // returned.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<ScaleSet> ReadScaleSet(int frame, const std::string& name,
                                     const fs::path& programFolder) {
  const auto path = SetPath(frame, name, programFolder);
  if (!path) return std::nullopt;
  auto reader = TextReader::Open(*path);
  if (!reader) return std::nullopt;
  ScaleSet set;
  std::string line;
  // A file holding just 7000 and 2000 reads as 7000, 2000, 2000, 2000.
  for (int i = 0; i < 4; ++i) {
    if (reader->ReadLine(line))
      set[static_cast<std::size_t>(i)] = line;
    else if (i > 0)
      set[static_cast<std::size_t>(i)] = set[static_cast<std::size_t>(i - 1)];
  }
  const int first = 4 * std::clamp(frame, 0, kScaleFrameCount - 1);
  // Ranges are checked but not the order or span of a pair, so a set returned here can still fail
  // ScaleFrameProblem.
  for (int i = 0; i < 4; ++i) {
    double value = 0;
    if (!ReadsAsNumber(set[static_cast<std::size_t>(i)], value) || !InRange(first + i, value))
      return std::nullopt;
  }
  return set;
}

std::string CorruptScaleSetMessage(const std::string& name) {
  return "Scales saved to '" + name + "' seem to be corrupted and can not be Opened.";
}

bool SaveScaleSetAsked(int frame, const ScaleSet& set, const fs::path& programFolder) {
  std::error_code error;
  // The result is not looked at; a save that fails later shows its own reason.
  fs::create_directories(ResolvePath(ScaleFolderName(frame), programFolder), error);
  // Only a declined overwrite comes round again; a cancel, an unusable name, a failed save and a
  // success all return.
  for (;;) {
    const auto answer =
        CurrentPrompter().InputBox("Under what name should these current Scale Settings be saved?",
                                   "Name for Scale Settings", " ");
    if (!answer || answer->empty()) return false;
    const std::string name = TrimBlanks(*answer);
    const auto path = SetPath(frame, name, programFolder);
    if (!path) {
      // A name that would not stay a plain file of the folder ends the command.
      ShowMessage(kUnusableName, "");
      return false;
    }
    if (fs::exists(*path, error)) {
      const Answer replace =
          Ask("This name:\r\r      " + name +
                  "\r\rAlready exists.  Do you want to use this name anyway and overwrite the "
                  "current Scale Settings saved to this name?",
              "Name Already Exists", Buttons::YesNo, Icon::Exclamation, 2);
      if (replace != Answer::Yes) {
        ShowMessage("Try entering a different name.", "");
        continue;
      }
    }
    TextWriter writer;
    // Written in the order in which ReadScaleSet reads the lines back.
    for (const std::string& line : set) writer.Line(line);
    // The name was fine: the disk or the folder refused the file, and the
    // user is told which, not asked for another name.
    std::string why;
    if (!SaveFileAtomic(*path, writer.Bytes(), &why)) {
      ShowMessage("The Scale Settings could not be saved under the name " + name + ".\r\r" + why,
                  "");
      return false;
    }
    return true;
  }
}

// Only asks; the opening or deleting is left to the caller. The verb serves both the text and the
// title.
bool ConfirmScaleSet(const std::string& name, bool deleting) {
  const std::string verb = deleting ? "Delete" : "Use";
  std::string text = verb + " the scales saved under the name:\r\r      " + name + "\r\r";
  if (!deleting)
    text +=
        "Answer Yes and the current scale settings will be overwritten by these saved settings.";
  return Ask(text, verb + " Settings From " + name + "?", Buttons::YesNo, Icon::Exclamation, 2) ==
         Answer::Yes;
}

bool DeleteScaleSet(int frame, const std::string& name, const fs::path& programFolder) {
  const auto path = SetPath(frame, name, programFolder);
  std::error_code error;
  // A regular file is required because fs::remove would also take an empty folder. With no path,
  // the check is skipped.
  const bool there = path && fs::is_regular_file(*path, error);
  if (there && fs::remove(*path, error)) return true;
  // The order matters: without a path `there` is false too, so the unusable name has to be tested
  // first.
  const std::string why = !path    ? "The program can not use this name."
                          : !there ? "It is no longer there."
                                   : WriteFailureReason(error.value());
  ShowMessage("The scales saved under the name " + name + " could not be deleted: " + why, "");
  return false;
}

}  // namespace vm
