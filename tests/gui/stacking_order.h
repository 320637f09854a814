#pragma once
// The windows of the desktop from the bottom of the window manager's stack
// to its top, as the manager publishes them on the root window.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

namespace vm::testing {

inline QList<WId> StackingOrder() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                        QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  if (!xprop.waitForFinished()) return {};
  const QString listed = QString::fromLatin1(xprop.readAllStandardOutput());
  QList<WId> order;
  static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto match = id.globalMatch(listed); match.hasNext();)
    order << match.next().captured().toULongLong(nullptr, 16);
  return order;
}

}  // namespace vm::testing
