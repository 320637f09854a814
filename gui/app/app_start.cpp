#include "app/app_start.h"

#include "platform/program_folder.h"

namespace vm {

QString PrepareProgramFolder(const QString& executableDir) {
  std::filesystem::path folder = DefaultProgramFolder();
  SetProgramFolder(folder);
  std::filesystem::path shipped = FindShippedData(executableDir.toStdString());
  if (shipped.empty()) {
    CreateWorkFolders(folder);
    return QStringLiteral(
        "The program's data folder (share/velmora) was not found beside the "
        "program. Reinstall Velmora Pro.");
  }
  if (!SeedProgramFolder(shipped, folder))
    return QStringLiteral("Velmora Pro could not write its program folder:\n%1")
        .arg(QString::fromStdString(folder.string()));
  return {};
}

}  // namespace vm
