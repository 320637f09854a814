#pragma once
// The drive paths the program's files and its maker's programs were written
// with, on this system: drive C is the user's home folder, and the maker's
// own root folder "C:\QUORVSFT.QRV" (any case) is "quorvsft.qrv" there.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vm {

// The user's home folder: $HOME, else the current folder.
std::filesystem::path HomeFolder();

// `path` on this system: a "C:" path below `home` (names found whatever
// their case), a path without a drive letter as it stands; nothing for
// another drive letter, which has no place here.
std::optional<std::filesystem::path> HostPath(std::string_view path,
                                              const std::filesystem::path& home = HomeFolder());

}  // namespace vm
