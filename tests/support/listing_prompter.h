#pragma once
// A user who looks into a folder each time a message is shown, then
// answers as the scripted one does: what a test sees the folder hold while
// the message is on the screen, file by file with its bytes.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/scripted_prompter.h"
#include "platform/text_file.h"

namespace vm::testing {

// The files of `folder` (not below it), each name with its bytes; a
// folder's name with no bytes.
inline std::map<std::string, std::string> FolderListing(const std::filesystem::path& folder) {
  std::map<std::string, std::string> listing;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec))
    listing[it->path().filename().string()] = ReadFileBytes(it->path()).value_or("");
  return listing;
}

class ListingPrompter final : public Prompter {
 public:
  explicit ListingPrompter(std::filesystem::path folder) : folder_(std::move(folder)) {}

  ScriptedPrompter scripted;
  // The folder's listing at each message, in the order shown.
  std::vector<std::map<std::string, std::string>> listings;

  Answer Show(const Message& message) override {
    listings.push_back(FolderListing(folder_));
    return scripted.Show(message);
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override {
    return scripted.InputBox(prompt, title, defaultText);
  }
  std::optional<std::string> AskOpenFile(const FileRequest& request) override {
    return scripted.AskOpenFile(request);
  }
  std::optional<std::string> AskSaveFile(const FileRequest& request) override {
    return scripted.AskSaveFile(request);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace vm::testing
