#pragma once
// What pdfinfo says of a printed PDF file (its page count and size), on one
// line, for tests that print to a file.
#include <QFile>
#include <QProcess>
#include <QString>

namespace vm::testing {

inline QString PdfInfo(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  process.waitForFinished(10000);
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The pages of a PDF file as its page objects count them; -1 when it can
// not be read.
inline int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                          bytes.count("/Type /Page/") + bytes.count("/Type /Page "));
}

}  // namespace vm::testing
