#pragma once
// What a printed PDF file says: its words as the text extraction finds
// them, or (with `pages`) its document information, page count included.
#include <QProcess>
#include <QString>

namespace vm::testing {

inline QString PdfText(const QString& path, bool pages = false) {
  QProcess process;
  if (pages)
    process.start(QStringLiteral("pdfinfo"), {path});
  else
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(10000);
  // Words as printed, whatever blanks the text extraction puts between them.
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

}  // namespace vm::testing
