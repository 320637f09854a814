/*
 * Words the message box for a cam file that cannot be used. ReportCamFileFault builds the shared
 * pieces first, the path, the line and the closing sentence, and then joins them around the text
 * of the fault, while ShowCamFileNameProblem handles a name that leads to no place and so has no
 * fault or line to tell.
 */
#include "filelib/cam_file_error.h"

#include <string>

#include "platform/prompter.h"
#include "filelib/cam_file_kind.h"

namespace vm {

void ReportCamFileFault(CamFileFault fault, const std::filesystem::path& path, bool intake,
                        CamFileFaultPlace place) {
  const std::string where = "The Cam File at:\r\r    " + path.string() + "\r\r";
  const std::string stop = "  Calculations can not be performed.";
  const std::string line = place.line > 0 ? " at line " + std::to_string(place.line) : "";
  switch (fault) {
    case CamFileFault::None: return;
    case CamFileFault::Short:
      ShowMessage("Err = 62\r\r" + where + "Is short or damaged" + line + "." + stop);
      return;
    case CamFileFault::Long:
      ShowMessage("Err = 62\r\r" + where + "Is damaged" + line + ": it runs on past the " +
                  std::to_string(kOwnCamLayoutLines) +
                  " lines of the program's own cam file layout." + stop);
      return;
    case CamFileFault::BadLift:
      ShowMessage("Err = 62\r\r" + where + "Is damaged" + line + ": the lift for cam degree " +
                  std::to_string(place.degree) +
                  " is not a number from 0 to 2 inches (0 to 50 mm)." + stop);
      return;
    case CamFileFault::Unreadable:
      ShowMessage("Err = 53\r\r" + where + "Can not be read." + stop);
      return;
    case CamFileFault::NoLobe:
      ShowMessage(where + "Holds no " + (intake ? "Intake" : "Exhaust") + " lobe." + stop);
      return;
  }
}

void ShowCamFileNameProblem(const std::string& shown, const std::string& side) {
  ShowMessage("Problem with Cam File:\r\r    " + shown +
              "\r\rCheck your Cam File name or just Uncheck the 'Use a Cam File' option box." +
              (side.empty() ? "" : "\r\r(" + side + " Profile in the Cam/Valve Train Menu)"));
}

}  // namespace vm
