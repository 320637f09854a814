#pragma once
// What the program does before its first window opens.
#include <QString>

namespace vm {

// Picks the program folder and fills it from the shipped data beside the
// executable. Returns an error text for the user, empty when all is well.
QString PrepareProgramFolder(const QString& executableDir);

}  // namespace vm
