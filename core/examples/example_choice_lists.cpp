/*
 * Reads combo lists on first request and keeps each result in a map under menu, spec and folder
 * count, so later requests, even for a list that failed, do not load it again.
 */
#include "examples/example_choice_lists.h"

#include <algorithm>

#include "filelib/combo_list.h"

namespace vm {

ExampleChoiceLists::ExampleChoiceLists(const std::string& comboFolder,
                                       const std::filesystem::path& folder)
    : folder_(folder) {
  shell_.ExampleComboFolder = comboFolder;
}

const std::vector<std::string>* ExampleChoiceLists::Get(int menu, int spec, int folderCount) {
  const auto key = std::make_tuple(menu, spec, folderCount);
  auto found = lists_.find(key);
  if (found == lists_.end()) {
    std::vector<std::string> list(kMaxComboLines + 1);
    int count = folderCount;
    LoadComboList(list, menu, spec, count, shell_, folder_);
    std::optional<std::vector<std::string>> entry;
    // LoadComboList leaves the count alone when it could not read the list.
    if (count != folderCount) {
      // The list was made at full size for reading; it is cut to indices 0 to the count, so a
      // count of 12 leaves 13 entries.
      list.resize(static_cast<std::size_t>(std::max(count + 1, 0)));
      entry = std::move(list);
    }
    found = lists_.emplace(key, std::move(entry)).first;
  }
  return found->second ? &*found->second : nullptr;
}

}  // namespace vm
