/*
 * Turns a stop press into a request the run can read. ProgressButtonPress only says what a press
 * means and leaves the asking to its caller; AskToStop then shows the question, maps the answer
 * and releases a pause. chainFlag must be the same throughout, since it decides what Yes means.
 */
#include "sim/live/run_stop.h"

namespace vm {

Message StopQuestion(int chainFlag) {
  Message m;
  m.title = "Stop Calculations ?";
  if (chainFlag == 0) {
    m.text =
        "Do you want to stop execution now and display test results which have been completed ?"
        "\r\rSelect No to continue with the calculations, select Cancel to abandon these test "
        "results and return to the Main Menu.";
    m.buttons = Buttons::YesNoCancel;
    m.defaultButton = 1;
  } else {
    m.text =
        "Do you want to abort this Chain Calculation now ?  (You will loose the results "
        "calculated so far.  Chain Calculations can not be stopped after they are partially "
        "completed.)\r\rSelect No to continue calculating.";
    m.buttons = Buttons::YesNo;
    m.defaultButton = 2;
  }
  return m;
}

int StopRequestFor(Answer answer, int chainFlag, int current) {
  if (answer == Answer::Yes) return chainFlag == 0 ? 1 : 2;
  if (answer == Answer::Cancel) return 2;
  // No keeps an earlier request: a 2 stays 2.
  return current;
}

void AskToStop(Prompter& prompter, int chainFlag, int& stopRequest, TuningFlags& tuning) {
  Answer answer = prompter.Show(StopQuestion(chainFlag));
  stopRequest = StopRequestFor(answer, chainFlag, stopRequest);
  if (answer == Answer::Yes || answer == Answer::Cancel) tuning.TuneResumeFlag = 1;
}

ProgressPress ProgressButtonPress(int button, int tunePressuresFlag, int chainFlag,
                                  int& compressorMapViewMode) {
  if (tunePressuresFlag != 0 && chainFlag == 0) return ProgressPress::Nothing;
  // Opening the map takes activation from the progress window, which arrives as button 0. Mode 2
  // lets that one press be swallowed instead of asking to stop.
  if (compressorMapViewMode == 2) {
    compressorMapViewMode = 1;
    return ProgressPress::Nothing;
  }
  if (button == 1) {
    compressorMapViewMode = 2;
    return ProgressPress::OpenMap;
  }
  return ProgressPress::AskToStop;
}

}  // namespace vm
