#pragma once
// While it lives, every hot block of guarded statements runs statement by
// statement: the reference that the plain run with its replay must equal.
#include "platform/guarded.h"

namespace vm::testing {

class StatementByStatement {
 public:
  StatementByStatement() { AlwaysStatementByStatement() = true; }
  ~StatementByStatement() { AlwaysStatementByStatement() = false; }
  StatementByStatement(const StatementByStatement&) = delete;
  StatementByStatement& operator=(const StatementByStatement&) = delete;
};

}  // namespace vm::testing
