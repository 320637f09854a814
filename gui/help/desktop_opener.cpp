/*
 * Passes documents and web addresses to the desktop, refusing addresses that fail the https
 * checks, and lets a replacement opener take over through one shared pointer.
 */
#include "help/desktop_opener.h"

#include <QDesktopServices>
#include <QFile>

namespace vm {

namespace {

DocumentOpener*& Installed() {
  static DocumentOpener* opener = nullptr;
  return opener;
}

}  // namespace

bool DesktopOpener::OpenWebPage(const std::string& address) {
  if (!IsSecureWebAddress(address)) return false;
  // Strict parsing rejects a malformed address instead of mending it, and the scheme is then
  // checked on the same URL object that is opened.
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
    return false;
  }
  return QDesktopServices::openUrl(url);
}

bool DesktopOpener::OpenLocalFile(const std::filesystem::path& path) {
  return QDesktopServices::openUrl(LocalFileUrl(path));
}

QUrl LocalFileUrl(const std::filesystem::path& path) {
  return QUrl::fromLocalFile(QFile::decodeName(path.string().c_str()));
}

DocumentOpener& ProgramOpener() {
  static DesktopOpener desktop;
  return Installed() ? *Installed() : desktop;
}

void SetProgramOpener(DocumentOpener* opener) { Installed() = opener; }

}  // namespace vm
