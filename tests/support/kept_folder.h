#pragma once
// A folder kept as it was, put back after work that may have written to it.
// What changed is found by listing the folder again and comparing each
// entry's kind, size, permissions and time of last write with those it had
// when kept; only that is put back, from a copy made when it was kept. A
// file put back gets its kept time again, so any later write to it, which
// stamps it with the time of that write, shows. Putting back a folder of a
// few hundred files that nothing touched costs one listing.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>

namespace vm::testing {

class KeptFolder {
 public:
  // Keeps `folder` as it is now, copied into `copy` (made afresh).
  KeptFolder(std::filesystem::path folder, std::filesystem::path copy)
      : folder_(std::move(folder)), copy_(std::move(copy)) {
    std::filesystem::remove_all(copy_);
    std::filesystem::copy(folder_, copy_, std::filesystem::copy_options::recursive |
                                              std::filesystem::copy_options::copy_symlinks);
    kept_ = List(folder_);
  }
  ~KeptFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(copy_, ignored);
  }
  KeptFolder(const KeptFolder&) = delete;
  KeptFolder& operator=(const KeptFolder&) = delete;

  // Puts the folder back as it was kept; false when nothing had changed.
  bool PutBack() {
    const Listing now = List(folder_);
    if (now == kept_) return false;
    // What is new or changed goes. A folder whose entries changed stays:
    // its entries are compared one by one.
    for (const auto& [name, entry] : now) {
      const auto kept = kept_.find(name);
      if (kept == kept_.end() || !Same(kept->second, entry))
        std::filesystem::remove_all(folder_ / name);
    }
    // What is missing comes back. A folder's entries follow it in the
    // listing's order, so each one's folder is there before it.
    for (const auto& [name, entry] : kept_) {
      const std::filesystem::path path = folder_ / name;
      if (std::filesystem::exists(std::filesystem::symlink_status(path))) continue;
      if (entry.type == std::filesystem::file_type::directory) {
        std::filesystem::create_directory(path);
      } else {
        std::filesystem::copy(copy_ / name, path, std::filesystem::copy_options::copy_symlinks);
        // A link comes back as it was copied.
        if (entry.type != std::filesystem::file_type::regular) continue;
        std::filesystem::last_write_time(path, entry.time);
      }
      std::filesystem::permissions(path, entry.perms);
    }
    return true;
  }

 private:
  struct Entry {
    std::filesystem::file_type type;
    std::uintmax_t size;
    std::filesystem::file_time_type time;
    std::filesystem::perms perms;
    bool operator==(const Entry&) const = default;
  };
  // By path below the folder: a folder sorts before its entries.
  using Listing = std::map<std::string, Entry>;

  // A folder's own time changes with its entries; they are compared instead.
  static bool Same(const Entry& a, const Entry& b) {
    if (a.type != b.type || a.perms != b.perms) return false;
    return a.type == std::filesystem::file_type::directory || a == b;
  }

  static Listing List(const std::filesystem::path& root) {
    Listing listing;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
      const std::filesystem::file_status status = item.symlink_status();
      Entry entry{status.type(), 0, {}, status.permissions()};
      if (status.type() == std::filesystem::file_type::regular) {
        entry.size = item.file_size();
        entry.time = item.last_write_time();
      }
      listing.emplace(item.path().lexically_relative(root).generic_string(), entry);
    }
    return listing;
  }

  std::filesystem::path folder_;
  std::filesystem::path copy_;
  Listing kept_;
};

}  // namespace vm::testing
