// The colours window's form; see user_colors_form.h.
#include "graphs/user_colors_form.h"

#include <algorithm>

#include "graphs/graph_colors.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {

namespace {

constexpr int kBackgroundColors[kBackgroundChoices] = {0, 15, 7};

bool IsColor(int value) { return value >= 0 && value <= 15; }

// Fewer than three coloured lines would leave the graphs hard to tell
// apart, so the defaults take over.
void DefaultsWhenTooFew(UserColorsForm& form) {
  const auto colored =
      std::count_if(form.lines.begin(), form.lines.end(), [](int color) { return color > 0; });
  if (colored < 3) LoadDefaultColors(form);
}

// The stored colours of the chosen background over the lines; a stored
// colour outside 0..15 leaves its line as it is.
void ShowStored(UserColorsForm& form, const Preferences& prefs) {
  const auto& stored = prefs.UserLineColors[static_cast<std::size_t>(form.background + 1)];
  for (int n = 1; n <= kUserColorLines; ++n) {
    const int value = stored[static_cast<std::size_t>(n)];
    if (IsColor(value)) form.lines[static_cast<std::size_t>(n - 1)] = value;
  }
}

}  // namespace

int BackgroundChoiceOf(int graphBackColor) {
  if (graphBackColor == 0) return 0;
  return graphBackColor == 7 ? 2 : 1;
}

int BackgroundColorOf(int choice) {
  return kBackgroundColors[std::clamp(choice, 0, kBackgroundChoices - 1)];
}

UserColorsForm OpenUserColorsForm(const Preferences& prefs, const ConfigData& config) {
  UserColorsForm form;
  form.useUserColors = prefs.UserColorsFlag == 1 ? 1 : 0;
  form.background = BackgroundChoiceOf(config.GraphBackColor);
  form.lines.fill(-1);
  ShowStored(form, prefs);
  DefaultsWhenTooFew(form);
  return form;
}

void ChooseBackground(UserColorsForm& form, int choice, const Preferences& prefs) {
  form.background = std::clamp(choice, 0, kBackgroundChoices - 1);
  ShowStored(form, prefs);
  DefaultsWhenTooFew(form);
}

void ChooseLineColor(UserColorsForm& form, int line, int color) {
  if (line < 1 || line > kUserColorLines || !IsColor(color)) return;
  form.lines[static_cast<std::size_t>(line - 1)] = color;
  DefaultsWhenTooFew(form);
}

void LoadDefaultColors(UserColorsForm& form) {
  const int background = BackgroundColorOf(form.background);
  for (int n = 1; n <= kUserColorLines; ++n) {
    int color = DefaultSetColor(background, n);
    while (color > 15) color -= 16;
    form.lines[static_cast<std::size_t>(n - 1)] = color;
  }
}

void StoreUserColors(const UserColorsForm& form, Preferences& prefs, ConfigData& config) {
  prefs.UserColorsFlag = form.useUserColors == 1 ? 1 : 0;
  config.GraphBackColor = BackgroundColorOf(form.background);
  auto& stored = prefs.UserLineColors[static_cast<std::size_t>(form.background + 1)];
  for (int n = 1; n <= kUserColorLines; ++n) {
    const int color = form.lines[static_cast<std::size_t>(n - 1)];
    int& kept = stored[static_cast<std::size_t>(n)];
    if (IsColor(color)) {
      kept = color;
    } else if (!IsColor(kept)) {
      // Never left outside the palette, where no line could be drawn.
      kept = DefaultSetColor(BackgroundColorOf(form.background), n) % 16;
    }
  }
}

}  // namespace vm
