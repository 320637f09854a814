#pragma once
// The user's own graph colours as the colours window edits them: whether
// graphs use them, the background they are for, and a colour number for
// each of 48 graph lines, one set per background. The form starts from the
// stored values and changes them only on OK; it stores in memory, and the
// preferences window's OK writes them to the preferences file.
#include <array>

namespace vm {

struct ConfigData;
struct Preferences;

inline constexpr int kUserColorLines = 48;

// The background choices in list order: black, white, light grey.
inline constexpr int kBackgroundChoices = 3;
// The choice for a background colour number (0 black, 7 light grey, any
// other white) and the colour number of a choice (0, 15, 7).
int BackgroundChoiceOf(int graphBackColor);
int BackgroundColorOf(int choice);

struct UserColorsForm {
  int useUserColors = 0;  // 0 "No", 1 "Yes"
  int background = 0;     // 0 "Black", 1 "White", 2 "Light Gray"
  // Per line 1..48 (index 0..47): its colour number 0..15, -1 none chosen.
  std::array<int, kUserColorLines> lines{};
};

// The form as the window opens: the stored flag, background and colours of
// that background; a stored colour outside 0..15 leaves its line unchosen.
// When fewer than three lines have a colour above 0 the default colours
// are shown instead.
UserColorsForm OpenUserColorsForm(const Preferences& prefs, const ConfigData& config);

// The background choice changes: the stored colours of that background
// replace the lines (a stored colour outside 0..15 keeps what the line
// shows), and the defaults follow when too few lines have a colour.
void ChooseBackground(UserColorsForm& form, int choice, const Preferences& prefs);

// A line's choice changes; the defaults follow when fewer than three lines
// are left with a colour above 0.
void ChooseLineColor(UserColorsForm& form, int line, int color);

// The default colours of the chosen background in every line.
void LoadDefaultColors(UserColorsForm& form);

// OK: the flag, the background colour and the chosen background's colour
// set; a line without a choice keeps its stored colour (its default when
// that lies outside 0..15), and the sets of the other backgrounds stay as
// they were.
void StoreUserColors(const UserColorsForm& form, Preferences& prefs, ConfigData& config);

}  // namespace vm
