// A copy of the program on a program folder, in a process of its own, as far
// as the folder's lock and the history list go: it starts as the program
// starts (the lock, with its question where no lock can be had), reads the
// configuration into its memory once, and enters runs at the top of the
// history list, writing the configuration after each, as the program's runs
// do. Two such copies on one folder lose each other's entries.
//
//   program_copy <folder> <name> <runs> <yes|no> [<user id>]
//
// <yes|no> answers the question; with a user id the copy gives up the
// superuser's rights and works as that user. It prints "asked" when the
// question came and "started" once it works on the folder, or ends with 3
// when another copy holds the folder, 4 when the user chose to quit. Then,
// on a line of its input, it enters the runs "<name> 1" .. "<name> <runs>",
// prints "entered" and ends when its input ends (or after 30 s).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/folder_lock_start.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "results/history_log.h"
#include "settings/config_file.h"

namespace {

class AnsweringPrompter final : public vm::Prompter {
 public:
  explicit AnsweringPrompter(bool yes) : yes_(yes) {}
  vm::Answer Show(const vm::Message&) override {
    std::cout << "asked" << std::endl;
    return yes_ ? vm::Answer::Yes : vm::Answer::No;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const vm::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const vm::FileRequest&) override { return std::nullopt; }

 private:
  bool yes_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) return 2;
  // A copy its test no longer talks to ends on its own, so that a test that
  // waits for it fails instead of hanging.
  ::alarm(30);
  const std::filesystem::path folder = argv[1];
  const std::string name = argv[2];
  const int runs = std::atoi(argv[3]);
  AnsweringPrompter prompter(std::string(argv[4]) == "yes");
  if (argc > 5) {
    const auto user = static_cast<uid_t>(std::atoi(argv[5]));
    if (::setgid(user) != 0 || ::setuid(user) != 0) return 2;
  }
  vm::SetPrompter(&prompter);

  vm::ProgramFolderLock lock;
  switch (vm::StartOnProgramFolder(lock, folder)) {
    case vm::FolderLockStart::InUse:
      return 3;
    case vm::FolderLockStart::Quit:
      return 4;
    case vm::FolderLockStart::Go:
      break;
  }
  vm::ConfigData config;
  vm::EngineData engine;
  vm::ReadWriteConfig(1, config, engine, folder);
  std::cout << "started" << std::endl;

  std::string line;
  if (!std::getline(std::cin, line)) return 0;
  for (int run = 1; run <= runs; ++run) {
    for (int entry = vm::kHistoryStoredEntries - 1; entry > 0; --entry)
      vm::CopyHistoryEntry(config.History, entry - 1, entry);
    config.History.HistoryTitles[0] = name + " " + std::to_string(run);
    if (!vm::ReadWriteConfig(0, config, engine, folder)) return 5;
  }
  std::cout << "entered" << std::endl;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
