#pragma once
// What the runs made after a run with RPMs that failed found: the cure a
// user can follow, tried as the user would follow it. A setting near an
// end of its range moved in, over the run's own RPMs from its own Starting
// RPM, judged on the RPMs the run failed at; or, where no RPM gave power
// and no setting mends the run, a range from a usual RPM. Each is a whole
// run the program made, and the notes tell only what that run showed: one
// cure, or none. A range with the run's own start and step that only ends
// below the RPMs that failed is no trial: its run shows the run's own
// first points again, which the table already shows.
#include <optional>
#include <string>
#include <vector>

namespace vm {

// RPMs next to one another among the points of a run, lowest first.
struct RpmStretch {
  double first = 0;
  double last = 0;
};

// What the run with a setting moved gave at the RPMs the run failed at.
enum class CureGives {
  Power,     // brake power with figures an engine can give, at some of them
  Physical,  // figures an engine can give where they were not, without power there
};

// A setting whose move mended the run: the whole range run with it gave
// power (or figures an engine can give) at some of the RPMs the run failed
// at, lost nothing the run had at any other and asked no question but the
// check's warnings the user had already let pass (CureTrials::warnedAgain).
struct SettingCure {
  int slot = 0;
  std::string caption;  // the editor's label: "Exh System CFM Rating"
  std::string window;   // as the user opens it: "Exhaust System Specs", with the frame
                        // where two boxes there share the caption (spec_menus.h)
  std::string was;      // the value as the editor shows it: "10"
  std::string movedTo;  // the value named, as the editor shows it once typed: "100"
  CureGives gives = CureGives::Power;
  int points = 0;     // the RPMs the run with it showed
  int withPower = 0;  // of them, those with power
  // The RPMs the run failed at (without power; for `gives` Physical, whose
  // figures no engine gives), and of them those where the run with it gave
  // what `gives` says, by RPM; a cure kept from before it was judged so
  // holds none (failed 0), its run having given power, or such figures, at
  // every RPM.
  int failed = 0;
  int mended = 0;
  std::vector<RpmStretch> mendedAt = {};
  // The user's own change undone: `movedTo` is the value the engine held
  // as the user last opened or saved it, `was` the value changed since.
  bool undone = false;
};

// A lower RPM range run as the user would set it in Calculate Performance Conditions.
struct RangeTrial {
  int start = 0;  // Starting RPM; 0 when no range was run
  int steps = 0;  // Number of RPM Steps
  int step = 0;   // RPM Step Size
  int shown = 0;  // the RPMs the run showed
  int withPower = 0;
  std::vector<RpmStretch> power;  // where it gave power
  // The RPM at which the run met an error it asked about, answered No,
  // which ended it there (`shown` the RPMs before it); 0 where it ran to
  // its top.
  int stoppedAt = 0;

  bool Run() const { return start > 0; }
  int Top() const { return start + (steps - 1) * step; }
};

// What the engine as the user last opened or saved it gave over the run's
// own RPMs, where the user has since changed a setting the run reads.
enum class OpenedGave {
  Unknown,    // kept from before the engine as opened was tried
  Unchanged,  // nothing the run reads was changed since: not run
  NotRun,     // the check would stop it or ask about it, or a stop asked ended the trials
  Same,       // no power at any of the RPMs that failed: they lie past what the engine gives
  Power,      // power at some of the RPMs that failed: a change since broke them
  // No power at any of the RPMs that failed either, but its own run was not
  // clean there (a figure no engine gives, a step that failed, a setting
  // near an end of its range): it shows nothing of what the engine gives.
  Broken,
};

struct CureTrials {
  bool made = false;     // runs were made after the run; a test put back had none
  bool stopped = false;  // the user stopped them before they ended
  OpenedGave opened = OpenedGave::Unknown;
  // The engine as the user last opened or saved it ran unclean at the RPMs
  // that failed: a setting near an end of its range, a figure no engine
  // gives, a step that failed. Where nothing was changed since, the run's
  // own engine, shown broken by a setting near an end, a stop short of its
  // RPMs or a step that failed. Without a cure, the user is told where to
  // look.
  bool openedBroken = false;
  // Another run was made at the RPMs that failed (the engine as opened, a
  // setting moved), none brought any of them nearer power (power, or more
  // torque than the run shown had), and one run made (the run shown among
  // them) ran clean there: its figures ones an engine gives, no step
  // failed, no setting near an end of its range. Those RPMs lie past what
  // the engine gives, whichever run was clean. False for a record kept from before it
  // was judged so, where OpenedGave::Same alone told it.
  bool pastShown = false;
  // Some run made ran clean at the RPMs that failed (the run shown among
  // them): an engine the models follow fails there, and no spec need be
  // the problem. False for a record kept from before it was judged so.
  bool cleanShown = false;
  // The settings the run reads that were changed since the engine was
  // opened or saved, each as "'Caption' (Window)"; empty for a record kept
  // from before they were named.
  std::vector<std::string> changed = {};
  // Settings tried: whole runs made with a setting moved whose table is not
  // the run's own (a move the run does not read is not counted).
  int settingRuns = 0;
  std::optional<SettingCure> setting;
  RangeTrial range;
  // The warnings the check before the told run (the setting's, else the
  // range's) asked again, each let pass before at other values and
  // answered Yes as the user answered it: the first sentence of each.
  std::vector<std::string> warnedAgain;
  // Beside each, its first sentence as the user let it pass, where the
  // check words it otherwise at the trial's values ("looks VERY
  // restrictive" let pass, "looks restrictive" asked); empty for a record
  // kept from before they were told apart.
  std::vector<std::string> letPass = {};
};

// What the check before a run meets on a trial's engine, as the user's
// rerun of it would meet it.
struct TrialCheck {
  // Neither stopped nor asked anything but warnings the user let pass.
  bool runs = false;
  // Of those warnings, the ones asked again at the trial's values: the
  // first sentence of each, in the order the check asks them.
  std::vector<std::string> warnedAgain;
  // Beside each, its first sentence as the user let it pass.
  std::vector<std::string> letPass = {};
};

}  // namespace vm
