#include "sim/run/driver/run_error_trap.h"

#include "platform/number_forms.h"
#include "sim/models/model_math.h"

namespace vm {
namespace {

// What could not be held and where, when the fault says what it was. No
// cure is offered here: the runs after the run try one as the user would
// follow it, and the notes tell what they showed.
std::string HeldValueText(int rpm, const std::string& held) {
  return "At" + SignedText(rpm) + " RPM the calculation can not hold " + held +
         ".  The calculation can not follow the engine at this RPM.\r\r";
}

// Where the calculation failed, when the fault does not say what it could
// not hold: the RPM it was at, or its set-up before the first.
std::string FailedStepText(int rpm) {
  return (rpm > 0 ? "At" + SignedText(rpm) + " RPM a step of the calculation failed."
                  : std::string("A step of the calculation's set-up failed.")) +
         "\r\r";
}

// The question asked when an error is not logged; it opens with what could
// not be held at `rpm`, or with where a step failed.
Message ContinueAfterErrorQuestion(int code, int block, int rpm, const std::string& held) {
  Message m;
  // Blanks around the title would only make a window manager cut it short.
  m.title = "Error Encountered:  Continue Calculations?";
  m.text = (held.empty() ? FailedStepText(rpm) : HeldValueText(rpm, held)) +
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
  ++questionsAsked_;
  if (prompter_.Show(ContinueAfterErrorQuestion(code, block, rpm, held)) != Answer::Yes)
    throw RunAborted{};
  goneOnFrom_.insert({code, block});
}

}  // namespace vm
