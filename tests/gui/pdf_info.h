#pragma once
// What pdfinfo says of a printed PDF file (its page count and size), on one
// line, for tests that print to a file.
#include <QProcess>
#include <QString>

namespace vm::testing {

inline QString PdfInfo(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  process.waitForFinished(10000);
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

}  // namespace vm::testing
