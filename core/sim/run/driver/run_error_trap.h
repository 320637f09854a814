#pragma once
// What a calculation does when one of its statements fails: with the
// preference "Write Errors to Error Log File" it writes a line to the
// calculation's error log and goes on; otherwise it asks the user whether
// to go on, and a No ends the run. An error the user has answered Yes to is
// not asked about again in the same run: one failing each crank step would
// otherwise ask without end. Every other error is asked as it comes.
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "filelib/calc_error_log.h"
#include "platform/guarded.h"
#include "platform/prompter.h"
#include "sim/models/held_value_fault.h"

namespace vm {

// Thrown by the trap when the user chose to end the calculation; the
// driver catches it and closes the run down.
struct RunAborted {};

// A failure that is not one of the program's arithmetic or file errors.
inline constexpr int kErrInternal = 51;

// The run's own statements report their faults (a 16-bit overflow, a
// record outside the cycle-data file) the way the models' arithmetic does,
// so that one handler sees them all.
[[noreturn]] inline void RaiseRunError(int code) { throw ArithmeticFault{code}; }

class RunErrorTrap {
 public:
  RunErrorTrap(CalcErrorLog& log, int WriteErrorLog, Prompter& prompter)
      : log_(log), writeErrorLog_(WriteErrorLog), prompter_(prompter) {}

  // Handles error `code` raised in the stretch numbered `block` while the
  // run was at `rpm`; `held` names the value that could not be held, when
  // the fault knows it. Returns when the run goes on with the next
  // statement; throws RunAborted when the user answers No.
  void Handle(int code, int block, int rpm, const std::string& held = {});

  // How many times the run asked the user whether to go on.
  int QuestionsAsked() const { return questionsAsked_; }

  // Runs one statement (or a model call standing for one); a fault it
  // raises is handled as above. True when it ran without a fault.
  template <class F>
  bool Guard(int block, int rpm, F&& statement) {
    try {
      statement();
      return true;
    } catch (const HeldValueFault& fault) {
      Handle(fault.code, block, rpm, fault.what);
    } catch (const ArithmeticFault& fault) {
      Handle(fault.code, block, rpm);
    } catch (const std::out_of_range&) {
      Handle(kErrSubscriptOutOfRange, block, rpm);
    } catch (const std::exception&) {
      // Whatever else fails inside a calculation is still the calculation's
      // error, reported like the others rather than ending the program.
      Handle(kErrInternal, block, rpm);
    }
    return false;
  }

 private:
  CalcErrorLog& log_;
  int writeErrorLog_;
  Prompter& prompter_;
  int errorCount_ = 0;
  int questionsAsked_ = 0;
  // Error code and stretch number of each error answered Yes in this run.
  std::set<std::pair<int, int>> goneOnFrom_;
};

}  // namespace vm
