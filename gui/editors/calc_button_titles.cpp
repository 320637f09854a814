#include "editors/calc_button_titles.h"

#include <QStringList>
#include <map>
#include <utility>

#include "calcmenus/calc_description.h"
#include "platform/qt_text.h"

namespace vm {
namespace {

// Read once per menu and unit set: every editor names its buttons each
// time it opens. A title not found is looked for again next time, as its
// file may be put back meanwhile.
QString KnownCalcMenuTitle(int menu, bool metric) {
  static std::map<std::pair<int, bool>, QString> titles;
  const auto key = std::make_pair(menu, metric);
  if (auto known = titles.find(key); known != titles.end()) return known->second;
  const QString title = ToQ(CalcMenuTitle(menu, metric)).simplified();
  if (!title.isEmpty()) titles[key] = title;
  return title;
}

}  // namespace

QString CalcButtonDescription(const std::vector<int>& menus, bool metric) {
  QStringList titles;
  for (int menu : menus) {
    if (menu <= 0) continue;
    const QString title = KnownCalcMenuTitle(menu, metric);
    if (!title.isEmpty() && !titles.contains(title)) titles << title;
  }
  if (titles.isEmpty()) return {};
  return QStringLiteral("Calculation Menu: ") + titles.join(QStringLiteral(" or "));
}

}  // namespace vm
