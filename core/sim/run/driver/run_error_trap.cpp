#include "sim/run/driver/run_error_trap.h"

#include "platform/number_forms.h"
#include "sim/models/model_math.h"

namespace vm {
namespace {

// What could not be held and where, when the fault says what it was.
std::string HeldValueText(int rpm, const std::string& held) {
  return "At" + SignedText(rpm) + " RPM the calculation can not hold " + held +
         ".  The engine can not run at this RPM: lower the RPM range in the Calculate "
         "Performance Conditions.\r\r";
}

// The settings most likely behind the error, when some stand at the end of
// their range: the user is to learn which one to change, not only where
// the calculation failed.
std::string LikelyCauseText(const std::string& likelyCause) {
  if (likelyCause.empty()) return {};
  return "The calculation can not follow this engine with a setting at the end of its range: " +
         likelyCause +
         ".  Move it in from the end of its range and calculate again.\r\r";
}

// The question asked when an error is not logged; with `held`, it opens
// with what could not be held at `rpm`, then the likely cause.
Message ContinueAfterErrorQuestion(int code, int block, int rpm, const std::string& held,
                                   const std::string& likelyCause) {
  Message m;
  m.title =
      std::string(20, ' ') + "Error Encountered:  Continue Calculations?" + std::string(21, ' ');
  m.text = (held.empty() ? std::string() : HeldValueText(rpm, held)) + LikelyCauseText(likelyCause) +
           "Error Line:" + SignedText(block) + "   " + std::string(ErrorDescription(code)) +
           "\r\r\r\r"
           "Select Yes to try to continue calculating performance, No to abort the calculation."
           "\r\r"
           "Once an error is encountered, the performance calculations are probably not "
           "accurate.  Therefore it is recommended that you abort this calculation by answering "
           "No."
           "\r\r"
           "Errors are possible with unusual combinations of specs, like high overlap cam at low "
           "RPM or with high Supercharger Boost.  Check all input specs or undo your latest "
           "changes in engine specs to discover the 'problem spec'.";
  m.icon = Icon::Critical;
  m.buttons = Buttons::YesNo;
  m.defaultButton = 2;
  return m;
}

}  // namespace

void RunErrorTrap::Handle(int code, int block, int rpm, const std::string& held) {
  if (writeErrorLog_ == 1) {
    // The count starts again with each log the run opens.
    if (!log_.IsOpen()) errorCount_ = 0;
    ++errorCount_;
    const std::string line = PlainText(errorCount_) + "  RPM: " + SignedText(rpm) +
                             "  Error Line:" + SignedText(block) + "   " +
                             std::string(ErrorDescription(code)) +
                             (held.empty() ? std::string() : "   can not hold " + held);
    if (log_.WriteLine(line)) return;
    // A log that cannot be written must not swallow the error: ask instead.
  }
  if (goneOnFrom_.count({code, block}) != 0) return;
  if (prompter_.Show(ContinueAfterErrorQuestion(code, block, rpm, held, likelyCause_)) !=
      Answer::Yes)
    throw RunAborted{};
  goneOnFrom_.insert({code, block});
}

}  // namespace vm
