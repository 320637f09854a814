/*
 * Converts text between Windows-1252 bytes and QString, by way of UTF-8, and prepares messages and
 * captions for display.
 */
#include "platform/qt_text.h"

#include "platform/codepage.h"

namespace vm {

QString ToQ(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string FromQ(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QString MessageToQ(std::string_view text) {
  QString q = ToQ(text);
  // The pair goes first, or the next replacement would make two breaks of it.
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QChar('\r'), QChar('\n'));
  return q;
}

QString CaptionAsShown(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      // Steps past the second '&': "A && &B" gives "A & B".
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) shown += caption[++i];
      continue;
    }
    shown += caption[i];
  }
  return shown;
}

}  // namespace vm
