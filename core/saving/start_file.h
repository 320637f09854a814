#pragma once
// A file the start keeps for itself in the program folder (the key, what
// it has told the user). Where the user made one of them a link to a file
// elsewhere, it is read and written where the link leads, and the link
// stays, as with every other file the program writes (linked_file.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "saving/opened_folder.h"

namespace vm {

class StartFile {
 public:
  // The file `name` of `top`, the program folder, or where a link of that
  // name leads.
  StartFile(const OpenedFolder& top, std::string name);

  // Whether `name` is a link the user made.
  bool linked() const { return linked_; }
  // Where the file lies, for the user's words.
  std::filesystem::path path() const;
  OpenedFolder::Kind Kind() const;
  std::optional<std::string> Read(std::uintmax_t limit) const;
  // Its first `count` bytes (OpenedFolder::ReadFirst).
  std::optional<std::string> ReadFirst(std::uintmax_t count) const;
  // As OpenedFolder::Save, where the file lies; a link that leads where no
  // file can be written (a disk that is away) takes nothing.
  void Save(std::string_view bytes, std::error_code& ec, unsigned mode = 0666) const;
  // As OpenedFolder::Create: where no file lies under the name yet.
  void Create(std::string_view bytes, std::error_code& ec, unsigned mode = 0666) const;
  void Remove(std::error_code& ec) const;
  void KeepToOwner() const;

 private:
  const OpenedFolder* Folder() const;
  const OpenedFolder& top_;
  std::string name_;
  bool linked_ = false;
  // The folder a link leads to, opened; nothing where it could not be.
  std::optional<OpenedFolder> beside_;
};

}  // namespace vm
