#pragma once
// The desktop's own viewers behind the program's documents and web pages:
// QDesktopServices, given only https: addresses and local-file URLs.
#include <QUrl>

#include "help/document_opener.h"

namespace vm {

class DesktopOpener : public DocumentOpener {
 public:
  bool OpenWebPage(const std::string& address) override;
  bool OpenLocalFile(const std::filesystem::path& path) override;
};

// The one local-file URL of `path`, blanks and all.
QUrl LocalFileUrl(const std::filesystem::path& path);

// The opener the program's viewers use: the desktop's unless a test put
// its own in place (nullptr puts the desktop's back).
DocumentOpener& ProgramOpener();
void SetProgramOpener(DocumentOpener* opener);

}  // namespace vm
