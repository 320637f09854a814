#pragma once
// The choice lists an example window reads, each read at most once while
// the window builds its text: the program's own lists and the example
// library's two forms of them (the list with ".S" and the plain one).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/shell_state.h"

namespace vm {

class ExampleChoiceLists {
 public:
  // `comboFolder`: the example library's folder of lists; `folder`: the
  // program folder, whose own lists are read too.
  ExampleChoiceLists(const std::string& comboFolder, const std::filesystem::path& folder);

  // The entries of list `menu`, `spec` from the folder `folderCount` picks
  // (as LoadComboList's count does); nothing when it can not be read, which
  // LoadComboList has said once.
  const std::vector<std::string>* Get(int menu, int spec, int folderCount);

 private:
  ShellState shell_;
  std::filesystem::path folder_;
  std::map<std::tuple<int, int, int>, std::optional<std::vector<std::string>>> lists_;
};

}  // namespace vm
