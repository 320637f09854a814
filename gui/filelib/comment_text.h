#pragma once
// Comments are kept with CR LF line ends, as their files hold them; the
// text boxes work with '\n'.
#include <QString>
#include <string>

namespace vm {

QString CommentToQ(const std::string& comment);
std::string CommentFromQ(const QString& text);

}  // namespace vm
