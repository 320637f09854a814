#pragma once
// An environment whose numeric locale writes decimals with a comma, for as
// long as the object lives. The locale is built into a folder of its own
// (LOCPATH), so no system locale needs to be installed; where the system
// can not build one, available() is false and the test should skip.
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace vm::testing {

class CommaLocaleEnvironment {
 public:
  CommaLocaleEnvironment();
  ~CommaLocaleEnvironment();
  CommaLocaleEnvironment(const CommaLocaleEnvironment&) = delete;
  CommaLocaleEnvironment& operator=(const CommaLocaleEnvironment&) = delete;

  bool available() const { return available_; }
  // The name LC_ALL holds, to hand to setlocale().
  static constexpr const char* kName = "xx_XX";

 private:
  TempFolder folder_;
  bool available_ = false;
  std::optional<std::string> previousLocPath_;
  std::optional<std::string> previousLcAll_;
};

// LC_ALL set to `name` for as long as the object lives.
class NumericEnvironment {
 public:
  explicit NumericEnvironment(const char* name);
  ~NumericEnvironment();
  NumericEnvironment(const NumericEnvironment&) = delete;
  NumericEnvironment& operator=(const NumericEnvironment&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace vm::testing
