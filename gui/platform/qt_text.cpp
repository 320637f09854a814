#include "platform/qt_text.h"

#include "platform/codepage.h"

namespace vm {

QString ToQ(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string FromQ(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QString MessageToQ(std::string_view text) {
  QString q = ToQ(text);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QChar('\r'), QChar('\n'));
  return q;
}

}  // namespace vm
