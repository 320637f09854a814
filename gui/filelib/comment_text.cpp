/*
 * Turns stored comments into text-box text and back.
 */
#include "filelib/comment_text.h"

#include "platform/qt_text.h"

namespace vm {

QString CommentToQ(const std::string& comment) {
  QString text = ToQ(comment);
  // The pairs go first: replacing single CRs before them would make two line feeds of each CR LF.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

std::string CommentFromQ(const QString& text) {
  QString lines = text;
  lines.replace(QChar('\n'), QStringLiteral("\r\n"));
  return FromQ(lines);
}

}  // namespace vm
