#pragma once
// Handing a document or a web page to whatever the desktop opens it with.
// The program never builds or runs a command of its own for it: an address
// goes over only when it is an https: one, a document only as a local file.
#include <filesystem>
#include <string>

namespace vm {

class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // Opens an https: address in the desktop's web browser; false when it
  // could not be handed over.
  virtual bool OpenWebPage(const std::string& address) = 0;
  // Opens an existing local file in the desktop's viewer for its kind;
  // false when nothing took it.
  virtual bool OpenLocalFile(const std::filesystem::path& path) = 0;
};

// True for an address the opener may be given: "https:" in any case.
bool IsSecureWebAddress(const std::string& address);

}  // namespace vm
