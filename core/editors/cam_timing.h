#pragma once
// The cam editor's timing arithmetic: each lobe's timing given either as
// opening and closing points or as duration and centerline, the one form
// derived from the other, the gross valve lifts, the lobe separation, the
// total cam advance and its text, and the row captions of the checking
// lift. All of it works on the texts of the editor's boxes.
#include <array>
#include <optional>
#include <string>

#include "platform/prompter.h"

namespace vm {

// The texts of the cam editor's items 0 .. 27 (intake item i, exhaust item
// i + 13; 26 the advance combo's text, 27 the lobe separation). Items the
// arithmetic does not read stay as they are.
using CamBoxes = std::array<std::string, 28>;

namespace cam_item {
inline constexpr int Centerline = 0;
inline constexpr int Duration = 1;
inline constexpr int OpenPoint = 2;
inline constexpr int ClosePoint = 3;
inline constexpr int LobeLift = 4;
inline constexpr int ActualLash = 5;
inline constexpr int DesignLash = 6;
inline constexpr int RockerRatio = 7;
inline constexpr int ProfileType = 8;
inline constexpr int ValveLift = 9;
inline constexpr int DwellOverNose = 10;
inline constexpr int UseCamFile = 11;
inline constexpr int CamFile = 12;
inline constexpr int Exhaust = 13;  // added to an intake item
inline constexpr int Advance = 26;
inline constexpr int Separation = 27;
inline constexpr int TimingReference = 28;
inline constexpr int Dynamics = 29;
}  // namespace cam_item

// A value through the mask "####.0" read back in its shortest form:
// 284 -> "284", 108.5 -> "108.5", 0.04 -> "0".
std::string PlainOneDecimal(double value);
// The same through "#.000": 0.6 -> ".6", 0.6124 -> ".612".
std::string PlainThreeDecimals(double value);
// A value through `mask` without the blanks the mask leaves before it:
// 110 with "####.0" -> "110.0".
std::string MaskedText(double value, const char* mask);

// Derives the form of the timing that was not typed: with `fromEvents` the
// durations and centerlines from the opening and closing points, else the
// points from the durations and centerlines. Then the gross valve lifts,
// the lobe separation ("108.0") and the advance text ("2.0 Advance",
// "0 Straight Up").
void ConvertCamTiming(CamBoxes& boxes, bool fromEvents);

// The advance text derived from the centerlines, as an opening editor
// shows it.
void DeriveCamAdvance(CamBoxes& boxes);

// The typed advance ("4 Retard", "-4", "4.0 Advance") applied: the
// centerlines move about the unchanged lobe separation and the text takes
// its standard form. A text that is not one number, before its word, or a
// value beyond -10 .. 10 is refused with the message returned; nothing is
// changed then. `decimalComma`: the desktop writes decimals with a comma.
std::optional<Message> ApplyCamAdvance(CamBoxes& boxes, bool decimalComma = false);

// The advance a text stands for, degrees, positive advanced.
double CamAdvanceDegrees(const std::string& text);

// The captions of the duration, opening and closing rows for the checking
// lift chosen (list position of the timing reference; -1 none).
struct CamTimingCaptions {
  std::string duration;
  std::string open;
  std::string close;
};
CamTimingCaptions TimingCaptions(int referenceIndex, bool millimetres);

// The lobe lift for a typed gross valve lift: the lift over the rocker
// ratio (a ratio of 0 or less counts as 1), "##.####".
std::string LobeLiftForValveLift(const std::string& valveLift, const std::string& rockerRatio);

}  // namespace vm
