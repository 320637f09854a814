#pragma once
// The stages of the input check and its message routine, shared by the
// files that make up the check. Each stage answers true to go on; false
// once it has ended the check with InputErrorFlag = 1.
#include <string>
#include <vector>

#include "engine/spec_help_file.h"
#include "sim/checks/input_check.h"

namespace vm {

// A stop: the text, a blank line and "Calculations can not continue.".
bool StopCheck(ShellState& shell, const std::string& text);
// A warning: skipped while `values` are those it was accepted with, else
// asked as "Continue with calculations anyway?" (or answered Yes unasked,
// where the context answers the warnings let pass); a Yes remembers
// `values` under `check`.
bool WarnCheck(const InputCheckContext& context, int check, const std::string& text,
               std::vector<WarningValue> values);
// A question whether to change a spec; true for Yes.
bool AskChangeSpec(ShellState& shell, const std::string& text);

// The message for a setting left blank or "0".
std::string BlankSettingText(const std::string& caption, const std::string& menuName);

// The message for a setting outside the limits `low`..`high` of its help
// file; `text` is the setting as it stands in the spec store.
std::string OutsideLimitsText(const std::string& caption, const std::string& menuName,
                              const std::string& text, double low, double high);
// The message for a setting its editor takes in whole numbers holding a
// fraction; `low`..`high` are its limits.
std::string NotWholeText(const std::string& caption, const std::string& menuName,
                         const std::string& text, double low, double high);
// True when item `item` of menu `menu` lies within the limits of `help`,
// a choice list's position within its list (an editable choice left blank
// passes) and, where its editor takes whole numbers, is one; otherwise the
// check stops naming the menu, the caption and the limits.
bool SpecWithinLimits(const InputCheckContext& context, const std::string& menuName, int menu,
                      int item, const SpecHelp& help);

// The message for a setting that holds none of its choices; `choices`
// names them.
std::string NotAChoiceText(const std::string& caption, const std::string& menuName,
                           const std::string& text, const std::string& choices);
// True when `position` is the whole position of one of the choices
// 0..`last`; otherwise the check stops naming the setting and its choices.
bool ChoiceWithinList(const InputCheckContext& context, const std::string& caption,
                      const std::string& menuName, const std::string& text, double position,
                      double last);

// True when every on/off switch of menu `menu` holds 0 or 1 and every
// setting chosen from a list or among option buttons holds one of its
// choices; otherwise the check stops naming the setting and its choices.
// The lists of a menu the run does not use are left alone.
bool MenuChoicesWithinLists(const InputCheckContext& context, const std::string& menuName,
                            int menu);
// True when every setting of menu `menu` that the run reads as a number,
// required or not, lies within the limits its editor holds it to; blank
// settings are the blank scan's. A menu the run does not use is left alone.
bool MenuValuesWithinLimits(const InputCheckContext& context, const std::string& menuName,
                            int menu);

// True when every row of flow-table side `side` (0 intake, 1 exhaust) that
// holds a flow has a lift the flow table editor makes, or none beside rows
// that have one; otherwise the check stops naming the row of `place`.
bool FlowTableLiftsMeasurable(const InputCheckContext& context, int side,
                              const std::string& place);

// Asks whether to go on when the engine's values show that lines of the
// file it was loaded from moved (filelib/moved_line_signs.h).
bool AskAboutMovedLines(const InputCheckContext& context);
bool ScanForBlankSettings(const InputCheckContext& context);
bool CheckRunConditions(const InputCheckContext& context);
bool RunPlausibilityChecks(const InputCheckContext& context);

}  // namespace vm
