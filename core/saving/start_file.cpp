#include "saving/start_file.h"

#include "saving/linked_file.h"

namespace vm {

StartFile::StartFile(const OpenedFolder& top, std::string name)
    : top_(top), name_(std::move(name)) {
  if (top_.KindOf(name_) != OpenedFolder::Kind::Other) return;
  // A link the user made, even one whose end can not be found now (its
  // folder on a disk that is away): it is followed, or nothing is written
  // through it, never over it.
  std::error_code ec;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(top_.path() / name_, ec)))
    return;
  linked_ = true;
  const std::optional<std::filesystem::path> end = LinkEnd(top_.path() / name_);
  if (!end || !LeadsWhereAFileCanBe(*end)) return;
  beside_ = OpenedFolder::Open(end->parent_path());
  name_ = end->filename().string();
}

const OpenedFolder* StartFile::Folder() const {
  if (!linked_) return &top_;
  return beside_ ? &*beside_ : nullptr;
}

std::filesystem::path StartFile::path() const {
  const OpenedFolder* folder = Folder();
  return (folder ? folder->path() : top_.path()) / name_;
}

OpenedFolder::Kind StartFile::Kind() const {
  const OpenedFolder* folder = Folder();
  return folder ? folder->KindOf(name_) : OpenedFolder::Kind::Other;
}

std::optional<std::string> StartFile::Read(std::uintmax_t limit) const {
  const OpenedFolder* folder = Folder();
  return folder ? folder->Read(name_, limit) : std::nullopt;
}

std::optional<std::string> StartFile::ReadFirst(std::uintmax_t count) const {
  const OpenedFolder* folder = Folder();
  return folder ? folder->ReadFirst(name_, count) : std::nullopt;
}

void StartFile::Save(std::string_view bytes, std::error_code& ec, unsigned mode) const {
  const OpenedFolder* folder = Folder();
  if (!folder) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return;
  }
  folder->Save(name_, bytes, ec, mode);
}

void StartFile::Create(std::string_view bytes, std::error_code& ec, unsigned mode) const {
  const OpenedFolder* folder = Folder();
  if (!folder) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return;
  }
  folder->Create(name_, bytes, ec, mode);
}

void StartFile::Remove(std::error_code& ec) const {
  ec.clear();
  if (!linked_) {
    top_.Remove(name_, ec);
    return;
  }
  // A link the user made stays: what it leads to is emptied.
  if (Kind() == OpenedFolder::Kind::File && Read(1).value_or("x") != "") Save("", ec);
}

void StartFile::KeepToOwner() const {
  if (const OpenedFolder* folder = Folder()) folder->KeepToOwner(name_);
}

}  // namespace vm
