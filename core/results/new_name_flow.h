#pragma once
// The name window of the Save Test Data window: one name of at most 8
// characters, either the new name of the chosen test (renamed within its
// folder with all its files) or the name of a new folder of the test
// library. Which one is told by the choice the Save Test Data window hands
// over: a test folder means a rename, none a new folder.
#include <string>

#include "results/save_test_flow.h"
#include "saving/file_set.h"
#include "settings/config_data.h"

namespace vm {

class NewNameFlow {
 public:
  NewNameFlow(const TestChoice& choice, ConfigData& config);

  bool Renaming() const { return !choice_.ChosenTestFolder.empty(); }
  std::string Caption() const;
  std::string Instruction() const;
  std::string NameLabel() const;

  // "OK" with the name box's text: true when the window closes (the test
  // renamed, the folder made, or the name the test has already); false
  // when the name was refused or the user wants another one. A new folder
  // becomes the folder used last, so the Save Test Data window selects it.
  bool Accept(const std::string& typed, FileMover* mover = nullptr);

 private:
  TestChoice choice_;
  ConfigData& config_;
};

}  // namespace vm
