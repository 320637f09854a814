#include "sim/checks/input_check.h"

#include <algorithm>

#include "platform/prompter.h"
#include "sim/checks/four_valve_notice.h"
#include "sim/checks/input_check_steps.h"

namespace vm {
namespace {

constexpr const char* kCheckTitle = "Checking Input Specs";

// "Carb or Throttle Body CFM Rating looks VERY restrictive for this engine
// size.": a warning's text up to its first full stop followed by two
// blanks or its first line's end, without the blanks around it.
std::string FirstSentence(const std::string& text) {
  const std::size_t stop = text.find(".  ");
  const std::size_t line = text.find('\r');
  std::string first = text.substr(0, std::min(stop == std::string::npos ? text.size() : stop + 1,
                                              line == std::string::npos ? text.size() : line));
  const std::size_t begin = first.find_first_not_of(' ');
  const std::size_t end = first.find_last_not_of(' ');
  return begin == std::string::npos ? std::string() : first.substr(begin, end - begin + 1);
}

}  // namespace

bool StopCheck(ShellState& shell, const std::string& text) {
  ShowMessage(text + "\r\rCalculations can not continue.", kCheckTitle, Icon::None);
  shell.InputErrorFlag = 1;
  return false;
}

bool WarnCheck(const InputCheckContext& context, int check, const std::string& text,
               std::vector<WarningValue> values) {
  auto& remembered = context.accepted.Remembered;
  auto known = remembered.find(check);
  if (known != remembered.end()) {
    if (known->second == values) return true;
    if (context.warningsLetPassAgain) {
      const std::string now = FirstSentence(text);
      context.warningsLetPassAgain->push_back(now);
      if (context.warningsAsLetPass) {
        const auto letPass = context.accepted.LetPassTexts.find(check);
        context.warningsAsLetPass->push_back(
            letPass != context.accepted.LetPassTexts.end() ? letPass->second : now);
      }
      known->second = std::move(values);
      return true;
    }
  }
  if (Ask(text + "\r\rContinue with calculations anyway?", kCheckTitle, Buttons::YesNo,
          Icon::Question, 2) != Answer::Yes) {
    context.shell.InputErrorFlag = 1;
    return false;
  }
  remembered[check] = std::move(values);
  context.accepted.LetPassTexts[check] = FirstSentence(text);
  return true;
}

bool AskChangeSpec(ShellState& shell, const std::string& text) {
  if (Ask(text, "Change Spec Now?", Buttons::YesNo, Icon::Question, 2) == Answer::Yes) return true;
  shell.InputErrorFlag = 1;
  return false;
}

std::string BlankSettingText(const std::string& caption, const std::string& menuName) {
  return "The setting " + caption + " in the " + menuName +
         " Menu is either Blank or '0'.  This is not possible and will cause problems with the "
         "calculations.  Please correct this problem before trying to Calculate Performance.";
}

void CheckInputSpecs(const InputCheckContext& context) {
  // No error log of an earlier run stays open into the next one.
  context.errorLog.Reset(context.folder);
  if (!ScanForBlankSettings(context) || !CheckRunConditions(context)) return;
  context.shell.NewResultsFlag = 0;
  context.shell.InputErrorFlag = 0;
  if (!AskAboutMovedLines(context)) return;
  // The note stays beside the questions of the checks that follow.
  OfferFourValveNotice(context);
  RunPlausibilityChecks(context);
}

}  // namespace vm
